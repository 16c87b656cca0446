/*
 * Sets the look of icon buttons through their own setters; the icon-only form builds on the shared
 * background step.
 */
#include "tools/ScreenButtons.h"

#include "controls/IconButton.h"

void SetButtonBackground(CIconButton& button, quint32 colour)
{
    for (quint8 slot : {CIconButton::HoverBackground, CIconButton::NormalBackground, CIconButton::FocusBackground})
        button.SetColour(slot, colour, false);
}

void SetUpIconOnlyButton(CIconButton& button, int iconId, int size, quint32 background)
{
    // Clears any caption, so none is drawn beside the icon.
    button.setText(QString());
    button.SetIcons(iconId, size, size);
    SetButtonBackground(button, background);
    button.SetDrawBorder(false);
}
