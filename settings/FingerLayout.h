#pragma once
// The layout of the settings screens. Their templates were drawn for a
// stylus: at the screen's own base units a check box is a few millimetres
// wide. These screens are laid out instead at the largest base units at
// which the whole dialog fits into a share of the screen (leaving room for
// the caption bar where the template has one), never smaller than the
// screen's own.

#include "toolkit/DialogUnits.h"

class CDialog;

namespace platform {
struct DialogTemplate;
}

platform::DialogUnits FingerUnits(const platform::DialogTemplate& dialogTemplate, double screenHeightShare);

// Once the controls are built: the text a fifth smaller than the template's
// font at these units, so that labels drawn for the device's narrow system
// font keep to their rectangles, and the marks of check boxes and radio
// buttons nearly as high as their controls.
void FitForFinger(CDialog& dialog);
