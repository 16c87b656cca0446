#include "toolkit/FingerLayout.h"

#include "toolkit/Dialog.h"
#include "toolkit/DialogTemplate.h"
#include "toolkit/FingerRule.h"
#include "toolkit/Fonts.h"

#include <QFontInfo>

platform::DialogUnits FingerUnits(const platform::DialogTemplate& dialogTemplate, double screenHeightShare)
{
    const QSize screen = platform::DialogScreenSize();
    const int captionRoom = dialogTemplate.HasStyle(QStringLiteral("caption")) ? screen.height() / 12 : 0;
    const QSize room(screen.width(), static_cast<int>(screen.height() * screenHeightShare) - captionRoom);
    return platform::DialogUnits::ToFit(dialogTemplate.size, room,
                                        platform::DialogUnits::ForScreen(screen.width(), screen.height()));
}

void FitForFinger(CDialog& dialog)
{
    const platform::DialogTemplate& t = dialog.Template();
    if (t.fontPoints > 0) {
        const QFont narrowed = platform::MakeFont(t.fontFace, dialog.Units().FontPixelHeight(t.fontPoints) * 4 / 5);
        dialog.setFont(narrowed);
        RaiseTextToCaps(dialog); // never below the rule's cap height
    }
    for (const platform::ControlTemplate& c : t.controls) {
        const bool box = c.kind == QLatin1String("checkbox");
        if (!box && c.kind != QLatin1String("radio"))
            continue;
        QWidget& control = dialog.Control(c.id);
        const int mark = control.height() * 2 / 3;
        control.setStyleSheet(QStringLiteral("%1::indicator { width: %2px; height: %2px; }")
                                  .arg(box ? QStringLiteral("QCheckBox") : QStringLiteral("QRadioButton"))
                                  .arg(mark));
    }
}

void RaiseTextToCaps(QWidget& widget)
{
    const int wanted = platform::CurrentFingerRule().FontPixelsForCaps(widget.font());
    if (QFontInfo(widget.font()).pixelSize() >= wanted)
        return;
    QFont font = widget.font();
    font.setPixelSize(wanted);
    widget.setFont(font);
}

void RaiseTextToCaps(CDialog& dialog, std::initializer_list<int> ids)
{
    for (int id : ids)
        RaiseTextToCaps(dialog.Control(id));
}
