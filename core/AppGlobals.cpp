/*
 * Keeps the screen size and return rectangle in file-local variables behind accessors; a new size
 * also goes to the dialog layout.
 */
#include "core/AppGlobals.h"

#include "core/IniStore.h"
#include "toolkit/DialogUnits.h"

namespace {
int screenWidth = 800;
int screenHeight = 480;
QRect returnRect;
} // namespace

CIniStore& MainConfig()
{
    // Built on the first call, whatever the static initialisation order.
    static CIniStore store;
    return store;
}

int ScreenWidth() { return screenWidth; }
int ScreenHeight() { return screenHeight; }

void SetScreenSize(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
    // The platform lays its dialogs out for the same screen.
    platform::SetDialogScreenSize(width, height);
}

bool IsSmallScreen()
{
    // 640 x 480 is not small; 800 x 479 is.
    return screenWidth < 640 || screenHeight < 480;
}

QRect ReturnRect() { return returnRect; }
void SetReturnRect(const QRect& rect) { returnRect = rect; }
