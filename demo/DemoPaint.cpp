/*
 * Paints button pictures from vector shapes and turns them into opaque images with a key colour.
 * Plate, RoundButton and Logo start from a transparent Canvas, paint on it, end the painter and
 * pass the image to FinishOnKey, which makes each pixel either key colour or an opaque mix with
 * the matte. The icon functions draw in a fixed 100 x 100 box and know nothing of the real size;
 * DrawIcon sets the scale, the smoothing and the empty pen they count on.
 */
#include "DemoPaint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace demo {

namespace {

// Pixels less covered than this become key colour: a faint fringe over
// the wrong background looks worse than a crisp edge.
constexpr int kCoverageThreshold = 48;

QImage Canvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared. What stays transparent becomes key
    // colour in FinishOnKey.
    image.fill(Qt::transparent);
    return image;
}

QColor WithAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// A closed outline through the points.
QPainterPath Outline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath RoundedBox(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// --- icons, drawn in a 100 x 100 box -----------------------------------

void MapPin(QPainter& p, const QColor& main, const QColor& accent)
{
    // Over a plate the shadow simply darkens it. On bare canvas its alpha of 70 would still pass
    // kCoverageThreshold and show as darkened matte.
    p.setBrush(WithAlpha(Qt::black, 70));
    p.drawEllipse(QRectF(28, 86, 44, 10));
    QPainterPath pin;
    pin.moveTo(50, 92);
    pin.cubicTo(36, 72, 22, 58, 22, 38);
    // Starts at the left end of the circle, (22, 38), and sweeps clockwise over the top to (78,
    // 38), where the next curve takes over; a positive sweep would go round the bottom.
    pin.arcTo(QRectF(22, 10, 56, 56), 180, -180);
    pin.cubicTo(78, 58, 64, 72, 50, 92);
    p.setBrush(main);
    p.drawPath(pin);
    p.setBrush(accent);
    p.drawEllipse(QPointF(50, 38), 12, 12);
}

void FilmFrame(QPainter& p, const QColor& main, const QColor& accent)
{
    QPainterPath film = RoundedBox(QRectF(8, 20, 84, 60), 8);
    for (int i = 0; i < 6; ++i) {
        film.addRect(QRectF(14 + i * 13.5, 25, 7, 7));
        film.addRect(QRectF(14 + i * 13.5, 68, 7, 7));
    }
    // The perforations lie inside the film's box, so their points are enclosed twice and odd-even
    // filling leaves them open.
    film.setFillRule(Qt::OddEvenFill);
    p.setBrush(main);
    p.drawPath(film);
    p.setBrush(accent);
    p.drawPath(Outline({{42, 38}, {62, 50}, {42, 62}}));
}

void Notes(QPainter& p, const QColor& main, const QColor& accent)
{
    p.setBrush(main);
    p.drawPath(Outline({{36, 22}, {80, 12}, {80, 24}, {36, 34}}));
    p.drawRect(QRectF(32, 24, 6, 52));
    p.drawRect(QRectF(76, 14, 6, 54));
    for (const QPointF& head : {QPointF(26, 76), QPointF(70, 68)}) {
        // The tilt turns about the head's own centre, hence the move first. Restoring keeps the
        // move and turn of one head from adding to the next.
        p.save();
        p.translate(head);
        p.rotate(-22);
        p.setBrush(accent);
        p.drawEllipse(QPointF(0, 0), 13, 9.5);
        p.restore();
    }
}

void AppGrid(QPainter& p, const QColor& main, const QColor& accent)
{
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            p.setBrush(row == 0 && col == 1 ? accent : main);
            // Tiles start at 12 and 54 and are 34 wide, so the grid ends at 88: a margin of 12 on
            // both sides and a gap of 8 between.
            p.drawRoundedRect(QRectF(12 + col * 42, 12 + row * 42, 34, 34), 8, 8);
        }
    }
}

