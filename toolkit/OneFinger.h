#pragma once
// The screens take a touch screen as the device's panel reports it: one
// pen. Qt makes the press, moves and lift of a touch's first finger into
// mouse events when no widget takes the touch itself; this keeps every
// widget from taking touch points (Qt's scroll areas would, for panning
// with two fingers), so that a second finger landing while the first is
// down presses, selects, focuses and scrolls nothing, and cannot cancel the
// first finger's press by taking the focus from it.

namespace platform {

// Installs the rule for the whole program; once is enough, more calls do
// nothing. Needs the application object.
void TakeOneFingerOnly();

} // namespace platform
