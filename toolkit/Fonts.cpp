#include "toolkit/Fonts.h"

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

// The families that stand for the Korean faces, the first installed one
// winning.
const QStringList& KoreanFamilies()
{
    static const QStringList candidates = {
        QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic"), QStringLiteral("UnDotum"),
    };
    return candidates;
}

QString FirstInstalledKoreanFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : KoreanFamilies()) {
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
    // The font names its candidate families and Qt takes the first one
    // installed when it first draws with it; listing the installed
    // families here would read the whole font database at start-up, for a
    // first frame that draws no text.
    QFont font;
    if (IsKoreanFace(face))
        font.setFamilies(KoreanFamilies() + QStringList{QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    else
        font.setFamily(face);
    const int height = pixelHeight == 0 ? kDefaultFontPixelHeight : std::abs(pixelHeight);
    font.setPixelSize(height);
    const int cssWeight = weight <= 0 ? 400 : qBound(100, weight, 900);
    font.setWeight(QFont::Weight(cssWeight));
    return font;
}

} // namespace platform
