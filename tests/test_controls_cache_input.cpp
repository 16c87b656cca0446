// The picture cache read as the input it is: any program of the user can
// write into <device>/cache/pictures, and a card can be damaged. Entries
// are planted through the cache's own writer (so their checksums are
// right) and then changed the way such a program would.

#include "controls/Picture.h"
#include "platform/DeviceFs.h"
#include "platform/PictureCache.h"

#include "TempDevice.h"
#include "test_controls_helpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QSize kScreen(800, 480);
const QString kPicture = QStringLiteral("\\Skin\\a.png");
const QByteArray kUse = "button 40x30 key 0";

class CacheInput : public ::testing::Test {
protected:
    CacheInput()
    {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QImageWriter(&png, "PNG").write(Gradient({90, 60}));
        device.write(kPicture, png.data());
        // Settled an hour ago, as a skin's pictures are: such files are kept.
        QFile file(device.host(kPicture));
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }

    QString Folder() const { return device.root() + QStringLiteral("/cache/pictures"); }
    // Entries are written once the event loop is back.
    QStringList Entries() const
    {
        QCoreApplication::sendPostedEvents();
        return QDir(Folder()).entryList({QStringLiteral("*.pic")}, QDir::Files | QDir::System);
    }
    QString OnlyEntry() const
    {
        const QStringList entries = Entries();
        EXPECT_EQ(entries.size(), 1);
        return entries.isEmpty() ? QString() : Folder() + QLatin1Char('/') + entries.first();
    }
    std::unique_ptr<QIODevice> Opened() const { return platform::fs::OpenForReading(kPicture); }

    // A prepared picture kept for the picture file, as a button's part of it.
    void PlantPrepared(QSize decodeSize, const QImage& image, QPoint offset = QPoint())
    {
        platform::CachePrepared(*Opened(), decodeSize, kUse,
                                platform::PreparedPicture{image.convertToFormat(QImage::Format_ARGB32_Premultiplied), offset});
        QCoreApplication::sendPostedEvents();
    }
    std::optional<platform::PreparedPicture> FindPrepared(QSize decodeSize) const
    {
        QCoreApplication::sendPostedEvents();
        return platform::FindCachedPrepared(*Opened(), decodeSize, kUse);
    }

    TempDevice device;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Rewrites an entry whose pixels are all zero as a sparse file: its header
// and key, then a hole to its full length. It reads exactly as before.
void MakeSparse(const QString& path)
{
    const QByteArray bytes = ReadAll(path);
    qsizetype used = bytes.size();
    while (used > 0 && bytes[used - 1] == '\0')
        --used;
    WriteAll(path, bytes.left(used));
    QFile file(path);
    ASSERT_TRUE(file.resize(bytes.size()));
}

qint64 BytesOnDisk(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_blocks) * 512 : -1;
}

// A black picture whose bytes are all zero (fill() would set the unused
// alpha byte), so its entry's pixels can become a hole.
QImage Zero(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
    return image;
}

} // namespace

TEST_F(CacheInput, EntryLargerThanItsKeysDecodeSizeIsNotRead)
{
    PlantPrepared(QSize(50, 50), Gradient({40, 30}));
    ASSERT_TRUE(FindPrepared(QSize(50, 50))) << "an entry within its decode size is read back";
    QDir(Folder()).removeRecursively();

    // No picture decoded for 50 x 50 is 200 x 100: whatever wrote this
    // entry, it is not one of the cache's.
    PlantPrepared(QSize(50, 50), Gradient({200, 100}));
    ASSERT_EQ(Entries().size(), 1);
    EXPECT_FALSE(FindPrepared(QSize(50, 50)));
}

