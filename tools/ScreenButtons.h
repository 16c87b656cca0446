#pragma once
// Small set-up steps that the full-screen tool screens apply to their icon
// buttons.

#include <QtGlobal>

class CIconButton;

// The background of the hovering, normal and focused states (colour slots
// 0, 2 and 4), without repainting.
void SetButtonBackground(CIconButton& button, quint32 colour);

// A command button that shows only its icon (size x size) on a plain
// background, without a border.
void SetUpIconOnlyButton(CIconButton& button, int iconId, int size, quint32 background);
