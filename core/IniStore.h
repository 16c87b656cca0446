#pragma once
// An INI file in memory: a flat table of (section, key, value) entries with
// the device's reading and writing rules, plus the small services that live
// with it (folder lookup, storage macros, file-exists test, value parsers).
// Names compare without regard to letter case; the first matching entry wins.
//
// A save never loses what the file held: lines beyond the table's limits
// are kept aside and written back as they were, a line whose bytes did not
// all decode is written back in its own bytes while nobody changed it, and
// a file read as UTF-8 is written back as UTF-8 (with its byte-order mark
// when it had one, or when its text would read in the code page without
// one). A file is read back in the encoding it was written in
// (TextReading.h, CodePageNotes.h). Every entry is written as one line that reads back as
// the same section, key and value.

#include <QByteArray>
#include <QString>
#include <array>
#include <utility>
#include <vector>

class QWidget;

// Whether a save may make the file when it is not there.
enum class MissingFile { Create, Refuse };
// Whether a failed save shows its message, or leaves it to the caller.
enum class SaveMessage { Show, Leave };

class CIniStore {
public:
    static constexpr int kMaxEntries = 500;
    static constexpr int kMaxSections = 100;

    explicit CIniStore(QWidget* owner = nullptr);
    virtual ~CIniStore();

    void Load(QWidget* owner, const QString& path);
    // True after a Load that could not read its file: the store does not
    // hold that file, and saving it over the file would empty it.
    bool LoadFailed() const { return loadFailed; }
    QString Get(const QString& section, const QString& key, const QString& defaultValue) const;
    int GetInt(const QString& section, const QString& key, int defaultValue) const;
    void Set(const QString& section, const QString& key, const QString& value);
    // Writes the whole store. Refused, as if the file could not be written,
    // where a file is there that the store could not read (it holds none of
    // that file's entries) and where the file is missing and missing may
    // not create it. A successful save to the path that failed to load makes
    // the store that file's content. False on any failure, which has been
    // shown unless message says to leave it.
    bool Save(QWidget* owner, const QString& path, MissingFile missing = MissingFile::Create,
              SaveMessage message = SaveMessage::Show);

    // The message of a file that cannot be opened for reading ("읽기") or
    // writing ("저장"), owned by owner.
    static void ReportCannotOpen(QWidget* owner, const QString& path, const QString& caption);

    static bool Exists(const QString& path);
    // Folder lookup and storage macros read only the current device.
    static QString FolderPath(int id);
    static QString ExpandStorage(const QString& text);
    static bool IsDigits(const QString& text);
    static quint32 ParseColour(const QString& text, quint32 defaultColour);
    static std::pair<int, int> ParsePair(const QString& text, int defaultFirst, int defaultSecond);

    // A digest that names equal without regard to case always share.
    static quint32 NameDigest(const QString& name);

    int EntryCount() const { return entryCount; }
    int SectionCount() const { return sectionCount; }

private:
    // How the loaded file's text was encoded; a save writes it the same way.
    enum class TextForm { DeviceCodePage, Utf8, Utf8WithMark };

    // A line that did not fit the tables, kept to be written back.
    struct SurplusLine {
        QString section;
        QString text;        // the line as the store writes an entry
        QByteArray raw;       // the line as it was loaded
        bool decoded = true;  // every byte of it decoded
        QByteArray rawHeader; // its section's header line, when it did not decode whole
    };

    int FindEntry(const QString& section, const QString& key) const;
    // False when the tables have no room for the entry.
    bool AddEntry(const QString& section, const QString& key, const QString& value);
    // Whether a save to path would put the store over a file that it does
    // not hold, or make a file that may not be made.
    bool Refuses(const QString& path, MissingFile missing) const;
    int SaveCodePage() const;
    QByteArray FileBytes(int codePage, bool& complete) const;

    int entryCount = 0;
    std::array<QString, kMaxEntries> entrySection;
    std::array<QString, kMaxEntries> entryKey;
    std::array<QString, kMaxEntries> entryValue;
    int sectionCount = 0;
    std::array<QString, kMaxSections> sectionNames;
    // NameDigest of each entry's section and key and of each section name:
    // names that differ in their digests are not the same name, so a lookup
    // compares the names themselves only where the digests agree.
    std::array<quint32, kMaxEntries> entrySectionDigest{};
    std::array<quint32, kMaxEntries> entryKeyDigest{};
    std::array<quint32, kMaxSections> sectionDigest{};
    QWidget* ownerWindow = nullptr;

    // What a save needs to give back what the load read: the loaded line
    // and its key's bytes for an entry whose bytes did not all decode (empty
    // otherwise), whether its value changed since, the same for headers, and
    // the lines beyond the limits.
    std::array<QByteArray, kMaxEntries> entryRawLine;
    std::array<QByteArray, kMaxEntries> entryRawKey;
    std::array<bool, kMaxEntries> entryChanged{};
    std::array<QByteArray, kMaxSections> sectionRawHeader;
    std::vector<SurplusLine> surplusLines;
    QByteArray afterNul; // the file from its first NUL on, written back as it was
    TextForm textForm = TextForm::DeviceCodePage;
    int loadedCodePage = 0;
    bool loadFailed = false;
    QString loadedPath;
};

// Folder lookup identifiers from 100 on (below 100: the platform's special
// folders by their shell folder numbers).
enum FolderId {
    kFolderPrograms = 2,
    kFolderDesktop = 16,
    kFolderStorageRoot = 100,
    kFolderProgram = 101,
    kFolderData = 102,
    kFolderMusic = 103,
    kFolderMovie = 104,
    kFolderPicture = 105,
    kFolderProgramSettings = 200,
};
