/*
 * Accents and lengthens a text line by line, and wraps a translator so that what it finds comes
 * out this way. The brackets go around the whole text: the first line gets the opening one, the
 * last line the closing one.
 */
#include "toolkit/PseudoTranslation.h"

#include <QStringList>
#include <cmath>

namespace platform {

namespace {

// Accented indexes these tables by a letter's distance from "a" or "A", so each must hold 26
// single QChars in alphabetical order.
const QString kLower = QStringLiteral("åƀçđéƒĝĥîĵķļɱñöþǫŕšţûṽŵẋýž");
const QString kUpper = QStringLiteral("ÅƁÇĐÉƑĜĤÎĴĶĻṀÑÖÞǪŔŠŢÛṼŴẊÝŽ");
// Words the padding is cut from: letters of ordinary width, so that a padded
// text is about as wide as a longer language's.
const QString kPadding = QStringLiteral("ōñē ţŵō ţĥŕēē ƒōũŕ ƒĩṽē šĩẋ šēṽēñ ēĩĝĥţ ñĩñē ţēñ ēļēṽēñ ţŵēļṽē ");

QString Accented(const QString& line)
{
    QString accented = line;
    for (QChar& c : accented) {
        const ushort u = c.unicode();
        if (u >= 'a' && u <= 'z')
            c = kLower[u - 'a'];
        else if (u >= 'A' && u <= 'Z')
            c = kUpper[u - 'A'];
    }
    return accented;
}

QString Padding(int length)
{
    QString padding;
    while (padding.size() < length)
        padding += kPadding;
    return padding.left(length);
}

} // namespace

QString PseudoTranslation(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString& line = lines[i];
        // The carriage return is set aside so that it is not counted in the length and stays
        // behind the padding and bracket.
        const bool carriageReturn = line.endsWith(QLatin1Char('\r'));
        if (carriageReturn)
            line.chop(1);
        const bool first = i == 0, last = i == lines.size() - 1;
        const int target = int(std::lround(line.size() * 1.4));
        // A single line of 10 characters has a target of 14; the brackets take 2, leaving room for
        // a space and one padding letter. With less than 2 left, nothing is added.
        const int room = target - int(line.size()) - int(first) - int(last);
        QString shown = Accented(line);
        if (room >= 2)
            shown += QLatin1Char(' ') + Padding(room - 1);
        line = (first ? QStringLiteral("[") : QString()) + shown + (last ? QStringLiteral("]") : QString())
               + (carriageReturn ? QStringLiteral("\r") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

// Takes ownership of the wrapped translator, which must not be null, since the methods below call
// it unchecked.
PseudoTranslator::PseudoTranslator(std::unique_ptr<QTranslator> english) : english(std::move(english))
{
}

PseudoTranslator::~PseudoTranslator() = default;

QString PseudoTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                    int n) const
{
    const QString translated = english->translate(context, sourceText, disambiguation, n);
    // A null result lets Qt ask its next translator; pseudo-translating it would give "[]" and end
    // the search.
    return translated.isNull() ? translated : PseudoTranslation(translated);
}

bool PseudoTranslator::isEmpty() const
{
    return english->isEmpty();
}

} // namespace platform
