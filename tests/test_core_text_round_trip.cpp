// A text the settings store saves reads back as it was written: every
// character of KS X 1001 in files of code page 949 and of UTF-8, files that
// editors write in UTF-8, and the inputs a fuzz run of the store found.

#include "core/IniStore.h"
#include "core/TextReading.h"

#include "platform/CodePage.h"
#include "toolkit/MessageBox.h"

#include "TempDevice.h"

#include <QDir>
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

// Every character of KS X 1001: the byte pairs 0xA1-0xFE x 0xA1-0xFE that
// code page 949 decodes to one character.
QStringList KsX1001()
{
    QList<QByteArray> pairs;
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail)
            pairs << (QByteArray(1, char(lead)) + char(trail));
    }
    QList<bool> clean;
    const QStringList texts = platform::codepage::DecodePieces(pairs, kKorean, &clean);
    QStringList set;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (clean[i] && texts[i].size() == 1)
            set << texts[i];
    }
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

} // namespace
