// Draws the launcher's built-in pictures and writes them as PNG files into
// the folder given on the command line. Run it once after changing a
// picture and commit the files it writes; the normal build only compiles
// the written files in.
//
//   bitmap_<id>.png  opaque pictures for the menu buttons and dialogs; the
//                    part around the shape is magenta (255, 0, 255) in the
//                    top-left pixel, so the buttons' automatic key colour
//                    leaves it out. Edges are not blended with magenta:
//                    they fade into a dark outline that reads on any skin.
//                    Pictures that a dialog also shows as they stand have a
//                    surround that suits a dialog: white round the logo,
//                    none round the radar screen.
//   icon_<id>.png    icons with an alpha channel, drawn at their own size.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace {

const QColor kKey(255, 0, 255);
const QColor kOutline(16, 16, 24);

// The fill is needed because a new QImage holds uninitialised pixels. What a picture leaves
// undrawn must stay at alpha 0, since Flatten tells shape from surround by alpha.
QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Opaque picture for key-colour drawing: mostly transparent pixels become
// the surround colour, the rest is laid over the outline colour.
QImage Flatten(const QImage& drawn, const QColor& surround = kKey)
{
    // Straight alpha is needed here: mix weights the colours by alpha itself, and premultiplied
    // values would be weighted twice.
    QImage src = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            const int a = qAlpha(p);
            // A hard cut decides what belongs to the shape. Alpha 109 becomes pure surround; white
            // at alpha 110 is kept and mixed with the outline colour to (119, 119, 123), so no
            // surround colour bleeds into an edge.
            if (a < 110) {
                out.setPixel(x, y, surround.rgb());
                continue;
            }
            auto mix = [a](int c, int o) { return (c * a + o * (255 - a)) / 255; };
            QColor c(mix(qRed(p), kOutline.red()), mix(qGreen(p), kOutline.green()),
                     mix(qBlue(p), kOutline.blue()));
            // Shifts a matching colour by one step: opaque white on the logo's white surround
            // becomes (254, 254, 254). With magenta the result is (254, 0, 254), because qMax
            // holds green at 0.
            if (c == surround) // never the key colour inside the shape
                c = QColor(qMax(c.red() - 1, 0), qMax(c.green() - 1, 0), qMax(c.blue() - 1, 0));
            out.setPixel(x, y, c.rgb());
        }
    }
    // The automatic key colour is taken from the top-left pixel.
    out.setPixel(0, 0, surround.rgb());
    return out;
}

