// The translations: the .ts files against the texts lupdate finds in the
// sources, the templates' texts file against the templates, the language a
// locale chooses, and the pseudo-translation.

#include "TempDevice.h"

#include "platform/Device.h"
#include "resources/GpsTexts.h"
#include "resources/Texts.h"
#include "toolkit/Language.h"
#include "toolkit/PseudoTranslation.h"
#include "toolkit/TemplateTexts.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Both folders come in as macros. The path of a .ts file is built in one way, kTsDir plus '/' plus
// name, so the check for vorndek_en.ts can compare whole strings with what TsFiles() returns.
const QString kSourceDir = QStringLiteral(VORNDEK_SOURCE_DIR);
const QString kTsDir = QStringLiteral(VORNDEK_TS_DIR);

// Both flags come from the type attribute of the translation element. Without the attribute the
// message is finished; "obsolete" and "vanished" set obsolete; some other value, such as
// "unfinished", leaves both false.
struct TsMessage {
    QString translation;
    bool finished = false;
    bool obsolete = false;
};
// (context, source) -> message.
using TsMessages = QMap<std::pair<QString, QString>, TsMessage>;

// The text of an element; Qt Linguist writes a carriage return as
// <byte value="xd"/>.
QString ReadTsText(QXmlStreamReader& xml)
{
    // The reader must stand on the element's start tag when this is called. It is left on the
    // matching end tag, so the caller's loop can simply read on from there.
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        // The text can arrive in several pieces, so it is collected until the end tag. For a<byte
        // value="xd"/>b the pieces are 'a', then "xd" without its x read as hexadecimal (13, a
        // carriage return), then 'b'. The end tag of the byte element must not stop the loop, or
        // the 'b' would be lost.
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUShort(nullptr, 16));
        else if (xml.isEndElement() && xml.name() != QLatin1String("byte"))
            break;
    }
    return text;
}

// One pass over the file, carrying the latest context, source and message along. A file that
// cannot be opened is recorded as a failure and gives an empty map, so callers go on and report
// their own findings too.
TsMessages ReadTs(const QString& path)
{
    TsMessages messages;
    QFile file(path);
    // ADD_FAILURE rather than a fatal assertion: those return without a value and so do not
    // compile in a function that returns one.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context, source;
    TsMessage message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The context's name comes before its messages, so the value read here holds for the
        // messages that follow until the next name element.
        if (xml.name() == QLatin1String("name")) {
            context = ReadTsText(xml);
        } else if (xml.name() == QLatin1String("message")) {
            // Cleared for each message, so that one without a source element cannot take over the
            // text of the message before it.
            source.clear();
            message = TsMessage{};
        } else if (xml.name() == QLatin1String("source")) {
            source = ReadTsText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            // The type has to be taken before ReadTsText moves the reader past the start tag,
            // because the attributes belong to the reader's current element.
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            message.obsolete = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
            message.finished = type.isEmpty();
            message.translation = ReadTsText(xml);
            // A message is stored once its translation has been read, so one without a translation
            // element does not appear in the map. Two messages with the same context and source
            // share a key, and the later one replaces the earlier.
            messages.insert({context, source}, message);
        }
    }
    // The loop also ends on malformed XML, since atEnd() is then true. What was read so far is
    // still returned, and this expectation is what tells a broken file from a short one.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QStringList TsFiles()
{
    QStringList files;
    for (const QString& name : QDir(kTsDir).entryList({QStringLiteral("vorndek_*.ts")}, QDir::Files))
        files << kTsDir + QLatin1Char('/') + name;
    return files;
}