void Gamepad(QPainter& p, const QColor& main, const QColor& accent)
{
    QPainterPath pad;
    // The outline runs clockwise and ends where it began. Its halves mirror each other about x =
    // 50, so a point moved on one side needs its partner at 100 - x moved too.
    pad.moveTo(30, 28);
    pad.lineTo(70, 28);
    pad.cubicTo(88, 28, 96, 50, 96, 66);
    pad.cubicTo(96, 80, 84, 84, 76, 74);
    pad.lineTo(68, 64);
    pad.lineTo(32, 64);
    pad.lineTo(24, 74);
    pad.cubicTo(16, 84, 4, 80, 4, 66);
    pad.cubicTo(4, 50, 12, 28, 30, 28);
    p.setBrush(main);
    p.drawPath(pad);
    p.setBrush(accent);
    p.drawRect(QRectF(22, 40, 6, 18));
    p.drawRect(QRectF(16, 46, 18, 6));
    p.drawEllipse(QPointF(70, 42), 5, 5);
    p.drawEllipse(QPointF(80, 52), 5, 5);
}

void Gear(QPainter& p, const QColor& main, const QColor& accent, int teeth = 8)
{
    QPainterPath gear;
    const QPointF c(50, 50);
    // Even steps are teeth at radius 44, odd ones the gaps at 34. With 8 teeth there are 16 steps
    // of 22.5 degrees, the first from -11.25 to 11.25. The line to the start of a step draws the
    // flank between the two radii.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
        const double r = (i % 2 == 0) ? 44 : 34;
        const QPointF from = c + QPointF(std::cos(a0) * r, std::sin(a0) * r);
        const QPointF to = c + QPointF(std::cos(a1) * r, std::sin(a1) * r);
        if (i == 0)
            gear.moveTo(from);
        else
            gear.lineTo(from);
        gear.lineTo(to);
    }
    gear.closeSubpath();
    // The hole has radius 14 and the accent dot in it 7, so a ring of the background shows between
    // them.
    gear.addEllipse(c, 14, 14);
    gear.setFillRule(Qt::OddEvenFill);
    p.setBrush(main);
    p.drawPath(gear);
    p.setBrush(accent);
    p.drawEllipse(c, 7, 7);
}

void TrafficLight(QPainter& p, const QColor& main, const QColor&)
{
    p.setBrush(main);
    p.drawRoundedRect(QRectF(30, 6, 40, 88), 12, 12);
    // The lamps have their own colours whatever the theme, so the accent is not used here.
    const QColor lights[] = {QColor(235, 70, 60), QColor(250, 200, 50), QColor(70, 210, 110)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lights[i]);
        p.drawEllipse(QPointF(50, 22 + i * 28), 10, 10);
    }
}

void Monitor(QPainter& p, const QColor& main, const QColor& accent)
{
    p.setBrush(main);
    QPainterPath screen = RoundedBox(QRectF(8, 14, 84, 58), 6);
    // This inner box becomes the opening of the frame under odd-even filling. The accent strip
    // drawn last ends at y = 65, the lower edge of the opening.
    screen.addRect(QRectF(15, 21, 70, 44));
    screen.setFillRule(Qt::OddEvenFill);
    p.drawPath(screen);
    p.drawRect(QRectF(44, 72, 12, 10));
    p.drawRoundedRect(QRectF(28, 82, 44, 7), 3, 3);
    p.setBrush(accent);
    p.drawRect(QRectF(15, 56, 70, 9));
}

void CalendarPage(QPainter& p, const QColor& main, const QColor& accent)
{
    p.setBrush(main);
    p.drawRoundedRect(QRectF(12, 18, 76, 72), 8, 8);
    p.setBrush(accent);
    QPainterPath header;
    header.addRoundedRect(QRectF(12, 18, 76, 24), 8, 8);
    // Squares off the lower corners of the rounded header. The two shapes overlap, so winding fill
    // is needed: odd-even would leave the overlap empty.
    header.addRect(QRectF(12, 32, 76, 10));
    header.setFillRule(Qt::WindingFill);
    p.drawPath(header.simplified());
    p.setBrush(main);
    p.drawRoundedRect(QRectF(28, 10, 8, 18), 4, 4);
    p.drawRoundedRect(QRectF(64, 10, 8, 18), 4, 4);
    // Text is drawn with the pen, which DrawIcon leaves empty, so one is set here and taken away
    // again afterwards.
    p.setPen(accent);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Measured in units of the 100 x 100 box; the painter's scale brings it to the real size.
    font.setPixelSize(34);
    p.setFont(font);
    p.drawText(QRectF(12, 42, 76, 46), Qt::AlignCenter, QStringLiteral("31"));
    p.setPen(Qt::NoPen);
}