// The size is given in pixels, not points, so that it does not depend on the screen's resolution.
// The result still depends on the installed fonts: Qt substitutes another face when DejaVu Sans is
// missing.
QFont CaptionFont(int pixelSize, bool condensed = true)
{
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Render hints belong to the painter, so this is called once for each new painter, before it
// draws.
void Begin(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// A rounded plate with a vertical gradient and a light rim.
void Plate(QPainter& p, const QRectF& r, qreal radius, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(top.lighter(150), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    // Gloss on the upper half.
    QLinearGradient gloss(r.topLeft(), QPointF(r.left(), r.center().y()));
    // The gloss fades to nothing at the plate's centre line, which is also where the rectangle
    // below ends, so no edge shows across the middle. For the 67 x 27 caption plate the gloss is
    // 63 wide and 12 high.
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(r.adjusted(2, 1.5, -2, -r.height() / 2), radius - 1, radius - 1);
}

// The shadow goes first, one pixel right and down, so that the text covers all but its lower right
// fringe. Callers pass a rectangle slightly shorter than the canvas, which lifts the centred text
// a little.
void ShadowedText(QPainter& p, const QRectF& r, const QString& text, const QColor& colour)
{
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(r.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

QImage CaptionPlate(const QString& caption, const QColor& base)
{
    QImage image = Canvas(70, 30);
    QPainter p(&image);
    Begin(p);
    // The half-pixel inset puts the one-pixel rim on whole pixels, from 1 to 2 at the left and 68
    // to 69 at the right. One transparent pixel remains around the plate, which Flatten turns into
    // the surround.
    Plate(p, QRectF(1.5, 1.5, 67, 27), 7, base.lighter(135), base.darker(160));
    int size = 14;
    QFont font = CaptionFont(size);
    // Shrinks the font a pixel at a time until the caption is at most 60 wide, which leaves about
    // 3 pixels at each side of the plate. At size 8 the loop stops whatever the width, so a longer
    // caption would run over.
    while (size > 8 && QFontMetrics(font).horizontalAdvance(caption) > 60)
        font = CaptionFont(--size);
    p.setFont(font);
    ShadowedText(p, QRectF(0, 0, 70, 29), caption, Qt::white);
    // Drawing has to be finished before the image is read, so the painter is ended before Flatten.
    p.end();
    return Flatten(image);
}

QImage Logo()
{
    QImage image = Canvas(150, 40);
    QPainter p(&image);
    Begin(p);
    Plate(p, QRectF(1.5, 1.5, 147, 37), 9, QColor(40, 110, 200), QColor(8, 30, 80));
    // A road sweeping into the distance, the mark of the product.
    QPainterPath road;
    // The road is 12 wide at the near end (x 10 to 22 at the bottom) and 4 wide at the far end (x
    // 38 to 42), which gives the perspective. The name's rectangle starts at x 44 to stay clear of
    // it.
    road.moveTo(10, 34);
    road.cubicTo(18, 22, 26, 14, 38, 8);
    road.lineTo(42, 9);
    road.cubicTo(32, 16, 26, 24, 22, 34);
    road.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 196, 40));
    p.drawPath(road);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.2, Qt::DashLine));
    p.drawLine(QPointF(17, 32), QPointF(39, 9.5));
    p.setFont(CaptionFont(21, false));
    ShadowedText(p, QRectF(44, 0, 100, 38), QStringLiteral("VornDek"), Qt::white);
    p.end();
    // The about page shows the logo as it stands, on a light dialog.
    return Flatten(image, Qt::white);
}

using Painting = std::function<void(QPainter&)>;

// Sets up canvas and painter for one painting function and returns the result with its alpha.
// Bitmaps made this way still have to go through Flatten; icons are used as they come.
QImage Drawn(int w, int h, const Painting& paint)
{
    QImage image = Canvas(w, h);
    QPainter p(&image);
    Begin(p);
    paint(p);
    p.end();
    return image;
}

// Pictures in a 24 x 24 grid, scaled to the requested size.
QImage Drawn24(int size, const Painting& paint)
{
    return Drawn(size, size, [&](QPainter& p) {
        // The scale is set before painting and applies to pen widths too: at size 48 the factor is
        // 2 and a pen of width 1 draws 2 pixels wide. At size 24 the grid units are pixels.
        p.scale(size / 24.0, size / 24.0);
        paint(p);
    });
}

// Three outputs share this painting, one flattened and two with alpha, so a change here shows in
// all of them.
void RedCross(QPainter& p)
{
    QLinearGradient g(0, 1, 0, 23);
    g.setColorAt(0, QColor(240, 70, 60));
    g.setColorAt(1, QColor(160, 10, 10));
    p.setPen(QPen(QColor(100, 0, 0), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    // The round caps add half the pen width, 1.6, beyond the line ends. The cross therefore spans
    // about 5.9 to 18.1, well inside the red square.
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7.5, 7.5), QPointF(16.5, 16.5));
    p.drawLine(QPointF(16.5, 7.5), QPointF(7.5, 16.5));
}

void Monitor(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.setBrush(QColor(200, 204, 214));
    p.drawRoundedRect(QRectF(1.5, 2.5, 21, 15), 2, 2);
    QLinearGradient screen(0, 4, 0, 16);
    screen.setColorAt(0, QColor(90, 170, 255));
    screen.setColorAt(1, QColor(20, 70, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(screen);
    p.drawRect(QRectF(3.5, 4.5, 17, 11));
    p.setBrush(QColor(30, 30, 40));
    // Covers the lowest 2 units of the screen, which ends at 15.5, so it must be drawn after the
    // screen.
    p.drawRect(QRectF(3.5, 13.5, 17, 2)); // task bar
    p.setBrush(QColor(200, 204, 214));
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.drawRect(QRectF(9.5, 17.5, 5, 3));
    p.drawRoundedRect(QRectF(5.5, 20.5, 13, 2), 1, 1);
}

void TrafficLight(QPainter& p)
{
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(QColor(55, 55, 60));
    p.drawRoundedRect(QRectF(6.5, 0.5, 11, 23), 3, 3);
    const QColor lamps[] = {QColor(255, 40, 30), QColor(255, 200, 0), QColor(40, 220, 60)};
    for (int i = 0; i < 3; ++i) {
        // The gradient's centre lies up and to the left of the lamp's, (11, 3) against (12, 4.5)
        // for the first, which places the highlight there. The lamps sit at y 4.5, 12 and 19.5 and
        // with radius 3.2 stay inside the housing.
        QRadialGradient g(QPointF(11, 3 + 7 * i), 4);
        g.setColorAt(0, lamps[i].lighter(160));
        g.setColorAt(1, lamps[i]);
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(12, 4.5 + 7.5 * i), 3.2, 3.2);
    }
}

void Calendar(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 3.5, 19, 19), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 40, 40));
    p.drawRect(QRectF(3, 4, 18, 5));
    p.setBrush(QColor(60, 60, 70));
    p.drawRoundedRect(QRectF(6, 1.5, 2, 5), 1, 1);
    p.drawRoundedRect(QRectF(16, 1.5, 2, 5), 1, 1);
    p.setBrush(QColor(70, 70, 90));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(5 + col * 4, 11 + row * 3.6, 2.4, 2.2));
    p.setBrush(QColor(210, 40, 40));
    // Paints over the cell in the second row and third column: 5 + 2 * 4 = 13 and 11 + 1 * 3.6 =
    // 14.6. If the grid's origin or steps change, these numbers must follow.
    p.drawRect(QRectF(13, 14.6, 2.4, 2.2)); // today
}

