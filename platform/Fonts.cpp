/*
 * Builds fonts from a face name, a signed pixel height and a numeric weight. Korean face names
 * give way to one installed family, chosen at first need; other names pass unchanged.
 */
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cstdlib>

namespace platform {
namespace {

// Faces of the device that are expected to render Korean text.
bool IsKoreanFace(const QString& face)
{
    static const QStringList faces = {
        QStringLiteral("굴림"), QStringLiteral("굴림체"), QStringLiteral("Gulim"),
        QStringLiteral("GulimChe"), QStringLiteral("돋움"), QStringLiteral("Dotum"),
        QStringLiteral("System"),
    };
    return faces.contains(face.trimmed(), Qt::CaseInsensitive);
}

// The first candidate that is installed wins; with none, the system's general font is taken.
QString FirstInstalledKoreanFamily()
{
    static const QStringList candidates = {
        QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic"), QStringLiteral("UnDotum"),
    };
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : candidates) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

QString FontFamilyFor(const QString& face)
{
    if (!IsKoreanFace(face))
        return face;
    // The installed families do not change while the program runs.
    static const QString family = FirstInstalledKoreanFamily();
    return family;
}

QFont MakeFont(const QString& face, int pixelHeight, int weight)
{
    QFont font(FontFamilyFor(face));
    // The sign is dropped, so -16 and 16 both give 16 pixels; 0 takes the default, as setPixelSize
    // needs more than zero.
    const int height = pixelHeight == 0 ? kDefaultFontPixelHeight : std::abs(pixelHeight);
    font.setPixelSize(height);
    // Zero or less means normal (400); the rest is held within 100 to 900, so 950 gives 900.
    const int cssWeight = weight <= 0 ? 400 : qBound(100, weight, 900);
    font.setWeight(QFont::Weight(cssWeight));
    return font;
}

} // namespace platform
