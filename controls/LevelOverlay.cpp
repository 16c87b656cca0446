/*
 * Draws the level panel into an opaque picture whose measures all derive from the screen size. The
 * picture takes its size from the placement function, so the two agree as long as both get the
 * same screen. The panel is split into rooms for word, bar and value, and each text has its font
 * fitted to its room before it is drawn.
 */
#include "controls/LevelOverlay.h"

#include "resources/LevelTexts.h"
#include "resources/Texts.h"
#include "toolkit/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// Inside the panel: a margin, the word on the left, the percent (or the
// muted word) on the right, and the bar between them.
struct PanelLayout {
    QRect word;
    QRect bar;
    QRect value;
};

// On an 800 x 480 screen the panel is 400 x 80: margin 13, inner height 54, text rooms 108 wide.
// The word ends before x = 121 and the value starts at 279, so the bar starts at 134 and is 132
// wide, with a margin on either side.
PanelLayout LayOut(QSize panel)
{
    const int margin = std::max(4, panel.height() / 6);
    const int inner = panel.height() - 2 * margin;
    const int textWidth = std::max(inner * 2, panel.width() / 5);
    PanelLayout layout;
    layout.word = QRect(margin, margin, textWidth, inner);
    layout.value = QRect(panel.width() - margin - textWidth, margin, textWidth, inner);
    const int barHeight = std::max(4, inner / 3);
    layout.bar = QRect(layout.word.right() + 1 + margin, margin + (inner - barHeight) / 2,
                       std::max(1, layout.value.left() - layout.word.right() - 1 - 2 * margin), barHeight);
    return layout;
}

// The font made smaller when a word is wider than its room, as a word of
// another language may be; never below 8 pixels.
QFont FontToFit(QFont font, const QString& text, int width)
{
    // The size shrinks in proportion: 40 pixels for a text 160 wide in a room of 108 gives 40 *
    // 108 / 160 = 27.
    const int wide = QFontMetrics(font).horizontalAdvance(text);
    if (wide > width && font.pixelSize() > 8)
        font.setPixelSize(std::max(8, font.pixelSize() * width / wide));
    return font;
}

} // namespace

QRect LevelOverlayPlace(QSize screen)
{
    // At least one pixel each way, since a QImage of zero width or height is null and cannot be
    // painted on.
    const QSize size(std::max(1, screen.width() / 2), std::max(1, screen.height() / 6));
    return QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
}

QImage LevelOverlayPicture(const LevelShown& level, QSize screen)
{
    const QSize size = LevelOverlayPlace(screen).size();
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(kOverlayPanel));
    const PanelLayout layout = LayOut(size);
    QPainter painter(&picture);
    const QFont font = platform::MakeFont(texts::kCaptionFace, std::max(8, layout.word.height() * 3 / 4));
    painter.setPen(Qt::white);
    const QString word = level.kind == LevelKind::Volume ? texts::kVolumeLabel : texts::kBrightnessLabel;
    painter.setFont(FontToFit(font, word, layout.word.width()));
    painter.drawText(layout.word, Qt::AlignLeft | Qt::AlignVCenter, word);
    const QString value = level.muted ? texts::kMutedLabel : QStringLiteral("%1%").arg(level.percent);
    painter.setFont(FontToFit(font, value, layout.value.width()));
    painter.drawText(layout.value, Qt::AlignRight | Qt::AlignVCenter, value);
    painter.setPen(QColor(Qt::white));
    // A one-pixel outline reaches one pixel past its rectangle's width and height, hence the -1.
    painter.drawRect(layout.bar.adjusted(0, 0, -1, -1));
    // Only the bar is clamped; the text shows the percent as given. At 50 percent a bar 132 wide
    // is filled for 66 pixels, at 130 percent for all 132.
    const int filled = layout.bar.width() * std::clamp(level.percent, 0, 100) / 100;
    if (filled > 0)
        painter.fillRect(QRect(layout.bar.topLeft(), QSize(filled, layout.bar.height())),
                         QColor::fromRgb(level.muted ? kOverlayMutedBar : kOverlayBar));
    return picture;
}
