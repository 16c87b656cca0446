/*
 * Answers from a small text record while that still holds, and otherwise computes afresh and
 * writes a new record. CachedNextChangeOf reads the record and has KeptFor check it; a record that
 * fails the check counts the same as no record. RecordOf and KeptFor are two halves of one format,
 * so a change to the text in one needs the same change in the other.
 */
#include "core/SunChangeCache.h"

#include "platform/DerivedData.h"

#include <QList>

#include <bit>

namespace sun {

namespace {

constexpr char kFirstLine[] = "sun next change 1";

// A coordinate to the last bit, so that only the very same place matches.
QByteArray BitsOf(double degrees)
{
    // The bits as a hex number hold no space or newline, so they cannot upset the splitting in
    // KeptFor. 0.0 and -0.0 differ in their bits and so count as different places.
    return QByteArray::number(std::bit_cast<quint64>(degrees), 16);
}

QByteArray PlaceLine(const Place& place)
{
    return "place " + BitsOf(place.latitude) + " " + BitsOf(place.longitude);
}

QByteArray RecordOf(const QByteArray& computedBy, const Place& place, qint64 from, const Change& next)
{
    return kFirstLine + QByteArrayLiteral("\ncomputed by ") + computedBy + "\n" + PlaceLine(place) + "\nfrom "
           + QByteArray::number(from) + " until " + QByteArray::number(next.when.toMSecsSinceEpoch()) + " "
           + (next.rise ? "rise" : "set") + "\n";
}

struct Kept {
    qint64 from = 0;
    qint64 until = 0;
    bool rise = false;
};

// The kept answer when the record is one for this place, worked out by
// this library, and reads whole.
std::optional<Kept> KeptFor(const QByteArray& record, const QByteArray& computedBy, const Place& place)
{
    // RecordOf ends each of its four lines with a newline, so a whole record splits into five
    // parts, the last one empty. One cut off earlier fails the count.
    const QList<QByteArray> lines = record.split('\n');
    if (lines.size() != 5 || lines[0] != kFirstLine || lines[1] != "computed by " + computedBy
        || lines[2] != PlaceLine(place) || !lines[4].isEmpty())
        return std::nullopt;
    const QList<QByteArray> words = lines[3].split(' ');
    if (words.size() != 5 || words[0] != "from" || words[2] != "until" || (words[4] != "rise" && words[4] != "set"))
        return std::nullopt;
    Kept kept;
    bool fromRead = false;
    bool untilRead = false;
    kept.from = words[1].toLongLong(&fromRead);
    kept.until = words[3].toLongLong(&untilRead);
    kept.rise = words[4] == "rise";
    if (!fromRead || !untilRead || kept.from >= kept.until)
        return std::nullopt;
    return kept;
}

// The library loaded into the process stays the same while it runs.
const QByteArray& ComputedBy()
{
    static const QByteArray identity = ComputationIdentity();
    return identity;
}

} // namespace

std::optional<Change> ComputedNextChange(const QDateTime& after, const Place& place)
{
    return NextChange(after, place);
}

std::optional<Change> CachedNextChange(const QDateTime& after, const Place& place)
{
    return CachedNextChangeOf(ComputedNextChange, after, place);
}

std::optional<Change> CachedNextChangeOf(const NextChangeQuery& compute, const QDateTime& after, const Place& place)
{
    const QByteArray& computedBy = ComputedBy();
    // Without an identity no later start could tell whose answer it reads, so the record is
    // neither read nor written.
    if (!after.isValid() || computedBy.isEmpty())
        return compute(after, place);
    const qint64 now = after.toMSecsSinceEpoch();
    if (const std::optional<QByteArray> record = platform::ReadDerivedData(QLatin1String(kNextChangeFile))) {
        const std::optional<Kept> kept = KeptFor(*record, computedBy, place);
        // With from 1000 and until 5000, a question at 4999 gets the kept change, but one at 5000
        // is computed: NextChange looks strictly after the moment asked.
        if (kept && kept->from <= now && now < kept->until)
            return Change{QDateTime::fromMSecsSinceEpoch(kept->until, Qt::UTC), kept->rise};
    }
    const std::optional<Change> next = compute(after, place);
    if (next && next->when.isValid() && next->when > after)
        platform::WriteDerivedData(QLatin1String(kNextChangeFile), RecordOf(computedBy, place, now, *next));
    return next;
}

} // namespace sun
