/*
 * Paints landscape, city, texture and logo pictures in code, at whatever size is asked for. A
 * scene starts from a black canvas and works from back to front, typically sky, lights, ridges and
 * foreground, so the order of the calls decides what covers what. Positions are mostly fractions
 * of the width and height, which lets one scene fit several screen shapes. Random details come
 * from generators with fixed seeds, so repeated calls agree. The helpers share the caller's
 * painter and leave their pen and brush set on it, and the scenes build on that.
 */
#include "DemoScenes.h"

#include "DemoPaint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace demo {

namespace {

QImage Canvas(QSize size)
{
    // A new QImage has undefined pixels, so it is filled before anything is blended over it.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

void Sky(QPainter& p, QSize size, std::initializer_list<std::pair<double, QColor>> stops, double bottom = 1)
{
    // The stops span only the top part given by bottom, and below it the gradient goes on in its
    // last colour. With 0.62 on a height of 480 the last stop lies at 297.6, yet the whole canvas
    // is filled.
    QLinearGradient sky(0, 0, 0, size.height() * bottom);
    for (const auto& [at, colour] : stops)
        sky.setColorAt(at, colour);
    p.fillRect(QRect(QPoint(0, 0), size), sky);
}

void Stars(QPainter& p, QSize size, double maxY, int count, quint32 seed)
{
    // Stars take their values from one sequence, so an extra draw inside the loop would move all
    // the stars after it.
    QRandomGenerator random(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(random.bounded(size.width()), random.bounded(maxY));
        // At a width of 800 the radius runs from 0.4 to 1.5 pixels, at 1600 from 0.4 to 2.6.
        const double r = 0.4 + random.bounded(1.0) * (size.width() / 800.0) * 1.1;
        p.setBrush(QColor(255, 255, 255, 60 + random.bounded(170)));
        p.drawEllipse(at, r, r);
    }
}

// A ridge line across the width: the sum of a few waves around baseY.
QPainterPath Ridge(QSize size, double baseY, double height, quint32 seed, double bottom)
{
    QRandomGenerator random(seed);
    double phase[3], freq[3];
    for (int i = 0; i < 3; ++i) {
        phase[i] = random.bounded(2 * M_PI);
        freq[i] = (1.5 + random.bounded(2.5)) * (i + 1);
    }
    QPainterPath ridge;
    const double w = size.width();
    ridge.moveTo(0, bottom);
    // The last point falls on the right edge when the width is a multiple of 4.
    for (int x = 0; x <= int(w); x += 4) {
        const double t = x / w;
        double y = 0;
        for (int i = 0; i < 3; ++i)
            y += std::sin(t * freq[i] * M_PI + phase[i]) / (i + 1);
        // The three waves add up to at most 1 + 1/2 + 1/3, about 1.83, so the line stays between
        // 1.14 heights above baseY and 0.14 below it, with its middle half a height above.
        ridge.lineTo(x, baseY - height * (0.5 + 0.35 * y));
    }
    // Running down to bottom and closing makes the ridge a solid body that hides what was painted
    // behind it.
    ridge.lineTo(w, bottom);
    ridge.closeSubpath();
    return ridge;
}

void Glow(QPainter& p, QPointF centre, double radius, QColor colour)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, colour);
    // The parameter is a copy, so it can be reused with zero alpha as the outer stop, and the
    // light fades out at the radius.
    colour.setAlpha(0);
    glow.setColorAt(1, colour);
    // Scenes rely on this pen staying off for the outline-free shapes they draw next, but must set
    // their own brush, as the gradient stays on the painter.
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
}

void Vignette(QPainter& p, QSize size, int strength)
{
    // At 800 x 480 the radius is 600 and the middle stays clear out to 330 pixels. A corner is 466
    // pixels from the centre, about half way along the fade, so a strength of 120 darkens it by an
    // alpha of about 61.
    QRadialGradient shade(QPointF(size.width() / 2.0, size.height() / 2.0), size.width() * 0.75);
    shade.setColorAt(0.55, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, strength));
    p.fillRect(QRect(QPoint(0, 0), size), shade);
}

} // namespace

