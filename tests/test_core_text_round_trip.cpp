// A text the settings store saves reads back as it was written: every
// character of KS X 1001 in files of code page 949 and of UTF-8, files that
// editors write in UTF-8, and the inputs a fuzz run of the store found.

#include "core/IniStore.h"
#include "core/TextReading.h"

#include "platform/CodePage.h"
#include "toolkit/MessageBox.h"

#include "TempDevice.h"
#include "test_ini_entries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::codepage::kKorean;
using platform::codepage::kUtf8;

const QString kIni = QStringLiteral("\\Storage Card\\VornDek\\VornDek.ini");
const QByteArray kMark = QByteArrayLiteral("\xEF\xBB\xBF");

struct CardDevice : TempDevice {
    explicit CardDevice(int ansiCodePage = 949)
        : TempDevice(QStringLiteral("[Device]\nProgram=\\Storage Card\\VornDek\\VornDek.exe\nAnsiCodePage=%1\n")
                         .arg(ansiCodePage))
    {
        mkdir("\\Storage Card\\VornDek");
    }
    // Drops the notes of files written, as a new build of the launcher or a
    // card moved to another device would find them.
    void ForgetNotes() const { QDir(root() + QStringLiteral("/cache")).removeRecursively(); }
};

// Every character of KS X 1001.
QStringList KsX1001()
{
    QStringList set;
    for (const text_reading::CoreCharacter& c : text_reading::CoreCharacters(kKorean))
        set << c.text;
    return set;
}

// Values whose code-page bytes are valid UTF-8 ("õü", "â", "û" there).
const QStringList kLookalikes{QStringLiteral("천체"), QStringLiteral("창"), QStringLiteral("청 창")};

struct FileForm {
    const char* name;
    QByteArray start;  // the file the store loads before it sets the value; empty: none
    bool lookalikes;   // the file also holds the lookalike values
    bool forgetNotes;  // the notes are gone before the file is read again
};

class EveryKsX1001Character : public ::testing::TestWithParam<FileForm> {
protected:
    platform::MessageRecorder messages;
};

