#pragma once
// The menu's default layout, computed from the template's rectangles in
// pixels (skin order) and the screen size. The six small buttons share 35 %
// of the width at the right, with a right margin equal to the logo's left
// margin; the date and time span the first and last three of them; the large
// buttons form two rows of three across 70 % of the width; the message line
// spans the screen between the rows. Logo and Etc buttons keep their places.
// All divisions round toward zero.

#include "mainscreen/SkinOrder.h"

#include <QRect>
#include <array>

using SkinRects = std::array<QRect, kSkinButtonCount>;

SkinRects ComputeDefaultLayout(const SkinRects& templateRects, int screenWidth, int screenHeight);