// Bells and feet come before the face, because the face with its rim hides their inner ends and
// makes them look attached.
void AlarmClock(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.setBrush(QColor(230, 180, 30));
    p.drawEllipse(QPointF(5, 5), 3.5, 3.5); // bells
    p.drawEllipse(QPointF(19, 5), 3.5, 3.5);
    p.setPen(QPen(QColor(40, 40, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 20), QPointF(5, 23)); // feet
    p.drawLine(QPointF(17, 20), QPointF(19, 23));
    QRadialGradient face(QPointF(10, 11), 10);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(215, 220, 230));
    p.setPen(QPen(QColor(200, 40, 40), 2));
    p.setBrush(face);
    p.drawEllipse(QPointF(12, 13.5), 8, 8);
    p.setPen(QPen(QColor(30, 30, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The long hand points to twelve and the short one a little below the horizontal on the right,
    // so the clock reads about four.
    p.drawLine(QPointF(12, 13.5), QPointF(12, 8.5));
    p.drawLine(QPointF(12, 13.5), QPointF(15.5, 15));
}

void Tools(QPainter& p)
{
    // A wrench across a screwdriver.
    p.save();
    // Moves the origin to the middle of the grid and then turns it, so that the tool can be drawn
    // upright around (0, 0). The order matters: turning first would also turn the move, and (12,
    // 12) would land at about (0, 17), off centre.
    p.translate(12, 12);
    p.rotate(45);
    p.setPen(QPen(QColor(30, 30, 40), 1));
    p.setBrush(QColor(230, 120, 20));
    p.drawRoundedRect(QRectF(-2.5, 1, 5, 10), 1.5, 1.5);        // handle
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(-1, -10, 2, 11));                           // shaft
    // Without the restore the wrench would inherit the screwdriver's move and turn on top of its
    // own.
    p.restore();
    p.save();
    p.translate(12, 12);
    p.rotate(-45);
    QPainterPath wrench;
    wrench.addRoundedRect(QRectF(-2, -6, 4, 17), 1.5, 1.5);
    QPainterPath head;
    head.addEllipse(QPointF(0, -8), 5, 5);
    QPainterPath jaw;
    jaw.addRect(QRectF(-1.8, -14, 3.6, 6.5));
    // Handle and head are merged into one path before the jaw is cut, so the outline follows the
    // contour without lines inside it. The jaw starts at y -14, beyond the head's top at -13,
    // which leaves the slot open, and ends at -7.5, just past the head's centre.
    const QPainterPath shape = wrench.united(head).subtracted(jaw);
    p.setPen(QPen(QColor(30, 30, 40), 1));
    QLinearGradient steel(-5, 0, 5, 0);
    steel.setColorAt(0, QColor(240, 242, 248));
    steel.setColorAt(1, QColor(140, 146, 160));
    p.setBrush(steel);
    p.drawPath(shape);
    p.restore();
}

QImage EtcPlate()
{
    QImage image = Canvas(24, 24);
    QPainter p(&image);
    Begin(p);
    Plate(p, QRectF(1.5, 1.5, 21, 21), 5, QColor(120, 130, 150), QColor(40, 46, 60));
    // The caption is fixed and short, so the font size is fixed too, without the fitting loop of
    // CaptionPlate.
    p.setFont(CaptionFont(10));
    ShadowedText(p, QRectF(0, 0, 24, 23), QStringLiteral("Etc"), Qt::white);
    p.end();
    return Flatten(image);
}

// Shown as it stands in the GPS time window: a scope set in a square
// bezel, with no surround to leave out.
QImage Radar()
{
    return Drawn(64, 64, [](QPainter& p) {
        QLinearGradient bezel(0, 0, 64, 64);
        bezel.setColorAt(0, QColor(96, 104, 112));
        bezel.setColorAt(1, QColor(36, 40, 46));
        p.setPen(Qt::NoPen);
        p.setBrush(bezel);
        // The bezel covers the whole canvas with opaque colour. That is why the closing conversion
        // to RGB32 loses no transparency and Flatten is not needed; a gap in the bezel would break
        // this.
        p.drawRect(0, 0, 64, 64);
        p.setPen(QPen(QColor(16, 18, 22), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 63, 63));
        const QPointF c(32, 32);
        QRadialGradient bg(c, 31);
        bg.setColorAt(0, QColor(10, 90, 40));
        bg.setColorAt(1, QColor(0, 30, 12));
        p.setPen(QPen(QColor(120, 130, 120), 2));
        p.setBrush(bg);
        p.drawEllipse(c, 30, 30);
        p.setPen(QPen(QColor(80, 230, 120, 150), 1));
        p.setBrush(Qt::NoBrush);
        // Gives rings of radius 10, 19 and 28. The last matches the reach of the cross lines, the
        // sweep and the beam, 28 from the centre.
        for (int r = 10; r <= 28; r += 9)
            p.drawEllipse(c, r, r);
        p.drawLine(QPointF(4, 32), QPointF(60, 32));
        p.drawLine(QPointF(32, 4), QPointF(32, 60));
        // The sweep: a fading wedge behind the beam.
        QConicalGradient sweep(c, 60);
        // Conical stops run counter-clockwise from the start angle of 60 degrees. The wedge is
        // brightest there and gone after 0.18 of a turn, at about 125 degrees, so the beam seems
        // to turn clockwise. The stop at 1 keeps the rest of the circle empty.
        sweep.setColorAt(0, QColor(120, 255, 150, 200));
        sweep.setColorAt(0.18, QColor(120, 255, 150, 0));
        sweep.setColorAt(1, QColor(120, 255, 150, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sweep);
        p.drawEllipse(c, 28, 28);
        p.setPen(QPen(QColor(180, 255, 190), 1.6));
        // The sine is negated because y grows downwards. The 60 degrees must equal the start angle
        // of the sweep, or the beam leaves the wedge's bright edge.
        p.drawLine(c, c + QPointF(28 * std::cos(60 * M_PI / 180), -28 * std::sin(60 * M_PI / 180)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 120));
        p.drawEllipse(QPointF(42, 20), 2.2, 2.2);
        p.drawEllipse(QPointF(20, 40), 1.8, 1.8);
        p.drawEllipse(QPointF(45, 44), 1.5, 1.5);
    }).convertToFormat(QImage::Format_RGB32);
}

// Icons: drawn on transparency, kept with their alpha.

void Gamepad(QPainter& p)
{
    QPainterPath body;
    // A radius of half the height, 5.5 of 11, makes the ends full half circles.
    body.addRoundedRect(QRectF(1.5, 7.5, 21, 11), 5.5, 5.5);
    QLinearGradient g(0, 7, 0, 19);
    g.setColorAt(0, QColor(120, 90, 200));
    g.setColorAt(1, QColor(55, 30, 120));
    p.setPen(QPen(QColor(30, 15, 70), 1));
    p.setBrush(g);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Both bars of the cross are centred on (7.5, 13), so moving one means moving the other.
    p.drawRect(QRectF(4.5, 12, 6, 2)); // cross
    p.drawRect(QRectF(6.5, 10, 2, 6));
    p.setBrush(QColor(255, 90, 90));
    p.drawEllipse(QPointF(16, 11.5), 1.6, 1.6);
    p.setBrush(QColor(90, 230, 120));
    p.drawEllipse(QPointF(19, 14.5), 1.6, 1.6);
}

// Goes on top of a finished 24 x 24 icon: the opaque box hides the lower left corner of whatever
// was drawn before, so it has to be called last. It sets its own pen and brush because those of
// the earlier painting are still in force.
void ShortcutArrow(QPainter& p)
{
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 15.5, 8, 8));
    QPainterPath arrow;
    arrow.moveTo(2.5, 21.5);
    arrow.quadTo(3, 18, 6, 18);
    arrow.lineTo(6, 16.5);
    arrow.lineTo(8, 19);
    arrow.lineTo(6, 21.5);
    arrow.lineTo(6, 20);
    arrow.quadTo(4, 20, 2.5, 21.5);
    p.setBrush(QColor(20, 60, 200));
    p.setPen(Qt::NoPen);
    p.drawPath(arrow);
}

void ProgramWindow(QPainter& p)
{
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 3.5, 20, 17), 2, 2);
    QLinearGradient title(0, 3, 0, 8);
    title.setColorAt(0, QColor(70, 140, 240));
    title.setColorAt(1, QColor(20, 70, 180));
    p.setPen(Qt::NoPen);
    p.setBrush(title);
    // Starts at (3, 4), where the one-unit outline around (2.5, 3.5) ends, so the title bar leaves
    // the outline visible.
    p.drawRect(QRectF(3, 4, 19, 4));
    p.setBrush(QColor(160, 175, 200));
    p.drawRect(QRectF(5, 10, 10, 1.5));
    p.drawRect(QRectF(5, 13, 14, 1.5));
    p.drawRect(QRectF(5, 16, 8, 1.5));
}