// The phase moves the sun to the right and the road dashes towards the viewer, while stars, ridges
// and road stand still. It should not be negative, because fmod keeps the sign and the dash depths
// would drop below 0.
QImage DuskRoad(QSize size, double phase)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height(), horizon = h * 0.62;
    Sky(p, size, {{0, QColor(8, 12, 38)}, {0.45, QColor(42, 32, 88)}, {0.8, QColor(190, 90, 90)}, {1, QColor(250, 170, 90)}},
        horizon / h);
    Stars(p, size, horizon * 0.55, 90, 7);
    Glow(p, QPointF(w * (0.62 + 0.05 * phase), horizon), h * 0.35, QColor(255, 190, 110, 200));
    p.setBrush(QColor(255, 220, 160));
    p.drawEllipse(QPointF(w * (0.62 + 0.05 * phase), horizon - h * 0.01), h * 0.05, h * 0.05);
    p.setBrush(QColor(70, 44, 96));
    p.drawPath(Ridge(size, horizon - h * 0.02, h * 0.16, 11, horizon + 2));
    p.setBrush(QColor(34, 24, 52));
    p.drawPath(Ridge(size, horizon + h * 0.02, h * 0.09, 23, h));
    // The rectangle reaches past the lower edge, where the painter clips it. It covers the near
    // ridge below its base line, so it has to come after it.
    p.fillRect(QRectF(0, horizon + h * 0.02, w, h), QColor(24, 18, 36));

    // The road, narrowing to the vanishing point on the horizon.
    const QPointF vanish(w * 0.5, horizon);
    QPainterPath road;
    road.moveTo(w * 0.08, h);
    road.lineTo(vanish + QPointF(-w * 0.012, 0));
    road.lineTo(vanish + QPointF(w * 0.012, 0));
    road.lineTo(w * 0.92, h);
    road.closeSubpath();
    QLinearGradient asphalt(0, horizon, 0, h);
    asphalt.setColorAt(0, QColor(60, 48, 70));
    asphalt.setColorAt(1, QColor(30, 30, 38));
    p.setBrush(asphalt);
    p.drawPath(road);
    p.setPen(QPen(QColor(230, 220, 200, 200), std::max(1.0, w / 400)));
    p.drawLine(QPointF(w * 0.11, h), vanish + QPointF(-w * 0.01, 0));
    p.drawLine(QPointF(w * 0.89, h), vanish + QPointF(w * 0.01, 0));
    // Without this the dashes would get the pale outline of the road's edge lines.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 90));
    for (int i = 0; i < 12; ++i) {
        // Dashes spaced evenly in depth, so they crowd towards the horizon.
        // They end short of the bottom edge, where the menu's message line sits.
        const double d0 = std::fmod(i + phase * 2, 12.0) / 12.0 * 0.85, d1 = d0 + 0.03;
        // Squaring the depth gives the perspective: half the depth is only a quarter of the way
        // down. As d1 stays below 0.88, a dash ends above 0.78 of the distance from horizon to
        // bottom edge. A phase step of 0.5 moves each dash to the next one's place.
        auto yAt = [&](double d) { return horizon + (h - horizon) * d * d; };
        auto halfAt = [&](double d) { return w * 0.004 * (0.2 + 2.5 * d); };
        QPolygonF dash;
        dash << QPointF(w / 2 - halfAt(d0), yAt(d0)) << QPointF(w / 2 + halfAt(d0), yAt(d0))
             << QPointF(w / 2 + halfAt(d1), yAt(d1)) << QPointF(w / 2 - halfAt(d1), yAt(d1));
        p.drawPolygon(dash);
    }
    Vignette(p, size, 120);
    return image;
}

