/*
 * Makes a copy of a skin's store fitted to another screen size, along with the size texts and file
 * names that go with it. ScaledSkin does the main work, using the rectangle and text helpers for
 * each button; it saves nothing, so its caller must write the result.
 */
#include "skineditor/SkinScaling.h"

#include "core/SkinKeys.h"
#include "mainscreen/SkinLook.h"
#include "mainscreen/SkinOrder.h"
#include "toolkit/DialogUnits.h"

#include <QRegularExpression>

const QList<QSize>& CommonScreenSizes()
{
    static const QList<QSize> sizes = {QSize(800, 480), QSize(1024, 600), QSize(1280, 720), QSize(480, 272),
                                       QSize(320, 240)};
    return sizes;
}

QString ScreenSizeText(QSize size)
{
    return QString::asprintf("%dx%d", size.width(), size.height());
}

std::optional<QSize> ParseScreenSizeText(const QString& text)
{
    // Neither number may start with 0, so a parsed size is never zero, and five digits always fit
    // an int. "800x480" passes; "0x480" and "800X480" give none.
    static const QRegularExpression form(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

QString SkinFileForScreen(const QString& skinFolder, QSize screen)
{
    // No separator is added, so the folder must bring its own; 1024 by 600 gives
    // "skin1024x600.ini".
    return skinFolder + QStringLiteral("skin") + ScreenSizeText(screen) + QStringLiteral(".ini");
}

QRect ScaleButtonRect(const QRect& rect, QSize from, QSize to)
{
    using platform::MulDiv;
    const int left = MulDiv(rect.x(), to.width(), from.width());
    const int top = MulDiv(rect.y(), to.height(), from.height());
    // The far edge is scaled, not the width. From 800 to 1024 wide, a button at 101 of width 101
    // runs from 129 to 259, where its neighbour at 202 also starts; a width scaled alone would be
    // 129 and leave a gap.
    const int right = MulDiv(rect.x() + rect.width(), to.width(), from.width());
    const int bottom = MulDiv(rect.y() + rect.height(), to.height(), from.height());
    return QRect(left, top, right - left, bottom - top);
}

int ScaleTextSize(int size, QSize from, QSize to)
{
    // to.w / from.w against to.h / from.h, without division.
    const bool widthIsSmaller = qint64(to.width()) * from.height() < qint64(to.height()) * from.width();
    return widthIsSmaller ? platform::MulDiv(size, to.width(), from.width())
                          : platform::MulDiv(size, to.height(), from.height());
}

CIniStore ScaledSkin(const CIniStore& skin, const SkinRects& rects, QSize from, QSize to)
{
    CIniStore scaled = skin;
    const SkinMainSettings main = ReadSkinMainSettings(skin);
    for (int i = 0; i < kSkinButtonCount; ++i) {
        const QString section = SkinSection(i);
        const QRect r = ScaleButtonRect(rects[i], from, to);
        scaled.Set(section, skinfile::kPosition, QString::asprintf("%d,%d", r.x(), r.y()));
        scaled.Set(section, skinfile::kSize, QString::asprintf("%d,%d", r.width(), r.height()));
        if (IsTextButton(i)) {
            // Read from the unscaled skin at the old screen size, so the size is scaled just once.
            const int shown = ReadSkinButtonLook(skin, i, main, from.width(), from.height()).textHeight;
            scaled.Set(section, skinfile::kTextSize, QString::number(ScaleTextSize(shown, from, to)));
        }
    }
    scaled.Set(skinfile::kMain, skinfile::kLoadPosition, skinfile::kYes);
    return scaled;
}