// Drawn in pixels of a 16 x 16 canvas. Both states share the same box, so it does not shift when
// one icon replaces the other.
void CheckBox(QPainter& p, bool ticked)
{
    p.setPen(QPen(QColor(50, 60, 80), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    if (!ticked)
        return;
    QPainterPath tick;
    tick.moveTo(3.5, 8);
    tick.lineTo(6.5, 11.5);
    tick.lineTo(13, 3.5);
    p.setPen(QPen(QColor(20, 150, 40), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tick is an open path, and a brush would fill the area between its ends; the white one
    // from the box is still set.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// Fits a 32 x 32 canvas: centre 16, radius 14.5 and half the pen reach from 1 to 31. The symbol is
// drawn over it afterwards.
void RoundButton(QPainter& p, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(0, 1, 0, 31);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(160), 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
}

// The point given is the middle of the left edge, not the centre. At (12.5, 16) with size 8 the
// corners are (12.5, 8), (22.1, 16) and (12.5, 24), whose centre of gravity is near x 15.7, so the
// triangle looks centred on the button.
void PlayTriangle(QPainter& p, const QPointF& at, qreal size)
{
    QPolygonF triangle;
    triangle << at + QPointF(0, -size) << at + QPointF(size * 1.2, 0) << at + QPointF(0, size);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(triangle);
}

void PlayList(QPainter& p)
{
    RoundButton(p, QColor(80, 200, 90), QColor(10, 110, 30));
    PlayTriangle(p, QPointF(8.5, 16), 6.5);
    // The bars have no outline because PlayTriangle leaves the pen switched off. They start at x
    // 18.5, clear of the triangle's tip at 16.3.
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(18.5, 10 + i * 5, 7, 2.4), 1, 1);
}

void Play(QPainter& p)
{
    RoundButton(p, QColor(90, 160, 250), QColor(10, 60, 170));
    PlayTriangle(p, QPointF(12.5, 16), 8);
}

void Arrow(QPainter& p, bool right, bool enabled)
{
    if (enabled)
        RoundButton(p, QColor(90, 160, 250), QColor(10, 60, 170));
    else
        RoundButton(p, QColor(215, 215, 220), QColor(160, 160, 168));
    QPolygonF arrow;
    arrow << QPointF(19, 7) << QPointF(10, 16) << QPointF(19, 25);
    // The points describe the left arrow; the right one is its mirror image about x 16. The tip
    // moves from 10 to 22 and the ends from 19 to 13. The loop needs a reference to change the
    // polygon itself.
    if (right) {
        for (QPointF& pt : arrow)
            pt.setX(32 - pt.x());
    }
    p.setPen(QPen(enabled ? Qt::white : QColor(245, 245, 248), 4.2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(arrow);
}

void PlusMinus(QPainter& p, bool plus)
{
    QLinearGradient g(0, 1, 0, 23);
    g.setColorAt(0, plus ? QColor(90, 210, 100) : QColor(250, 150, 60));
    g.setColorAt(1, plus ? QColor(15, 120, 35) : QColor(190, 70, 0));
    p.setPen(QPen(plus ? QColor(5, 70, 20) : QColor(110, 40, 0), 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    // Both signs share this bar; plus adds the upright one through the same centre, (12, 12).
    p.drawLine(QPointF(6.5, 12), QPointF(17.5, 12));
    if (plus)
        p.drawLine(QPointF(12, 6.5), QPointF(12, 17.5));
}

void WindowFrame(QPainter& p)
{
    p.setPen(QPen(QColor(40, 50, 70), 1.2));
    p.setBrush(QColor(250, 250, 252));
    p.drawRect(QRectF(3.5, 5.5, 25, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 100, 190));
    // The title bar is laid over the frame's light fill, and the small white box over the title
    // bar, so these three steps keep their order.
    p.drawRect(QRectF(4, 6, 24, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(24, 7.5, 2.5, 2));
}

// The name is the file name without its extension, which main appends.
struct Output {
    QString name;
    QImage image;
};

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the pictures are drawn, because fonts and text need it. It also removes
    // the options Qt knows from argc and argv, so the count checked next covers only the program's
    // own arguments.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: vorndek_make_pictures <output folder>\n";
        return 2;
    }
    // The folder has to exist already: saving an image does not create it.
    const QDir out(QString::fromLocal8Bit(argv[1]));

    // The pictures are all drawn here, before the first file is written. Names starting with
    // bitmap_ get opaque images and those with icon_ keep their alpha. Mind the order of the
    // arrows: 190 and 191 are left and right enabled, but 193 and 194 are right and left disabled.
    const Output outputs[] = {
        {"bitmap_143", Logo()},
        {"bitmap_219", CaptionPlate("Movie", QColor(200, 60, 60))},
        {"bitmap_220", CaptionPlate("Mp3", QColor(200, 120, 20))},
        {"bitmap_221", CaptionPlate("Navigation", QColor(30, 120, 210))},
        {"bitmap_222", CaptionPlate("Program", QColor(40, 150, 90))},
        {"bitmap_223", Flatten(Drawn24(24, RedCross))},
        {"bitmap_224", CaptionPlate("System", QColor(90, 100, 120))},
        {"bitmap_225", Flatten(Drawn24(24, Monitor))},
        {"bitmap_226", Flatten(Drawn24(24, TrafficLight))},
        {"bitmap_227", Flatten(Drawn24(24, Calendar))},
        {"bitmap_228", Flatten(Drawn24(24, AlarmClock))},
        {"bitmap_229", Flatten(Drawn24(24, Tools))},
        {"bitmap_230", CaptionPlate("Game", QColor(130, 60, 190))},
        {"bitmap_250", EtcPlate()},
        {"bitmap_197", Radar()},
        {"icon_139", Drawn24(24, [](QPainter& p) { Gamepad(p); ShortcutArrow(p); })},
        {"icon_141", Drawn24(24, [](QPainter& p) { ProgramWindow(p); ShortcutArrow(p); })},
        {"icon_142", Drawn24(24, RedCross)},
        {"icon_148", Drawn(16, 16, [](QPainter& p) { CheckBox(p, false); })},
        {"icon_149", Drawn(16, 16, [](QPainter& p) { CheckBox(p, true); })},
        {"icon_153", Drawn(32, 32, PlayList)},
        {"icon_182", Drawn(32, 32, Play)},
        {"icon_190", Drawn(32, 32, [](QPainter& p) { Arrow(p, false, true); })},
        {"icon_191", Drawn(32, 32, [](QPainter& p) { Arrow(p, true, true); })},
        {"icon_193", Drawn(32, 32, [](QPainter& p) { Arrow(p, true, false); })},
        {"icon_194", Drawn(32, 32, [](QPainter& p) { Arrow(p, false, false); })},
        {"icon_198", Drawn24(24, RedCross)},
        {"icon_205", Drawn24(24, [](QPainter& p) { PlusMinus(p, true); })},
        {"icon_206", Drawn24(24, [](QPainter& p) { PlusMinus(p, false); })},
        {"icon_212", Drawn(32, 32, WindowFrame)},
    };
    for (const Output& output : outputs) {
        const QString path = out.filePath(output.name + QStringLiteral(".png"));
        // The first failure ends the run with code 1. Files written before it stay, so the folder
        // may then hold new and old pictures side by side.
        if (!output.image.save(path, "PNG")) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