void Clock(QPainter& p, const QColor& main, const QColor& accent)
{
    p.setBrush(main);
    p.drawEllipse(QPointF(24, 20), 13, 13);
    p.drawEllipse(QPointF(76, 20), 13, 13);
    // The thick pen is for the feet alone; restoring gives back the empty pen, so that the body is
    // drawn without an outline.
    p.save();
    p.setPen(QPen(main, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 84), QPointF(22, 94));
    p.drawLine(QPointF(70, 84), QPointF(78, 94));
    p.restore();
    // The feet start about 34 from the centre, just inside this radius of 36, so the body covers
    // their upper ends.
    p.drawEllipse(QPointF(50, 56), 36, 36);
    p.setBrush(accent);
    p.drawEllipse(QPointF(50, 56), 28, 28);
    p.setPen(QPen(main, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 56), QPointF(50, 36));
    p.drawLine(QPointF(50, 56), QPointF(64, 64));
    p.setPen(Qt::NoPen);
}

void Wrench(QPainter& p, const QColor& main, const QColor& accent)
{
    p.save();
    // The wrench is built upright around the origin, and the painter moves it to the middle and
    // tilts it.
    p.translate(50, 50);
    p.rotate(45);
    QPainterPath wrench;
    wrench.addEllipse(QPointF(0, -26), 20, 20);
    wrench.addRoundedRect(QRectF(-8, -16, 16, 60), 7, 7);
    QPainterPath jaw;
    jaw.addRect(QRectF(-7, -50, 14, 24));
    p.setBrush(main);
    // Head and handle are merged before the jaw is cut. The cut reaches from beyond the top of the
    // head, at -46, down to its centre at -26, which leaves it open at the end.
    p.drawPath(wrench.simplified().subtracted(jaw));
    p.setBrush(accent);
    p.drawEllipse(QPointF(0, 34), 4, 4);
    p.restore();
}

void Cross(QPainter& p, const QColor& main, const QColor&)
{
    p.setBrush(main);
    for (double angle : {45.0, -45.0}) {
        // Each bar needs a fresh transform; otherwise the second would start from the move and
        // turn of the first.
        p.save();
        p.translate(50, 50);
        p.rotate(angle);
        p.drawRoundedRect(QRectF(-40, -9, 80, 18), 9, 9);
        p.restore();
    }
}

void Arrow(QPainter& p, const QColor& main, bool pointsRight)
{
    // The two directions mirror each other about x = 50: tip 80 and back 30 become 20 and 70.
    const double tip = pointsRight ? 80 : 20, back = pointsRight ? 30 : 70;
    p.setBrush(main);
    p.drawPath(Outline({{back, 16}, {tip, 50}, {back, 84}}));
}

void Landscape(QPainter& p, const QColor& main, const QColor& accent)
{
    p.setBrush(main);
    QPainterPath frame = RoundedBox(QRectF(8, 18, 84, 64), 8);
    frame.addRect(QRectF(15, 25, 70, 50));
    frame.setFillRule(Qt::OddEvenFill);
    p.drawPath(frame);
    // The hills stand on y = 75, the lower edge of the opening, so they join the frame without a
    // gap.
    p.drawPath(Outline({{15, 75}, {38, 46}, {54, 64}, {64, 54}, {85, 75}}));
    p.setBrush(accent);
    p.drawEllipse(QPointF(68, 38), 7, 7);
}

} // namespace

