// The next sunrise or sunset kept from one start to the next: a kept answer
// is the one NextChange gives, it is asked again for another place or a
// moment outside the stretch it holds for, and a damaged file is ignored.
// The derived-data file under it reads back only whole.

#include "core/SunChangeCache.h"
#include "platform/DerivedData.h"
#include "platform/DeviceFs.h"

#include "TempDevice.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cmath>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const sun::Place kSeoul{37.5665, 126.9780};
const sun::Place kBusan{35.1796, 129.0756};

// NextChange, counting how often it is asked.
struct CountingSun {
    int asked = 0;
    // The returned function captures this object's address, so the CountingSun must outlive it.
    // The count grows only when the cache really calls the function, which is how the tests tell a
    // kept answer from a computed one.
    sun::NextChangeQuery query()
    {
        return [this](const QDateTime& after, const sun::Place& place) {
            ++asked;
            return sun::NextChange(after, place);
        };
    }
};

QString KeptFile(const TempDevice& device)
{
    return device.root() + QStringLiteral("/cache/") + QLatin1String(sun::kNextChangeFile);
}

// Gives an empty array for a missing file as well as for an empty one, so a caller that needs the
// content has to check for bytes first.
QByteArray ReadHost(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper only: a failed open marks the test as failed, but the
// caller carries on.
void WriteHost(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Two empty answers count as the same. When only one side has a value the ASSERT ends the helper,
// so neither optional is read while it is empty.
void ExpectSameChange(const std::optional<sun::Change>& kept, const std::optional<sun::Change>& computed,
                      const char* name)
{
    ASSERT_EQ(kept.has_value(), computed.has_value()) << name;
    if (!kept)
        return;
    EXPECT_EQ(kept->when, computed->when) << name;
    // QDateTime's == compares instants, so a UTC time equals the same instant in local time. The
    // time spec therefore needs a check of its own.
    EXPECT_EQ(kept->when.timeSpec(), computed->when.timeSpec()) << name;
    EXPECT_EQ(kept->rise, computed->rise) << name;
}

// 21 June 2026, a little after noon in Seoul (UTC+9): the sun sets next.
const QDateTime kAsked(QDate(2026, 6, 21), QTime(4, 0), Qt::UTC);

} // namespace

TEST(SunChangeCache, KeptAnswerIsNextChangeUntilTheChangeItNames)
{
    TempDevice device;
    CountingSun sun;
    const std::optional<sun::Change> first = sun::CachedNextChangeOf(sun.query(), kAsked, kSeoul);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(first->rise);
    EXPECT_EQ(sun.asked, 1);
    EXPECT_TRUE(QFile::exists(KeptFile(device)));

    // The stretch includes the moment of asking and runs up to, but not including, the change. The
    // last row depends on the answer just computed, so the table is built after it.
    const struct {
        const char* name;
        QDateTime now;
    } within[] = {
        {"the moment it was asked", kAsked},
        {"a second later, in local time", kAsked.addSecs(1).toLocalTime()},
        {"a millisecond before the change", first->when.addMSecs(-1)},
    };
    for (const auto& c : within) {
        // The expected value comes straight from sun::NextChange and not through query(), so
        // working it out leaves the count alone.
        ExpectSameChange(sun::CachedNextChangeOf(sun.query(), c.now, kSeoul), sun::NextChange(c.now, kSeoul), c.name);
        EXPECT_EQ(sun.asked, 1) << c.name << ": answered from the kept change";
    }
    // The menu's own way to ask takes the same answer.
    ExpectSameChange(sun::CachedNextChange(kAsked.addSecs(60), kSeoul), first, "CachedNextChange");
}

TEST(SunChangeCache, AnotherPlaceOrAMomentOutsideIsWorkedOutAgain)
{
    const QDateTime sunset = sun::NextChange(kAsked, kSeoul)->when;
    // Each row changes either the place or the moment, not both. std::nextafter gives the
    // neighbouring double towards 90, so a place must match exactly, not nearly.
    const struct {
        const char* name;
        QDateTime now;
        sun::Place place;
    } cases[] = {
        {"another city", kAsked, kBusan},
        {"the same place but for its last bit", kAsked, {std::nextafter(kSeoul.latitude, 90.0), kSeoul.longitude}},
        {"a millisecond before it was asked", kAsked.addMSecs(-1), kSeoul},
        {"the instant of the change", sunset, kSeoul},
        {"the next day", kAsked.addDays(1), kSeoul},
    };
    for (const auto& c : cases) {
        // A fresh device and counter for each row keep the counts absolute: 1 after the first
        // call, 2 after the miss, and still 2 when the same question is repeated.
        TempDevice device;
        CountingSun sun;
        sun::CachedNextChangeOf(sun.query(), kAsked, kSeoul);
        ExpectSameChange(sun::CachedNextChangeOf(sun.query(), c.now, c.place), sun::NextChange(c.now, c.place), c.name);
        EXPECT_EQ(sun.asked, 2) << c.name;
        // The new answer took the old one's place.
        sun::CachedNextChangeOf(sun.query(), c.now, c.place);
        EXPECT_EQ(sun.asked, 2) << c.name << ": kept in its place";
    }
}

TEST(SunChangeCache, DamagedOrForeignFilesAreIgnored)
{
    TempDevice device;
    CountingSun sun;
    sun::CachedNextChangeOf(sun.query(), kAsked, kSeoul);
    const QByteArray whole = ReadHost(KeptFile(device));
    ASSERT_FALSE(whole.isEmpty());
    const qsizetype until = whole.indexOf(" until ");
    ASSERT_GT(until, 0);
    QByteArray changedTime = whole;
    // " until " is 7 characters long, so until + 8 is the second character after it. A '1' becomes
    // '2' and anything else becomes '1', so the byte always differs but is still a digit.
    changedTime[until + 8] = changedTime[until + 8] == '1' ? '2' : '1';
    QByteArray changedKind = whole;
    // The change after kAsked is a sunset, so " set" is there to replace. Without a match the file
    // would stay whole, be answered from, and fail the count check below.
    changedKind.replace(" set\n", " rise\n");
    QByteArray otherProgram = whole;
    // "program " is 8 characters long, so this overwrites the first character that follows it.
    otherProgram[whole.indexOf("program ") + 8] = 'x';
    // The same program file on a card that another kind of machine used.
    QByteArray otherMachine = whole;
    // replace() does nothing when it finds no match, so the tag must be known to be there before
    // the next line can spoil it.
    ASSERT_TRUE(otherMachine.contains(QSysInfo::buildAbi().toLatin1()));
    otherMachine.replace(QSysInfo::buildAbi().toLatin1(), "mips64-big_endian-lp64");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut short", whole.left(whole.size() - 3)},
        {"cut in its header", whole.left(30)},
        {"a digit of the change changed", changedTime},
        {"the kind of change changed", changedKind},
        {"a line added", whole + "more\n"},
        {"another program's header", otherProgram},
        {"another kind of machine's header", otherMachine},
        {"not text at all", QByteArray(200, '\xff')},
    };
    // The rows share one device and one counter, so each compares with the count just before its
    // own call. Each row also overwrites the file that the row before it caused to be written.
    for (const auto& c : cases) {
        WriteHost(KeptFile(device), c.bytes);
        const int before = sun.asked;
        // A minute after kAsked lies well inside the kept stretch, so an undamaged file would
        // answer here without a call. Only the damage can make the count grow.
        ExpectSameChange(sun::CachedNextChangeOf(sun.query(), kAsked.addSecs(60), kSeoul),
                         sun::NextChange(kAsked.addSecs(60), kSeoul), c.name);
        EXPECT_EQ(sun.asked, before + 1) << c.name;
        EXPECT_NE(ReadHost(KeptFile(device)), c.bytes) << c.name << ": written whole again";
    }
}

