/*
 * Turns the screen size, a share of its height and the template's caption style into the room that
 * the dialog's base units must fit.
 */
#include "settings/FingerUnits.h"

#include "platform/DialogTemplate.h"

platform::DialogUnits FingerUnits(const platform::DialogTemplate& dialogTemplate, double screenHeightShare)
{
    const QSize screen = platform::DialogScreenSize();
    // A full share of 600 pixels leaves 600 - 50 = 550 under a caption.
    const int captionRoom = dialogTemplate.HasStyle(QStringLiteral("caption")) ? screen.height() / 12 : 0;
    const QSize room(screen.width(), static_cast<int>(screen.height() * screenHeightShare) - captionRoom);
    return platform::DialogUnits::ToFit(dialogTemplate.size, room,
                                        platform::DialogUnits::ForScreen(screen.width(), screen.height()));
}