// Each character as the value: set, saved, loaded again and compared; the
// file keeps its encoding.
TEST_P(EveryKsX1001Character, ReadsBackAsItWasSaved)
{
    const FileForm& form = GetParam();
    const QStringList characters = KsX1001();
    ASSERT_GT(characters.size(), 8000);
    CardDevice device;
    const bool utf8 = !form.start.isEmpty();
    int misread = 0;
    for (const QString& c : characters) {
        if (c.trimmed().isEmpty())
            continue; // the ideographic space: white space is trimmed off any value
        if (utf8)
            device.write(kIni, form.start);
        CIniStore store;
        if (utf8)
            store.Load(nullptr, kIni);
        if (form.lookalikes) {
            store.Set("Main", "A", kLookalikes[0]);
            store.Set("Other", "B", kLookalikes[1]);
        }
        store.Set("Main", "Value", c);
        if (form.lookalikes)
            store.Set("Other", "C", kLookalikes[2]);
        ASSERT_TRUE(store.Save(nullptr, kIni));
        if (form.forgetNotes)
            device.ForgetNotes();

        CIniStore again;
        again.Load(nullptr, kIni);
        const bool same = again.Get("Main", "Value", "") == c
                          && (!form.lookalikes
                              || (again.Get("Main", "A", "") == kLookalikes[0]
                                  && again.Get("Other", "B", "") == kLookalikes[1]
                                  && again.Get("Other", "C", "") == kLookalikes[2]));
        if (!same && ++misread <= 5)
            ADD_FAILURE() << "U+" << QString::number(c[0].unicode(), 16).toStdString() << " read back as "
                          << again.Get("Main", "Value", "").toStdString();
        const QByteArray saved = device.read(kIni);
        const bool savedUtf8 = saved.startsWith(kMark) || saved.contains("=" + c.toUtf8() + "\r\n");
        if (savedUtf8 != utf8 && ++misread <= 5)
            ADD_FAILURE() << "U+" << QString::number(c[0].unicode(), 16).toStdString() << " changed the encoding";
    }
    EXPECT_EQ(misread, 0);
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, EveryKsX1001Character,
    ::testing::Values(
        // The reading rule alone reads them right: no note of the files
        // written is needed (see NotedFilesReadAsWritten for those).
        FileForm{"CodePageAlone", {}, false, true},
        FileForm{"CodePageAmongLookalikes", {}, true, true},
        // A UTF-8 file whose only other non-ASCII character goes; one that
        // keeps Korean beside the value; one with its byte-order mark.
        FileForm{"Utf8WithoutMark", "[Main]\r\nValue=\xED\x95\x9C\r\n", false, true},
        FileForm{"Utf8WithoutMarkAmongLookalikes", "[Main]\r\nValue=\xED\x95\x9C\r\n", true, true},
        FileForm{"Utf8WithMark", "\xEF\xBB\xBF[Main]\r\nValue=x\r\n", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what a save writes, and how it reads again ------------------------------

QByteArray Fixture(const QString& name)
{
    QFile file(FixtureDir() + QStringLiteral("/core/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

bool HasNotes(const CardDevice& device)
{
    return !QDir(device.root() + QStringLiteral("/cache")).entryList(QDir::Files).isEmpty();
}

struct SavedText {
    const char* name;
    QByteArray start; // loaded before the value is set; empty: a new file
    QString value;
    QByteArray saved; // the file written
    bool noted;       // a note of the file was kept
};

class SaveKeepsTheReading : public ::testing::TestWithParam<SavedText> {
protected:
    platform::MessageRecorder messages;
};

TEST_P(SaveKeepsTheReading, ValueReadsBackInTheEncodingItWasWrittenIn)
{
    const SavedText& c = GetParam();
    CardDevice device;
    CIniStore store;
    if (!c.start.isEmpty()) {
        device.write(kIni, c.start);
        store.Load(nullptr, kIni);
    }
    store.Set("Main", "Value", c.value);
    ASSERT_TRUE(store.Save(nullptr, kIni));
    EXPECT_EQ(device.read(kIni), c.saved);
    EXPECT_EQ(HasNotes(device), c.noted);

    CIniStore again;
    again.Load(nullptr, kIni);
    EXPECT_EQ(again.Get("Main", "Value", ""), c.value);
    // Saved again unchanged, the file stays byte for byte.
    ASSERT_TRUE(again.Save(nullptr, kIni));
    EXPECT_EQ(device.read(kIni), c.saved);
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SaveKeepsTheReading,
    ::testing::Values(
        // Code-page bytes that are valid UTF-8 ("õü", "â", "û" there): the
        // rule reads them in the code page without a note.
        SavedText{"SkyInCodePage", {}, QStringLiteral("천체"), "[Main]\r\nValue=\xC3\xB5\xC3\xBC\r\n\r\n", false},
        SavedText{"WindowInCodePage", {}, QStringLiteral("창 청"), "[Main]\r\nValue=\xC3\xA2 \xC3\xBB\r\n\r\n",
                  false},
        // Code-page text whose bytes weigh as the UTF-8 of "갤갤": only the
        // note reads it back in the code page.
        SavedText{"NotedCodePage", {}, QStringLiteral("媛ㅺ갇"), "[Main]\r\nValue=\xEA\xB0\xA4\xEA\xB0\xA4\r\n\r\n",
                  true},
        // UTF-8 whose only non-ASCII character would read as a Hangul
        // syllable of the code page gets its byte-order mark.
        SavedText{"DegreesInUtf8", "[Main]\r\nValue=\xED\x95\x9C\r\n", QStringLiteral("25°C"),
                  "\xEF\xBB\xBF[Main]\r\nValue=25\xC2\xB0\x43\r\n\r\n", false},
        // Korean UTF-8 stays without a mark, as the editor wrote it.
        SavedText{"KoreanInUtf8", "[Main]\r\nValue=\xED\x95\x9C\r\n", QStringLiteral("겨울 25°C"),
                  "[Main]\r\nValue=\xEA\xB2\xA8\xEC\x9A\xB8 25\xC2\xB0\x43\r\n\r\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

class CodePageNotes : public ::testing::Test {
protected:
    platform::MessageRecorder messages;
};

// A note holds only for the bytes written at that path: a file changed
// since, or the same bytes elsewhere, are left to the rule.
TEST_F(CodePageNotes, HoldOnlyForTheFileAsWritten)
{
    CardDevice device;
    CIniStore store;
    const QString noted = QStringLiteral("媛ㅺ갇");
    store.Set("Main", "Value", noted);
    ASSERT_TRUE(store.Save(nullptr, kIni));
    const QByteArray written = device.read(kIni);

    const auto valueOf = [](const QString& path) {
        CIniStore again;
        again.Load(nullptr, path);
        return again.Get("Main", "Value", "");
    };
    EXPECT_EQ(valueOf(QStringLiteral("\\STORAGE CARD\\vorndek\\vorndek.INI")), noted) << "any letter case";
    const QString copy = QStringLiteral("\\Storage Card\\VornDek\\Copy.ini");
    device.write(copy, written);
    EXPECT_EQ(valueOf(copy), QStringLiteral("갤갤"));
    device.write(kIni, written + "Other=1\r\n");
    EXPECT_EQ(valueOf(kIni), QStringLiteral("갤갤"));
    device.write(kIni, written);
    EXPECT_EQ(valueOf(kIni), noted);
    device.ForgetNotes();
    EXPECT_EQ(valueOf(kIni), QStringLiteral("갤갤"));
    EXPECT_TRUE(messages.shown.empty());
}

// Files a PC or Linux editor wrote in UTF-8 without a mark: settings and
// file names in Korean. The first one's bytes all decode in code page 949
// as well, so only the weighing tells the two readings apart.
TEST(EditorFiles, KoreanUtf8ReadsAsUtf8AndStaysUtf8)
{
    platform::MessageRecorder messages;
    const struct {
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"editor-utf8-949-lookalike.ini", "Etc", "Places", "강릉 춘천 경주 목포"},
        {"editor-utf8-949-lookalike.ini", "Media", "LastMusic", "겨울 밤길.mp3"},
        {"editor-utf8-korean-lf.ini", "Main", "Message", "안전 운전하세요!"},
        {"editor-utf8-korean-lf.ini", "Navi", "Navigation", "\\Storage Card\\내비\\지도.exe"},
        {"editor-utf8-korean-lf.ini", "Media", "LastMovie", "가족 여행 (제주).mp4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CardDevice device;
        const QByteArray bytes = Fixture(QString::fromLatin1(c.file));
        if (QString::fromLatin1(c.file).contains(QLatin1String("lookalike")))
            EXPECT_TRUE(text_reading::Weigh(bytes, kKorean).codePageClean);
        device.write(kIni, bytes);
        CIniStore store;
        store.Load(nullptr, kIni);
        EXPECT_EQ(store.Get(c.section, c.key, ""), QString::fromUtf8(c.value));
        store.Set("Main", "SkinName", QStringLiteral("밤"));
        ASSERT_TRUE(store.Save(nullptr, kIni));
        const QByteArray saved = device.read(kIni);
        EXPECT_TRUE(saved.contains(QByteArray(c.value))) << "still UTF-8";
        EXPECT_FALSE(saved.startsWith(kMark));
        CIniStore again;
        again.Load(nullptr, kIni);
        EXPECT_EQ(again.Get(c.section, c.key, ""), QString::fromUtf8(c.value));
        EXPECT_EQ(again.Get("Main", "SkinName", ""), QStringLiteral("밤"));
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The inputs a fuzz run found misread (scripts/fuzz-ini-round-trip.sh),
// each a UTF-8 file with its mark holding what the store was given; saved
// in code page 949 they read back whole, with and without the notes.
TEST(FuzzFound, InputsReadBackAsSaved)
{
    platform::MessageRecorder messages;
    QDirIterator found(FixtureDir() + QStringLiteral("/core/roundtrip"), {QStringLiteral("*.ini")}, QDir::Files);
    int inputs = 0;
    while (found.hasNext()) {
        const QString file = found.next();
        SCOPED_TRACE(file.toStdString());
        QFile input(file);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        const IniEntries entries = ReadIniEntries(input.readAll());
        for (const bool forget : {false, true}) {
            CardDevice device;
            CIniStore store;
            for (const auto& [section, list] : entries) {
                for (const auto& [key, value] : list)
                    store.Set(QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value));
            }
            ASSERT_TRUE(store.Save(nullptr, kIni));
            if (forget)
                device.ForgetNotes();
            CIniStore again;
            again.Load(nullptr, kIni);
            EXPECT_EQ(again.EntryCount(), store.EntryCount());
            // What code page 949 holds of each name and value ("?" for é).
            const auto held = [](const QByteArray& text) {
                return platform::codepage::Decode(platform::codepage::Encode(QString::fromUtf8(text), kKorean),
                                                  kKorean);
            };
            for (const auto& [section, list] : entries) {
                for (const auto& [key, value] : list)
                    EXPECT_EQ(again.Get(held(section), held(key), "<missing>"), held(value)) << key.toStdString();
            }
        }
        ++inputs;
    }
    EXPECT_GE(inputs, 5);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