// What lupdate finds in the system's sources now, as the update target runs it.
TsMessages TextsInTheSources()
{
    // lupdate writes to a new file in a temporary folder, so the real .ts files stay untouched and
    // no older entries get merged into the result. The folder may go on return because ReadTs has
    // copied the messages by then.
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("found.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(kSourceDir);
    // With both channels merged, readAll() below puts lupdate's error output into the failure
    // message as well.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // The macros carry lists joined by '|': "a|b" becomes the two arguments a and b. No shell is
    // involved, so spaces inside an item need no quoting.
    const QStringList options = QStringLiteral(VORNDEK_LUPDATE_OPTIONS).split(QLatin1Char('|'));
    const QStringList folders = QStringLiteral(VORNDEK_TRANSLATED_FOLDERS).split(QLatin1Char('|'));
    lupdate.start(QStringLiteral(VORNDEK_LUPDATE), QStringList{QStringLiteral("-silent")} + options + folders
                                                       + QStringList{QStringLiteral("-ts"), ts});
    // Waits up to two minutes. A timeout or a bad exit code is recorded but does not stop the
    // function; ReadTs then adds a failure of its own if no readable file was written.
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();
    return ReadTs(ts);
}

std::string Listed(const QStringList& lines)
{
    return QStringLiteral("\n  ").append(lines.join(QStringLiteral("\n  "))).toStdString();
}

QString Named(const std::pair<QString, QString>& key)
{
    // Line breaks of the form CR LF are written out as \r\n, which keeps an entry on one line of
    // the failure list.
    return key.first + QStringLiteral(": \"") + QString(key.second).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"))
           + QLatin1Char('"');
}

// "%1" .. "%99" place markers of a text, sorted.
QStringList PlaceMarkers(const QString& text)
{
    QStringList markers;
    // The digits are matched greedily, so "%12" is one marker and not "%1" followed by a 2.
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text))
        markers << m.captured();
    // Sorted because a translation may need another word order: "%1 of %2" and "%2 of %1" both
    // give {%1, %2}. Repeated markers stay in the list, so dropping one of two "%1" still shows as
    // a difference.
    markers.sort();
    return markers;
}

} // namespace

// Compares the two sets of keys in both directions: texts found in the sources but not translated,
// and entries in a .ts file that no source has. Both lists are gathered in full per file, so one
// run names everything there is to update.
TEST(TranslationFiles, EveryShownTextHasAnEnglishTranslationAndNoEntryIsUnused)
{
    if (QStringLiteral(VORNDEK_LUPDATE).isEmpty() || !QFile::exists(QStringLiteral(VORNDEK_LUPDATE)))
        GTEST_SKIP() << "lupdate is not installed (qt6-l10n-tools)";
    const TsMessages found = TextsInTheSources();
    // Guards the comparison below. With wrong folders and next to nothing found, nearly every
    // entry of the .ts files would be reported as unused, which would hide the real cause.
    ASSERT_GT(found.size(), 100) << "lupdate found next to nothing: are the folders right?";
    const QStringList files = TsFiles();
    ASSERT_TRUE(files.contains(kTsDir + QStringLiteral("/vorndek_en.ts")));
    for (const QString& file : files) {
        const TsMessages ts = ReadTs(file);
        const bool english = file.endsWith(QLatin1String("_en.ts"));
        QStringList untranslated, unused;
        for (auto it = found.begin(); it != found.end(); ++it) {
            // Looked up by context and source together, as the same Korean text may be translated
            // differently in two dialogs. In the English file a missing, unfinished or empty entry
            // counts as untranslated. The conditional reads the entry only after it is known to
            // exist.
            const auto entry = ts.constFind(it.key());
            // Another language may leave texts out: they show in English.
            if (entry == ts.end() ? english : (english && (!entry->finished || entry->translation.isEmpty())))
                untranslated << Named(it.key());
        }
        // This direction holds for each language. Entries marked obsolete are in the map too, so
        // they are reported as long as no source has their text.
        for (auto it = ts.begin(); it != ts.end(); ++it) {
            if (!found.contains(it.key()))
                unused << Named(it.key());
        }
        EXPECT_TRUE(untranslated.isEmpty())
            << file.toStdString() << ": shown texts without a translation (run the vorndek_update_translations "
            << "target, then translate them with Qt Linguist):" << Listed(untranslated);
        EXPECT_TRUE(unused.isEmpty()) << file.toStdString() << ": entries no source shows any more (the "
                                      << "vorndek_update_translations target removes them):" << Listed(unused);
    }

    // Each context is a dialog's or one of the text files' areas, so a
    // misspelt context (which no lookup would find) shows up here.
    const QSet<QString> areas = {QStringLiteral("messages"), QStringLiteral("gps time"), QStringLiteral("levels"),
                                 QStringLiteral("settings"), QStringLiteral("shortcuts and media"),
                                 QStringLiteral("task manager")};
    // Checks the contexts lupdate found in the sources, not those in the .ts files. A context such
    // as "dialog 900" passes by its pattern; the anchors reject "dialog 900x".
    for (auto it = found.begin(); it != found.end(); ++it) {
        const QString& context = it.key().first;
        EXPECT_TRUE(areas.contains(context) || QRegularExpression(QStringLiteral("^dialog \\d+$")).match(context).hasMatch())
            << "unknown context " << Named(it.key()).toStdString();
    }
}

