#pragma once
// Runs an information screen modally for a test: the steps see it open,
// and it is ended with 99 if it is still open afterwards. Returns its result.

#include "platform/Dialog.h"
#include "platform/ModalDriver.h"

#include <functional>
#include <gtest/gtest.h>

template <class Screen>
int RunScreen(const std::function<void(Screen&)>& steps)
{
    Screen screen;
    platform::ScopedModalDriver driver([&](CDialog& shown) {
        EXPECT_EQ(&shown, &screen);
        steps(screen);
        if (shown.isVisible())
            shown.EndDialog(99);
    });
    return screen.DoModal();
}