void DrawIcon(QPainter& painter, Icon icon, const QRectF& box, const QColor& main, const QColor& accent)
{
    // The icon functions change brush, pen and font freely; saving here means the caller gets its
    // painter back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The move comes before the scale, so the corner is not scaled itself. In a 48 x 48 box at
    // (10, 5) the icon's centre (50, 50) lands on (34, 29). A box that is not square stretches the
    // icon.
    painter.translate(box.topLeft());
    painter.scale(box.width() / 100.0, box.height() / 100.0);
    // There is no default: a new Icon value draws nothing until it gets a case here.
    switch (icon) {
    case Icon::Navigation: MapPin(painter, main, accent); break;
    case Icon::Movie: FilmFrame(painter, main, accent); break;
    case Icon::Music: Notes(painter, main, accent); break;
    case Icon::Programs: AppGrid(painter, main, accent); break;
    case Icon::Games: Gamepad(painter, main, accent); break;
    case Icon::System: Gear(painter, main, accent); break;
    case Icon::TaskManager: TrafficLight(painter, main, accent); break;
    case Icon::TaskBar: Monitor(painter, main, accent); break;
    case Icon::Calendar: CalendarPage(painter, main, accent); break;
    case Icon::AlarmClock: Clock(painter, main, accent); break;
    case Icon::Tools: Wrench(painter, main, accent); break;
    case Icon::Exit: Cross(painter, main, accent); break;
    case Icon::Previous: Arrow(painter, main, false); break;
    case Icon::Next: Arrow(painter, main, true); break;
    case Icon::Pictures: Landscape(painter, main, accent); break;
    }
    painter.restore();
}

QImage FinishOnKey(const QImage& picture, const QColor& matte)
{
    // Canvas pictures are premultiplied, while the mixing below multiplies by alpha itself.
    // Without this conversion alpha would count twice and soft edges would come out too dark.
    QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a < kCoverageThreshold) {
                line[x] = kKeyColour;
                continue;
            }
            // The usual mix by coverage, in whole numbers: colour 200 over matte 100 at alpha 128
            // gives 38300 / 255 = 150. At alpha 255 the colour stays as it is.
            auto over = [a](int c, int m) { return (c * a + m * (255 - a)) / 255; };
            QRgb pixel = qRgb(over(qRed(in[x]), matte.red()), over(qGreen(in[x]), matte.green()),
                              over(qBlue(in[x]), matte.blue()));
            // qRgb sets alpha to 255, as kKeyColour has it, so the whole values can be compared.
            if (pixel == kKeyColour)
                pixel = qRgb(254, 0, 255); // never the key by accident
            line[x] = pixel;
        }
    }
    // The result has no alpha channel; from here on the key colour alone marks the pixels to leave
    // out.
    return out.convertToFormat(QImage::Format_RGB888);
}

QImage Plate(QSize size, const Theme& theme, Icon icon, const QString& caption, bool pressed)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double w = size.width(), h = size.height();
    const double radius = std::max(4.0, h * 0.14);
    // A pen is centred on the outline, so this inset of 1.5 lets the pressed border, 3 wide, just
    // reach the edge of the picture without being cut.
    const QRectF body(1.5, 1.5, w - 3, h - 3);

    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, pressed ? theme.pressedTop : theme.plateTop);
    fill.setColorAt(1, pressed ? theme.pressedBottom : theme.plateBottom);
    p.setPen(QPen(pressed ? theme.pressedBorder : theme.plateBorder, pressed ? 3.0 : 1.6));
    p.setBrush(fill);
    p.drawRoundedRect(body, radius, radius);

    // A soft gloss over the upper half.
    if (!pressed) {
        QLinearGradient gloss(0, 0, 0, h * 0.5);
        gloss.setColorAt(0, QColor(255, 255, 255, 70));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        // The lower edge is raised by half the height, so the gloss ends just above the middle,
        // about where its gradient has faded to nothing.
        p.drawRoundedRect(body.adjusted(3, 3, -3, -h * 0.5), radius - 2, radius - 2);
    }

    // Pressed, the icon and caption move right and down a little. The caption gets the downward
    // part through iconBox.bottom(), so only its x needs the shift.
    const double shift = pressed ? 1.5 : 0;
    const double captionHeight = std::max(11.0, h * 0.17);
    // The height left after the caption and the margins limits the icon on wide plates, half the
    // width on narrow ones. At 200 x 100 the caption takes 17 and the icon min(100, 59) = 59; it
    // spans y 9 to 68, and the text box y 70 to 96.
    const double iconSide = std::min(w * 0.5, h - captionHeight - h * 0.24);
    const QRectF iconBox((w - iconSide) / 2 + shift, h * 0.09 + shift, iconSide, iconSide);
    DrawIcon(p, icon, iconBox, theme.icon, theme.iconAccent);

    QFont font(theme.captionFont);
    font.setBold(true);
    font.setPixelSize(int(captionHeight));
    p.setFont(font);
    p.setPen(theme.caption);
    const QRectF textBox(shift, iconBox.bottom() + h * 0.02, w, h - iconBox.bottom() - h * 0.06);
    p.drawText(textBox, Qt::AlignHCenter | Qt::AlignVCenter, caption);
    // Painting must be finished before the image is read, and p would otherwise stay active until
    // the function returns.
    p.end();
    return FinishOnKey(image, theme.matte);
}