QImage NightCity(QSize size)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height(), street = h * 0.74;
    Sky(p, size, {{0, QColor(4, 8, 24)}, {0.6, QColor(16, 30, 66)}, {1, QColor(60, 60, 110)}}, street / h);
    Stars(p, size, street * 0.5, 70, 3);
    Glow(p, QPointF(w * 0.18, h * 0.2), h * 0.14, QColor(200, 220, 255, 90));
    p.setBrush(QColor(235, 240, 255));
    p.drawEllipse(QPointF(w * 0.18, h * 0.2), h * 0.045, h * 0.045);

    // One generator serves both rows of buildings, the windows and the traffic, so a change to any
    // draw alters everything painted after it.
    QRandomGenerator random(42);
    for (int layer = 0; layer < 2; ++layer) {
        const QColor body = layer == 0 ? QColor(26, 34, 64) : QColor(12, 16, 32);
        // Starting up to 29 pixels left of the picture lets the edge cut through the first
        // building.
        double x = -random.bounded(30);
        while (x < w) {
            const double bw = w * (0.04 + random.bounded(0.06));
            const double bh = h * (layer == 0 ? 0.2 + random.bounded(0.3) : 0.12 + random.bounded(0.25));
            // The extra pixel reaches below the street line, which is rarely a whole number, so no
            // sky shows between building and ground. The ground is painted later and covers the
            // overlap.
            const QRectF building(x, street - bh, bw, bh + 1);
            p.setBrush(body);
            p.drawRect(building);
            if (layer == 1) {
                for (double wy = building.top() + h * 0.02; wy < street - h * 0.02; wy += h * 0.03) {
                    // Columns start at 0.15, 0.37, 0.59 and 0.81 of the building's width, so each
                    // row has room for four windows whatever the width.
                    for (double wx = building.left() + bw * 0.15; wx < building.right() - bw * 0.15; wx += bw * 0.22) {
                        // About 38 windows in 100 are lit. Dark ones are not drawn and take no
                        // second random number for a colour.
                        if (random.bounded(100) < 38) {
                            p.setBrush(random.bounded(100) < 80 ? QColor(255, 206, 120) : QColor(140, 200, 255));
                            p.drawRect(QRectF(wx, wy, bw * 0.1, h * 0.012));
                        }
                    }
                }
            }
            x += bw + (layer == 0 ? w * 0.005 : w * 0.01);
        }
    }
    QLinearGradient ground(0, street, 0, h);
    ground.setColorAt(0, QColor(30, 36, 60));
    ground.setColorAt(1, QColor(8, 10, 18));
    p.fillRect(QRectF(0, street, w, h - street), ground);
    for (int i = 0; i < 40; ++i) {
        // Light trails of the traffic along the street.
        const double y = street + (h - street) * (0.2 + 0.6 * random.bounded(1.0));
        const double x0 = random.bounded(w), len = w * (0.05 + random.bounded(0.15));
        p.setPen(QPen(i % 2 ? QColor(255, 80, 60, 150) : QColor(255, 240, 200, 150), 1.2 + random.bounded(1.5)));
        p.drawLine(QPointF(x0, y), QPointF(x0 + len, y));
    }
    p.setPen(Qt::NoPen);
    Vignette(p, size, 110);
    return image;
}

QImage Aurora(QSize size, double phase)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    Sky(p, size, {{0, QColor(2, 6, 18)}, {0.7, QColor(8, 24, 44)}, {1, QColor(12, 40, 52)}});
    Stars(p, size, h * 0.8, 140, 19);
    // Adding the light lets crossing bands brighten each other and the stars shine through instead
    // of being covered.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int band = 0; band < 3; ++band) {
        const QColor colour = band == 1 ? QColor(40, 120, 200) : QColor(40, 220, 140);
        // The step equals the strip width of 2. Wider strips would overlap and, with the colours
        // being added, show as bright lines.
        for (int x = 0; x < int(w); x += 2) {
            const double t = x / w;
            // The upper edge swings through a full turn for a phase of 1, but the length below
            // through only half a turn, so the picture repeats after a phase of 2, not 1.
            const double top = h * (0.18 + 0.1 * band + 0.08 * std::sin(t * 5 + band * 1.7 + phase * 2 * M_PI)
                                    + 0.04 * std::sin(t * 13 + band));
            const double len = h * (0.25 + 0.12 * std::sin(t * 7 + band * 2.3 + phase * M_PI));
            QLinearGradient curtain(0, top, 0, top + len);
            QColor c = colour;
            c.setAlpha(0);
            curtain.setColorAt(0, c);
            c.setAlpha(band == 1 ? 40 : 70);
            // The peak sits low in the curtain: a strip 120 pixels long brightens over 90 and
            // fades out over the last 30.
            curtain.setColorAt(0.75, c);
            c.setAlpha(0);
            curtain.setColorAt(1, c);
            p.fillRect(QRectF(x, top, 2, len), curtain);
        }
    }
    // Normal drawing must be back before the ridge, since adding its near-black colour would leave
    // the sky visible through it.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(QColor(6, 12, 20));
    p.drawPath(Ridge(size, h * 0.86, h * 0.14, 5, h));
    Vignette(p, size, 100);
    return image;
}