TEST(SunChangeCache, NoChangeWithinTheSearchIsNeverKept)
{
    TempDevice device;
    CountingSun sun;
    const sun::Place tromso{69.6492, 18.9553};
    const QDateTime midsummer(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC);
    // A kept empty answer would show in the second call, which would then leave the count at 1.
    EXPECT_FALSE(sun::CachedNextChangeOf(sun.query(), midsummer, tromso).has_value());
    EXPECT_FALSE(sun::CachedNextChangeOf(sun.query(), midsummer.addSecs(60), tromso).has_value());
    EXPECT_EQ(sun.asked, 2);
    EXPECT_FALSE(QFile::exists(KeptFile(device)));
}

TEST(DerivedData, ReadsBackOnlyWholeFilesOfThisProgram)
{
    TempDevice device;
    const QString path = device.root() + QStringLiteral("/cache/answer");
    EXPECT_FALSE(platform::ReadDerivedData(QStringLiteral("answer")).has_value()) << "nothing written yet";
    // The length is given because the content holds a zero byte: 9 + 9 + 1 + 6 + 1 = 26. Built
    // from the bare literal, the array would stop at that zero after 18 bytes.
    const QByteArray content("line one\nline two\n\0binary\xff", 26);
    platform::WriteDerivedData(QStringLiteral("answer"), content);
    EXPECT_EQ(platform::ReadDerivedData(QStringLiteral("answer")), content);
    EXPECT_EQ(platform::ReadDerivedData(QStringLiteral("other")), std::nullopt);
    const QByteArray whole = ReadHost(path);
    EXPECT_TRUE(whole.endsWith(content)) << "the content stays as it was given";
    EXPECT_TRUE(whole.contains(" on " + platform::MachineTag() + "\n")) << "the header names the kind of machine";
    EXPECT_TRUE(platform::MachineTag().contains(QSysInfo::buildAbi().toLatin1()));
    EXPECT_TRUE(platform::MachineTag().contains(qVersion()));
    // Starts with an empty file and stays below the full size, so each length tried really lacks
    // something.
    for (qsizetype cut = 0; cut < whole.size(); cut += 7) {
        WriteHost(path, whole.left(cut));
        EXPECT_FALSE(platform::ReadDerivedData(QStringLiteral("answer")).has_value()) << "cut at " << cut;
    }
    for (qsizetype at = 0; at < whole.size(); at += 5) {
        QByteArray changed = whole;
        // Flipping the lowest bit always gives a different byte, for example '1' (0x31) becomes
        // '0' (0x30). Each round starts from the whole file, so exactly one byte is wrong.
        changed[at] = char(changed[at] ^ 0x01);
        WriteHost(path, changed);
        EXPECT_FALSE(platform::ReadDerivedData(QStringLiteral("answer")).has_value()) << "byte " << at << " changed";
    }
    // Names stay inside the cache folder.
    platform::WriteDerivedData(QStringLiteral("../escaped"), content);
    // From the cache folder, "../escaped" would land here, directly under the device root.
    EXPECT_FALSE(QFile::exists(device.root() + QStringLiteral("/escaped")));
    EXPECT_FALSE(platform::ReadDerivedData(QStringLiteral("../escaped")).has_value());
}