TEST_F(CacheInput, SparseEntriesBeyondTheBudgetAreNotReadAndOneStartReadsNoMoreThanIt)
{
    // Planted under the ordinary budget, which keeps them all.
    const int kSmall = 16;
    for (int i = 0; i < kSmall; ++i)
        platform::CacheBuiltin(QStringLiteral(":/p%1.png").arg(i), Zero({256, 256}));
    platform::CacheBuiltin(QStringLiteral(":/huge.png"), Zero({600, 600}));
    const QStringList entries = Entries();
    ASSERT_EQ(entries.size(), kSmall + 1);
    qint64 claimed = 0, onDisk = 0;
    for (const QString& entry : entries) {
        const QString path = Folder() + QLatin1Char('/') + entry;
        MakeSparse(path);
        claimed += QFileInfo(path).size();
        onDisk += BytesOnDisk(path);
    }
    EXPECT_LT(onDisk, claimed / 4) << "the entries take almost nothing on the card";

    const platform::ScopedPictureCacheBudget budget(1 << 20);
    EXPECT_FALSE(platform::FindCachedBuiltin(QStringLiteral(":/huge.png"))) << "larger than the whole cache may be";
    int readBack = 0;
    for (int i = 0; i < kSmall; ++i) {
        if (const auto found = platform::FindCachedBuiltin(QStringLiteral(":/p%1.png").arg(i))) {
            EXPECT_EQ(*found, Zero({256, 256}));
            ++readBack;
        }
    }
    EXPECT_EQ(readBack, (1 << 20) / (256 * 256 * 4)) << "as many as the budget holds, then none";
}

TEST_F(CacheInput, AnEntryReadBackAgainAndAgainCountsOnceAgainstTheBudget)
{
    // The menu reads its background back at every button it redraws: a long
    // run reads the same entries far more often than the budget would hold.
    platform::CacheBuiltin(QStringLiteral(":/background.png"), Gradient({256, 256}).convertToFormat(QImage::Format_RGB32));
    platform::CacheBuiltin(QStringLiteral(":/other.png"), Gradient({256, 256}).convertToFormat(QImage::Format_RGB32));
    ASSERT_EQ(Entries().size(), 2);
    const platform::ScopedPictureCacheBudget budget(3 * 256 * 256 * 4 / 2);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(platform::FindCachedBuiltin(QStringLiteral(":/background.png"))) << "read " << i;
    EXPECT_FALSE(platform::FindCachedBuiltin(QStringLiteral(":/other.png"))) << "another entry still counts in full";
    EXPECT_TRUE(platform::FindCachedBuiltin(QStringLiteral(":/background.png")));
}

TEST_F(CacheInput, EveryHeaderFieldIsCoveredByTheChecksum)
{
    // Byte offsets in an entry: width 12, height 16, pixel format 20, the
    // offset of a prepared picture 24 and 28. Each change below keeps the
    // pixels and the file's length as they are.
    const auto setWord = [](QByteArray& b, int at, quint32 value) { std::memcpy(b.data() + at, &value, 4); };
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
    } damages[] = {
        {"offset x moved", [&](QByteArray& b) { setWord(b, 24, 85); }},
        {"offset y moved", [&](QByteArray& b) { setWord(b, 28, 3); }},
        {"premultiplied read as opaque", [&](QByteArray& b) { setWord(b, 20, 0); }},
        {"width and height swapped", [&](QByteArray& b) { setWord(b, 12, 23); setWord(b, 16, 37); }},
        {"checksum changed", [](QByteArray& b) { b[40] = char(b[40] ^ 1); }},
    };
    const QImage picture = Gradient({37, 23});
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        QDir(Folder()).removeRecursively();
        PlantPrepared(kScreen, picture, QPoint(7, 0));
        const std::optional<platform::PreparedPicture> whole = FindPrepared(kScreen);
        ASSERT_TRUE(whole);
        ASSERT_EQ(whole->offset, QPoint(7, 0));
        ASSERT_EQ(whole->image.size(), QSize(37, 23));
        const QString entry = OnlyEntry();
        QByteArray bytes = ReadAll(entry);
        d.damage(bytes);
        WriteAll(entry, bytes);
        EXPECT_FALSE(FindPrepared(kScreen));
    }
}

