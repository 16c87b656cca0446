#pragma once
// Screens drawn for a stylus laid out for a finger (toolkit/FingerRule.h
// has the rule's numbers). At the screen's own base units a check box of
// a template is a few millimetres wide. Small dialogs (the settings screens,
// the skin editors) are laid out instead at the largest base units at
// which the whole dialog fits into a share of the screen (leaving room for
// the caption bar where the template has one), never smaller than the
// screen's own.

#include "toolkit/DialogUnits.h"

#include <QSize>

#include <initializer_list>
#include <map>

class CDialog;
class QWidget;

namespace platform {
struct DialogTemplate;
}

// The height a screen leaves for a window's caption bar.
int CaptionBarRoom(QSize screen);

platform::DialogUnits FingerUnits(const platform::DialogTemplate& dialogTemplate, double screenHeightShare);

// Once the controls are built: the text a fifth smaller than the template's
// font at these units, so that labels drawn for the device's narrow system
// font keep to their rectangles (never below the rule's cap height), and the marks of check boxes and radio
// buttons nearly as high as their controls.
// A dialog that asked for it (FitFontOnBuild) has its font fitted already.
void FitForFinger(CDialog& dialog);
// The text's part of FitForFinger alone.
void FitFontForFinger(CDialog& dialog);

// After FitForFinger: the controls laid out again in the template's rows
// (toolkit/FingerRows.h), each a finger's touch where a person taps it and
// as wide as its text, the dialog sized round them, drawn closer together
// where that is larger than `room` (none: any size); `least` gives controls
// a least size of their own (a tab control round its pages), `follows`
// moves a control into the row of another, right after it (control ->
// the one it follows). Returns the dialog's new size, which may still be
// larger than the room.
QSize LayOutForFinger(CDialog& dialog, QSize room = {}, const std::map<int, QSize>& least = {},
                      const std::map<int, int>& follows = {});

// LayOutForFinger in the template's rows, or, where they do not fit the
// room, again with the rows a small screen joins (control -> the control it
// follows).
QSize LayOutForFingerInto(CDialog& dialog, QSize room, const std::map<int, int>& smallScreenRows);

// Raises the font of a widget showing text a person reads to the rule's
// cap height; a larger font stays.
void RaiseTextToCaps(QWidget& widget);
// The same for every listed control of a dialog.
void RaiseTextToCaps(CDialog& dialog, std::initializer_list<int> ids);