TEST(TranslationFiles, TranslationsKeepTheSourcesPlaceMarkersAndLineBreaks)
{
    for (const QString& file : TsFiles()) {
        const TsMessages ts = ReadTs(file);
        for (auto it = ts.begin(); it != ts.end(); ++it) {
            // Unfinished and obsolete entries are skipped: their translation may still be empty or
            // belong to an older text.
            if (!it->finished)
                continue;
            const QString& source = it.key().second;
            EXPECT_EQ(PlaceMarkers(it->translation), PlaceMarkers(source)) << Named(it.key()).toStdString();
            // Counting '\n' covers both "\n" and "\r\n" breaks. Together with the check of the
            // first character, this makes a break moved from the start to the middle show up
            // although the count is equal.
            EXPECT_EQ(it->translation.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')))
                << Named(it.key()).toStdString();
            EXPECT_EQ(it->translation.startsWith(QLatin1Char('\n')), source.startsWith(QLatin1Char('\n')))
                << "a text that starts a new line after a list: " << Named(it.key()).toStdString();
        }
    }
}

TEST(TranslationFiles, TheTemplateTextsFileListsWhatTheTemplatesShow)
{
    QFile file(kSourceDir + QStringLiteral("/resources/templates/texts.cpp"));
    // Opened without the Text flag, so line endings are compared as they lie in the file. The
    // comparison is of the whole content: a changed caption, order or comment makes it fail.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), platform::TemplateTextsSource(platform::CompiledInTemplates()))
        << "resources/templates/texts.cpp is behind the templates: run the vorndek_update_translations target";
}

TEST(TemplateTexts, CaptionsWithLettersOfControlsThatShowThemAreTranslated)
{
    // Builds a button with the given caption. Styles are left empty unless a case needs them, so
    // the caption alone decides the first six results.
    const auto control = [](const char* caption, QStringList styles = {}) {
        platform::ControlTemplate c;
        c.kind = QStringLiteral("button");
        c.caption = QString::fromUtf8(caption);
        c.styles = styles;
        return c;
    };
    // One letter is enough, in Latin or Korean script, so "Y:" is translated while dots, digits
    // and an empty caption are not. "Large1" has letters and is ruled out by its ownerdraw style
    // alone.
    EXPECT_TRUE(platform::IsTranslatedCaption(control("Save")));
    EXPECT_TRUE(platform::IsTranslatedCaption(control("보이기")));
    EXPECT_TRUE(platform::IsTranslatedCaption(control("Y:")));
    EXPECT_FALSE(platform::IsTranslatedCaption(control("...")));
    EXPECT_FALSE(platform::IsTranslatedCaption(control("10")));
    EXPECT_FALSE(platform::IsTranslatedCaption(control("")));
    EXPECT_FALSE(platform::IsTranslatedCaption(control("Large1", {QStringLiteral("ownerdraw")})));

    platform::DialogTemplate dialog;
    dialog.title = QStringLiteral("Task Manager");
    // The same title is asked about twice; adding the caption style is the sole change between the
    // two answers.
    EXPECT_FALSE(platform::IsTranslatedTitle(dialog)) << "no caption bar shows it";
    dialog.styles = {QStringLiteral("caption")};
    EXPECT_TRUE(platform::IsTranslatedTitle(dialog));
}

TEST(TemplateTexts, TheTextsFileHasOneEntryPerTextOfADialogWithEveryControlThatShowsIt)
{
    platform::DialogTemplate dialog;
    dialog.id = 900;
    dialog.title = QStringLiteral("Say \"hi\"");
    dialog.styles = {QStringLiteral("caption")};
    // The captions cover four cases: 1 and 3 share a text and must become one entry naming both
    // controls, 2 has no letters and gets no entry, and 4 holds a CR LF and a backslash that must
    // come out as escapes in the C++ source.
    for (const auto& [id, caption] : {std::pair{1, "Y:"}, {2, "..."}, {3, "Y:"}, {4, "두 줄\r\n\\"}}) {
        platform::ControlTemplate c;
        c.id = id;
        c.kind = QStringLiteral("static");
        c.caption = QString::fromUtf8(caption);
        dialog.controls.push_back(c);
    }
    const QString source = platform::TemplateTextsSource({dialog});
    // The title's quotes stay bare in the "//:" comment but are escaped inside the macro, where
    // they would otherwise end the string literal.
    EXPECT_TRUE(source.contains(QStringLiteral("    //: dialog 900 \"Say \"hi\"\": title\n"
                                               "    QT_TRANSLATE_NOOP(\"dialog 900\", \"Say \\\"hi\\\"\"),\n")))
        << source.toStdString();
    EXPECT_TRUE(source.contains(QStringLiteral("    //: dialog 900 \"Say \"hi\"\": static 1, static 3\n"
                                               "    QT_TRANSLATE_NOOP(\"dialog 900\", \"Y:\"),\n")))
        << source.toStdString();
    EXPECT_TRUE(source.contains(QStringLiteral("QT_TRANSLATE_NOOP(\"dialog 900\", \"두 줄\\r\\n\\\\\"),")))
        << source.toStdString();
    EXPECT_FALSE(source.contains(QStringLiteral("\"...\""))) << source.toStdString();
    // Three entries from five texts: the title, the shared "Y:" and the two-line caption. The
    // doubled "Y:" adds a control to its entry, and "..." adds nothing.
    EXPECT_EQ(source.count(QStringLiteral("QT_TRANSLATE_NOOP(")), 3);
}

namespace {

using Kind = platform::LanguageChoice::Kind;

// Two folders of translation files, as the installed and the compiled-in ones.
class LanguageFolders : public ::testing::Test {
protected:
    // English lies in the built-in folder alone. German is split, with de_AT built in and plain de
    // installed, so that a file for the exact locale in the later folder competes with a language
    // file in the earlier one. French has just a regional file.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(installed()) && QDir().mkpath(builtIn()));
        Put(builtIn(), QStringLiteral("vorndek_en.qm"));
        Put(builtIn(), QStringLiteral("vorndek_de_AT.qm"));
        Put(installed(), QStringLiteral("vorndek_de.qm"));
        Put(installed(), QStringLiteral("vorndek_fr_CA.qm"));
    }
    QString installed() const { return dir.filePath(QStringLiteral("installed")); }
    QString builtIn() const { return dir.filePath(QStringLiteral("built-in")); }
    // The order is the priority: for the same file name the installed folder wins over the
    // built-in one.
    QStringList Folders() const { return {installed(), builtIn()}; }
    static void Put(const QString& folder, const QString& name)
    {
        // The files are empty. That is enough here, since the tests on this fixture check which
        // paths are chosen and install no language from them.
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(LanguageFolders, TheLocaleChoosesKoreanItsOwnTranslationOverEnglishOrEnglish)
{
    // A translation into another language names English as its fallback. When English itself is
    // chosen, whether asked for or as the last resort, the fallback is empty. Korean, the language
    // of the source texts, needs neither file.
    const QString en = builtIn() + QStringLiteral("/vorndek_en.qm");
    const struct {
        const char* locale;
        Kind kind;
        QString file;
        QString fallback;
    } cases[] = {
        {"ko_KR", Kind::Korean, QString(), QString()},
        {"ko", Kind::Korean, QString(), QString()},
        {"ko-kr.UTF-8", Kind::Korean, QString(), QString()},
        {"en_US", Kind::Translation, en, QString()},
        {"en_GB", Kind::Translation, en, QString()},
        {"en", Kind::Translation, en, QString()},
        {"en_XA", Kind::Pseudo, en, QString()},
        {"en-xa", Kind::Pseudo, en, QString()},
        {"de_DE", Kind::Translation, installed() + QStringLiteral("/vorndek_de.qm"), en},
        // The file of the locale itself before the language's, wherever it lies.
        {"de_AT", Kind::Translation, builtIn() + QStringLiteral("/vorndek_de_AT.qm"), en},
        {"fr_CA", Kind::Translation, installed() + QStringLiteral("/vorndek_fr_CA.qm"), en},
        {"fr_FR", Kind::Translation, en, QString()},
        {"ja_JP", Kind::Translation, en, QString()},
        {"", Kind::Translation, en, QString()},
    };
    // Traced for three locales: de_DE has no file of its own and takes the installed
    // vorndek_de.qm; de_AT finds its own file in the second folder and prefers it to that one;
    // fr_FR finds neither vorndek_fr_FR.qm nor vorndek_fr.qm, and the Canadian file does not stand
    // in, so it gets English.
    for (const auto& c : cases) {
        const platform::LanguageChoice choice = platform::ChooseLanguage(QString::fromLatin1(c.locale), Folders());
        EXPECT_EQ(choice.kind, c.kind) << c.locale;
        EXPECT_EQ(choice.file, c.file) << c.locale;
        EXPECT_EQ(choice.fallback, c.fallback) << c.locale;
    }
}

TEST_F(LanguageFolders, AnInstalledTranslationComesBeforeTheCompiledInOne)
{
    Put(installed(), QStringLiteral("vorndek_en.qm"));
    EXPECT_EQ(platform::ChooseLanguage(QStringLiteral("en_AU"), Folders()).file,
              installed() + QStringLiteral("/vorndek_en.qm"));
}

TEST(Language, EnglishIsCompiledInAndShowsUntilItEnds)
{
    EXPECT_EQ(platform::ChooseLanguage(QStringLiteral("en_US"), platform::TranslationFolders()).file,
              QStringLiteral(":/i18n/vorndek_en.qm"));
    {
        // The block bounds the language: its translation goes when this object is destroyed. The
        // same constants give English inside and Korean after the block, so a text is looked up
        // when it is used and not when it is defined.
        const platform::ScopedLanguage english(QStringLiteral("en_US"));
        EXPECT_EQ(QString(texts::kNotice), QStringLiteral("Notice"));
        // The number goes in after the translation, so the marker has to survive in the translated
        // text.
        EXPECT_EQ(texts::kNavigationCountdown.arg(5), QStringLiteral("Navigation starts in 5 seconds."));
        EXPECT_EQ(QStringLiteral("\\Programs\\a.exe") + texts::kCannotRun,
                  QStringLiteral("\\Programs\\a.exe cannot be started."));
        EXPECT_EQ(texts::kGpsOpenFailed + QStringLiteral("COM1:]"), QStringLiteral("No GPS\r\n[COM1:]"));
    }
    EXPECT_EQ(QString(texts::kNotice), QStringLiteral("알림"));
    EXPECT_EQ(QString(texts::kCaptionFace), QStringLiteral("굴림")) << "a font face is never translated";
}

TEST(Language, TheDeviceProfileChoosesItNeverTheHostsLanguage)
{
    // The variable belongs to the whole test process, so it is kept here and put back after the
    // loop for the tests that follow.
    const QByteArray hostLang = qgetenv("LANG");
    const struct {
        const char* profile;
        const char* lang;
        const char* notice;
    } cases[] = {
        {"", "en_US.UTF-8", "알림"},
        {"[Device]\nAnsiCodePage=1252\n", "ko_KR.UTF-8", "Notice"},
        {"[Device]\nLocale=en_GB\n", "ko_KR.UTF-8", "Notice"},
        {"[Device]\nAnsiCodePage=1252\nLocale=ko_KR\n", "en_US.UTF-8", "알림"},
    };
    // In each case LANG names the language that must not appear, so following the host would give
    // the wrong notice. The last case also shows the order inside the profile: its Locale=ko_KR
    // wins over code page 1252, which alone would give English.
    for (const auto& c : cases) {
        qputenv("LANG", c.lang);
        // The device has to exist before the language, whose locale is read from the current
        // device's profile. The two are destroyed in the reverse order at the end of each round.
        TempDevice device(QString::fromLatin1(c.profile));
        const platform::ScopedLanguage language(platform::Device::Current().profile().locale);
        EXPECT_EQ(QString(texts::kNotice), QString::fromUtf8(c.notice)) << c.profile << " LANG=" << c.lang;
    }
    qputenv("LANG", hostLang);
}

TEST(Language, TextsAnotherLanguageLeavesOutShowInEnglish)
{
    if (QStringLiteral(VORNDEK_LRELEASE).isEmpty() || !QFile::exists(QStringLiteral(VORNDEK_LRELEASE)))
        GTEST_SKIP() << "lrelease is not installed (qt6-l10n-tools)";
    QTemporaryDir dir;
    QFile ts(dir.filePath(QStringLiteral("vorndek_de.ts")));
    ASSERT_TRUE(ts.open(QIODevice::WriteOnly));
    // The file translates a single text, the one behind kNotice. kError is left out on purpose so
    // that its lookup has to go on to English.
    ts.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de\">\n"
             "<context><name>messages</name><message><source>알림</source><translation>Hinweis</translation>"
             "</message></context>\n</TS>\n");
    // Closing flushes the text to disk; lrelease is a process of its own and would otherwise read
    // an incomplete file.
    ts.close();
    QProcess lrelease;
    // No output file is named, so lrelease writes vorndek_de.qm beside the .ts file, where the
    // language lookup expects it.
    lrelease.start(QStringLiteral(VORNDEK_LRELEASE), {QStringLiteral("-silent"), ts.fileName()});
    ASSERT_TRUE(lrelease.waitForFinished(60000));
    ASSERT_EQ(lrelease.exitCode(), 0);

    // The temporary folder supplies German and the compiled-in resources supply the English
    // fallback. Without the second folder kError would have no English text to show.
    const platform::ScopedLanguage german(QStringLiteral("de_DE"), {dir.path(), QStringLiteral(":/i18n")});
    EXPECT_EQ(german.Choice().file, dir.filePath(QStringLiteral("vorndek_de.qm")));
    EXPECT_EQ(QString(texts::kNotice), QStringLiteral("Hinweis"));
    EXPECT_EQ(QString(texts::kError), QStringLiteral("Error"));
}

TEST(Language, AnUnreadableTranslationLeavesTheTextsAsTheyAre)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("vorndek_de.qm")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a translation");
    broken.close();
    // The broken file is in the only folder given, so there is no English to fall back to either,
    // and the Korean source texts remain.
    const platform::ScopedLanguage german(QStringLiteral("de_DE"), {dir.path()});
    EXPECT_EQ(QString(texts::kNotice), QStringLiteral("알림"));
}

TEST(PseudoTranslation, EachLineGrowsByAboutTwoFifthsAccentedWithItsMarkersAndBreaks)
{
    // The brackets count towards the growth: "Navigation" has 10 letters and gets two brackets, a
    // space and one filler letter, 14 in all. "Navigation starts in %1 seconds." has 32 characters
    // and gains 13, where two fifths would be 12.8. Lines are padded separately, before their
    // break, and %1 stays unaccented so that arg() still finds it.
    const struct {
        const char* english;
        const char* pseudo;
    } cases[] = {
        {"OK", "[ÖĶ]"},
        {"Save", "[Šåṽé]"},
        {"Navigation", "[Ñåṽîĝåţîöñ ō]"},
        {"Navigation starts in %1 seconds.", "[Ñåṽîĝåţîöñ šţåŕţš îñ %1 šéçöñđš. ōñē ţŵō ţĥ]"},
        {"No GPS connection\r\n[", "[Ñö ĜÞŠ çöññéçţîöñ ōñē ţ\r\n[]"},
        {"\nThese files", "[\nŢĥéšé ƒîļéš ōñ]"},
        {"", "[]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::PseudoTranslation(QString::fromUtf8(c.english)), QString::fromUtf8(c.pseudo)) << c.english;
}

TEST(PseudoTranslation, InstalledForEnXaItTranslatesTheLaunchersTextsOnly)
{
    const platform::ScopedLanguage pseudo(QStringLiteral("en_XA"));
    EXPECT_EQ(QString(texts::kNotice), platform::PseudoTranslation(QStringLiteral("Notice")));
    EXPECT_EQ(texts::kNavigationCountdown.arg(5), platform::PseudoTranslation(QStringLiteral("Navigation starts in %1 seconds.")).arg(5));
    // "QPlatformTheme" is a context of Qt's, not one of the launcher's, so its text must come back
    // without accents or brackets.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel")) << "Qt's own texts";
}