QImage Carbon(QSize size)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    // A width of 800 gives cells of 8 pixels, 1280 gives 12. The minimum of 4 also keeps the loops
    // moving, as a width below 100 would divide to a step of 0.
    const int cell = std::max(4, size.width() / 100);
    for (int y = 0; y < size.height(); y += cell) {
        for (int x = 0; x < size.width(); x += cell) {
            // A twill weave: cells alternate between lit from the top and from the left.
            const bool across = ((x / cell) + (y / cell)) % 2 == 0;
            QLinearGradient weave(x, y, across ? x + cell : x, across ? y : y + cell);
            weave.setColorAt(0, QColor(44, 46, 52));
            weave.setColorAt(0.5, QColor(26, 27, 31));
            weave.setColorAt(1, QColor(14, 15, 18));
            p.fillRect(QRect(x, y, cell, cell), weave);
        }
    }
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient streak(0, 0, size.width(), size.height());
    // Before the first stop and after the last the gradient keeps their zero alpha, so only a
    // diagonal band is tinted.
    streak.setColorAt(0.3, QColor(120, 170, 255, 0));
    streak.setColorAt(0.5, QColor(120, 170, 255, 40));
    streak.setColorAt(0.7, QColor(120, 170, 255, 0));
    p.fillRect(QRect(QPoint(0, 0), size), streak);
    Vignette(p, size, 160);
    return image;
}

QImage Clouds(QSize size)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    Sky(p, size, {{0, QColor(66, 128, 200)}, {0.65, QColor(150, 196, 236)}, {1, QColor(225, 238, 248)}});
    Glow(p, QPointF(w * 0.8, h * 0.15), h * 0.5, QColor(255, 250, 225, 120));
    QRandomGenerator random(77);
    for (int cloud = 0; cloud < 9; ++cloud) {
        const QPointF centre(random.bounded(w), h * (0.3 + random.bounded(0.65)));
        const double scale = h * (0.05 + random.bounded(0.07));
        for (int puff = 0; puff < 7; ++puff) {
            // Offsets of -3 to 3 centre the row on the cloud, and the sine lifts the middle puff
            // by 0.8 of the scale while the end ones stay level. Radii of at least 1.1 against a
            // spacing of 0.9 make neighbours merge into one body.
            const QPointF at = centre + QPointF((puff - 3) * scale * 0.9, -std::sin(puff / 6.0 * M_PI) * scale * 0.8);
            Glow(p, at, scale * (1.1 + random.bounded(0.6)), QColor(255, 255, 255, 150));
        }
    }
    return image;
}

QImage Ocean(QSize size)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height(), horizon = h * 0.58;
    Sky(p, size, {{0, QColor(74, 132, 196)}, {0.8, QColor(170, 206, 232)}, {1, QColor(214, 232, 244)}}, horizon / h);
    Glow(p, QPointF(w * 0.3, horizon - h * 0.12), h * 0.3, QColor(255, 248, 220, 170));
    p.setBrush(QColor(70, 110, 140));
    // Passing a narrower size confines the land to the left 45 percent of the picture. The sea is
    // painted next and cuts it off in a straight waterline.
    p.drawPath(Ridge(QSize(int(w * 0.45), int(h)), horizon + 1, h * 0.05, 61, horizon + 2));
    QLinearGradient sea(0, horizon, 0, h);
    sea.setColorAt(0, QColor(40, 120, 160));
    sea.setColorAt(1, QColor(12, 64, 100));
    p.fillRect(QRectF(0, horizon, w, h - horizon), sea);
    QRandomGenerator random(13);
    for (int i = 0; i < 160; ++i) {
        // Glints on the water, longer and brighter towards the viewer.
        const double depth = random.bounded(1.0);
        // Squaring crowds the glints towards the horizon: a depth of 0.5 lies a quarter of the way
        // down the water.
        const double y = horizon + (h - horizon) * depth * depth;
        const double x = random.bounded(w), len = w * (0.005 + 0.03 * depth);
        p.setPen(QPen(QColor(220, 240, 255, 40 + int(90 * depth)), 1 + depth * 1.5));
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
    p.setPen(Qt::NoPen);
    Vignette(p, size, 70);
    return image;
}

QImage Sunset(QSize size)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height(), horizon = h * 0.7;
    Sky(p, size, {{0, QColor(138, 110, 176)}, {0.5, QColor(214, 130, 150)}, {0.85, QColor(246, 166, 96)}, {1, QColor(252, 206, 120)}},
        horizon / h);
    Glow(p, QPointF(w * 0.5, horizon), h * 0.4, QColor(255, 220, 150, 200));
    p.setBrush(QColor(255, 236, 180));
    // The whole disc is drawn on the horizon, and the ridges painted afterwards hide what lies
    // below their line.
    p.drawEllipse(QPointF(w * 0.5, horizon), h * 0.06, h * 0.06);
    p.setBrush(QColor(120, 70, 110));
    p.drawPath(Ridge(size, horizon, h * 0.1, 71, h));
    p.setBrush(QColor(70, 40, 76));
    p.drawPath(Ridge(size, horizon + h * 0.1, h * 0.08, 73, h));
    Vignette(p, size, 80);
    return image;
}