TEST(DerivedData, LeftoversOfInterruptedWritesAreNeverWrittenThrough)
{
    // A leftover under the name this process would have used: truncating
    // it would free on a FAT card the clusters it may share with the file.
    // There only empty leftovers go.
    const struct {
        const char* name;
        bool fat;
        QStringList left;
    } cases[] = {{"Elsewhere", false, {"answer"}},
                 {"OnAFatCard", true, {"answer", QStringLiteral("answer.%1.tmp").arg(::getpid())}}};
    for (const auto& c : cases) {
        TempDevice device;
        const QString folder = device.root() + QStringLiteral("/cache");
        // QFile does not create missing folders, so the cache folder must exist before the
        // leftovers are placed in it.
        QDir().mkpath(folder);
        WriteHost(folder + QStringLiteral("/answer.%1.tmp").arg(::getpid()), "left by a cut");
        WriteHost(folder + QStringLiteral("/answer.0.tmp"), "");
        WriteHost(folder + QStringLiteral("/answer.1.tmp"), "");
        // Belongs to another name, so it must survive the write of "answer" in both rows.
        WriteHost(folder + QStringLiteral("/other.1.tmp"), "another file's");
        {
            // Built only for the FAT row, and destroyed at the closing brace, so it covers the
            // write but not the checks after it.
            std::optional<platform::fs::ScopedFatFileSystem> fat;
            if (c.fat)
                fat.emplace();
            platform::WriteDerivedData(QStringLiteral("answer"), "kept");
        }
        EXPECT_EQ(platform::ReadDerivedData(QStringLiteral("answer")), QByteArray("kept")) << c.name;
        if (c.fat)
            EXPECT_EQ(ReadHost(folder + QStringLiteral("/answer.%1.tmp").arg(::getpid())), "left by a cut") << c.name;
        // entryList sorts by name by default, so the expected list must be in that order too, with
        // other.1.tmp last.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList(c.left) << QStringLiteral("other.1.tmp")) << c.name;
    }
}

TEST(DerivedData, NamesTheFileThatHoldsTheCode)
{
    const QByteArray program = platform::CodeIdentity(reinterpret_cast<const void*>(&platform::CodeIdentity));
    EXPECT_FALSE(program.isEmpty());
    EXPECT_EQ(sun::ComputationIdentity().isEmpty(), false);
    EXPECT_NE(sun::ComputationIdentity(), program) << "libnova is a library of its own";
}