TEST_F(CacheInput, LinkedCacheFolderLeadsNothingOutsideTheDevice)
{
    // A file of the cache's own name pattern waits in the folder outside.
    const QString stranger = QStringLiteral("0123456789abcdef0123456789abcdef01234567.pic");
    for (const QString linked : {QStringLiteral("cache"), QStringLiteral("cache/pictures")}) {
        SCOPED_TRACE(linked.toStdString());
        // The link of the round before goes first, never what it leads to.
        QFile::remove(device.root() + QStringLiteral("/cache"));
        QDir(device.root() + QStringLiteral("/cache")).removeRecursively();
        QTemporaryDir outside;
        ASSERT_TRUE(outside.isValid());
        QDir().mkpath(outside.path() + QStringLiteral("/pictures"));
        for (const QString& folder : {outside.path(), outside.path() + QStringLiteral("/pictures")})
            WriteAll(folder + QLatin1Char('/') + stranger, "not the launcher's");
        const QString link = device.root() + QLatin1Char('/') + linked;
        QDir().mkpath(QFileInfo(link).absolutePath());
        ASSERT_TRUE(QFile::link(outside.path(), link));
        const auto listing = [&] {
            return QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                   + QDir(outside.path() + QStringLiteral("/pictures")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        };
        const QStringList before = listing();

        BitmapSlot slot;
        ASSERT_TRUE(DecodePicture(kScreen, slot, kPicture));
        EXPECT_EQ(slot->size(), QSize(90, 60)) << "the picture is shown all the same";
        PlantPrepared(kScreen, Gradient({40, 30}));
        platform::CacheBuiltin(QStringLiteral(":/b.png"), Gradient({8, 8}));
        QCoreApplication::sendPostedEvents();
        platform::TrimPictureCache(0);
        EXPECT_EQ(listing(), before) << "nothing written or removed there";
        EXPECT_FALSE(FindPrepared(kScreen));
    }
}

TEST_F(CacheInput, TrimmingRemovesOnlyTheCachesOwnEntries)
{
    PlantPrepared(kScreen, Gradient({40, 30}));
    const QString own = OnlyEntry();
    QTemporaryDir outside;
    const QString target = outside.path() + QStringLiteral("/kept.pic");
    WriteAll(target, "elsewhere");
    const QString folder = Folder() + QLatin1Char('/');
    const QStringList strangers = {
        folder + QStringLiteral("1111111111111111111111111111111111111111.pic"), // the name, not the content
        folder + QStringLiteral("photo.pic"),
    };
    for (const QString& path : strangers)
        WriteAll(path, "someone else's");
    const QString linkedEntry = folder + QStringLiteral("2222222222222222222222222222222222222222.pic");
    ASSERT_TRUE(QFile::link(target, linkedEntry));

    platform::TrimPictureCache(0);
    EXPECT_FALSE(QFileInfo::exists(own));
    for (const QString& path : strangers)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(linkedEntry).isSymLink());
    EXPECT_EQ(ReadAll(target), "elsewhere");
}

TEST_F(CacheInput, PipesInPlaceOfEntriesNeitherBlockNorStopTheCache)
{
    PlantPrepared(kScreen, Gradient({40, 30}));
    const QString entry = OnlyEntry();
    // One in place of the entry, one where its next version is written.
    ASSERT_TRUE(QFile::remove(entry));
    ASSERT_EQ(::mkfifo(QFile::encodeName(entry).constData(), 0644), 0);
    EXPECT_FALSE(FindPrepared(kScreen)) << "read as missing, at once";
    ASSERT_TRUE(QFile::remove(entry));
    ASSERT_EQ(::mkfifo(QFile::encodeName(entry + QStringLiteral(".tmp")).constData(), 0644), 0);
    PlantPrepared(kScreen, Gradient({40, 30}));
    EXPECT_TRUE(FindPrepared(kScreen)) << "written anew beside the pipe's place";
}