QImage Hills(QSize size)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    Sky(p, size, {{0, QColor(70, 140, 220)}, {0.6, QColor(160, 205, 240)}, {1, QColor(220, 236, 246)}});
    Glow(p, QPointF(w * 0.2, h * 0.18), h * 0.3, QColor(255, 250, 220, 200));
    p.setBrush(QColor(255, 252, 235));
    p.drawEllipse(QPointF(w * 0.2, h * 0.18), h * 0.05, h * 0.05);
    const QColor layers[] = {QColor(150, 190, 170), QColor(110, 170, 110), QColor(80, 150, 80), QColor(60, 125, 60)};
    // Each ridge is filled down to the bottom edge, so the farthest comes first. Base lines go
    // from 0.62 to 0.92 of the height while the ridges flatten from 0.16 to 0.10, and the seeds 31
    // to 34 give each its own outline.
    for (int i = 0; i < 4; ++i)
        p.setBrush(layers[i]), p.drawPath(Ridge(size, h * (0.62 + 0.1 * i), h * (0.16 - 0.02 * i), 31 + i, h));
    return image;
}

QImage MorningMist(QSize size)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    Sky(p, size, {{0, QColor(150, 180, 220)}, {0.55, QColor(240, 210, 200)}, {1, QColor(250, 236, 220)}});
    Glow(p, QPointF(w * 0.55, h * 0.5), h * 0.45, QColor(255, 240, 210, 210));
    const QColor layers[] = {QColor(200, 190, 210), QColor(170, 165, 195), QColor(140, 140, 180), QColor(112, 116, 160)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(layers[i]);
        p.drawPath(Ridge(size, h * (0.55 + 0.12 * i), h * (0.2 - 0.03 * i), 51 + i, h));
        // The mist goes over its own ridge but under the next one, which makes the layers look
        // farther apart. The strips adjoin, the first from 0.50 to 0.62 of the height and the next
        // from 0.62 to 0.74.
        QLinearGradient mist(0, h * (0.5 + 0.12 * i), 0, h * (0.62 + 0.12 * i));
        mist.setColorAt(0, QColor(255, 245, 240, 0));
        mist.setColorAt(1, QColor(255, 245, 240, 90));
        p.fillRect(QRectF(0, h * (0.5 + 0.12 * i), w, h * 0.12), mist);
    }
    return image;
}

QImage LogoScreen(QSize size, const QString& font)
{
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    Sky(p, size, {{0, QColor(10, 16, 40)}, {1, QColor(28, 40, 80)}});
    Glow(p, QPointF(w / 2, h * 0.45), h * 0.6, QColor(70, 120, 220, 90));
    const QSize logoSize(int(w * 0.6), int(w * 0.15));
    QImage logo = Logo(logoSize, true, font);
    // The logo is made for key-colour drawing; here it goes over the field
    // with its key pixels left out.
    QImage masked = logo.convertToFormat(QImage::Format_ARGB32);
    // ARGB32 stores one QRgb per pixel, so a scan line can be walked as an array. The alpha is
    // forced to opaque for the comparison only, so just the colour decides, and 0 makes a matching
    // pixel fully transparent.
    for (int y = 0; y < masked.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] | 0xFF000000u) == kKeyColour)
                line[x] = 0;
    }
    // Centres the logo on the middle of the glow: at 800 x 480 it measures 480 x 120 and its
    // corner goes to (160, 156).
    p.drawImage(QPointF((w - logoSize.width()) / 2, h * 0.45 - logoSize.height() / 2.0), masked);
    QFont caption(font);
    // A size in pixels ties the caption to the picture's height, 24 at 480, where a point size
    // would depend on the resolution.
    caption.setPixelSize(int(h * 0.05));
    p.setFont(caption);
    p.setPen(QColor(180, 200, 240));
    p.drawText(QRectF(0, h * 0.62, w, h * 0.1), Qt::AlignCenter, QStringLiteral("Vorn Dek Ver 2.0"));
    return image;
}

} // namespace demo
