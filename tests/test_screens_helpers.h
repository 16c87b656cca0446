#pragma once
// Runs a screen modally for a test: the steps see it open, and it is ended
// with 99 if it is still open afterwards. Returns its result.

#include "toolkit/Dialog.h"
#include "toolkit/ModalDriver.h"

#include <functional>
#include <gtest/gtest.h>

inline int RunModally(CDialog& dialog, const std::function<void()>& steps)
{
    platform::ScopedModalDriver driver([&](CDialog& shown) {
        EXPECT_EQ(&shown, &dialog);
        steps();
        if (shown.isVisible())
            shown.EndDialog(99);
    });
    return dialog.DoModal();
}

template <class Screen>
int RunScreen(const std::function<void(Screen&)>& steps)
{
    Screen screen;
    return RunModally(screen, [&] { steps(screen); });
}