QImage RoundButton(QSize size, const Theme& theme, Icon icon, bool pressed)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(size.width(), size.height());
    // The largest disc that fits, centred and one pixel in from the edge: 60 x 40 gives a side of
    // 40 and a disc 38 wide at (11, 1).
    const QRectF disc((size.width() - side) / 2 + 1, (size.height() - side) / 2 + 1, side - 2, side - 2);

    // The gradient's centre lies a fifth of the side above the disc's, so the top looks lit and
    // the lower rim comes close to the second colour.
    QRadialGradient fill(disc.center() - QPointF(0, side * 0.2), side * 0.75);
    fill.setColorAt(0, pressed ? theme.pressedTop : theme.plateTop);
    fill.setColorAt(1, pressed ? theme.pressedBottom : theme.plateBottom);
    p.setPen(QPen(pressed ? theme.pressedBorder : theme.plateBorder, pressed ? 2.5 : 1.4));
    p.setBrush(fill);
    p.drawEllipse(disc);

    // Exit stands out from the theme with its own red, and its icon is drawn smaller than the
    // others.
    const bool red = icon == Icon::Exit;
    const QColor main = red ? QColor(230, 60, 55) : theme.icon;
    const double iconSide = side * (icon == Icon::Exit ? 0.46 : 0.58);
    const double shift = pressed ? 1 : 0;
    DrawIcon(p, icon, QRectF(disc.center().x() - iconSide / 2 + shift, disc.center().y() - iconSide / 2 + shift,
                             iconSide, iconSide),
             main, theme.iconAccent);
    p.end();
    return FinishOnKey(image, theme.matte);
}

QImage Logo(QSize size, bool white, const QString& fontFamily)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double h = size.height();
    const QColor ink = white ? QColor(245, 248, 255) : QColor(22, 26, 34);
    const QColor accent = white ? QColor(90, 200, 255) : QColor(0, 110, 210);

    // Emblem: a ring with a heading arrow, as on a navigation screen.
    const double d = h * 0.8;
    const QRectF ring(h * 0.1, h * 0.1, d, d);
    p.setPen(QPen(ink, std::max(2.0, h * 0.07)));
    p.setBrush(Qt::NoBrush);
    // Drawn inwards by 0.04 h, a little more than half the pen's usual width of 0.07 h, so the
    // stroke stays within the ring's box.
    p.drawEllipse(ring.adjusted(h * 0.04, h * 0.04, -h * 0.04, -h * 0.04));
    const QPointF c = ring.center();
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    // The third point lies higher than the two lower corners, which gives the arrow its notched
    // tail.
    p.drawPath(Outline({c + QPointF(0, -d * 0.32), c + QPointF(d * 0.22, d * 0.28), c + QPointF(0, d * 0.14),
                        c + QPointF(-d * 0.22, d * 0.28)}));

    QFont font(fontFamily);
    font.setBold(true);
    font.setPixelSize(int(h * 0.62));
    font.setLetterSpacing(QFont::PercentageSpacing, 102);
    p.setFont(font);
    const double textLeft = ring.right() + h * 0.18;
    const QRectF textBox(textLeft, 0, size.width() - textLeft, h);
    // Must follow the font settings above: the width of the first word, bold and with its letter
    // spacing, decides where the second begins.
    QFontMetricsF metrics(font);
    const QString vorn = QStringLiteral("Vorn");
    p.setPen(ink);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, vorn);
    p.setPen(accent);
    p.drawText(textBox.adjusted(metrics.horizontalAdvance(vorn), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Dek"));
    p.end();
    // No theme comes in here, so the matte follows the ink: dark for the white logo and light for
    // the black one, to let the soft edges blend into such a background.
    return FinishOnKey(image, white ? QColor(28, 36, 62) : QColor(214, 224, 236));
}

} // namespace demo
