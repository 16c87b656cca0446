#pragma once
// An INI file in memory: a flat table of (section, key, value) entries with
// the device's reading and writing rules, plus the small services that live
// with it (folder lookup, storage macros, file-exists test, value parsers).
// Names compare without regard to letter case; the first matching entry wins.

#include <QString>
#include <array>
#include <utility>

class QWidget;

class CIniStore {
public:
    static constexpr int kMaxEntries = 500;
    static constexpr int kMaxSections = 100;

    explicit CIniStore(QWidget* owner = nullptr);
    virtual ~CIniStore();

    void Load(QWidget* owner, const QString& path);
    QString Get(const QString& section, const QString& key, const QString& defaultValue) const;
    int GetInt(const QString& section, const QString& key, int defaultValue) const;
    void Set(const QString& section, const QString& key, const QString& value);
    bool Save(QWidget* owner, const QString& path);

    static bool Exists(const QString& path);
    // Folder lookup and storage macros read only the current device.
    static QString FolderPath(int id);
    static QString ExpandStorage(const QString& text);
    static bool IsDigits(const QString& text);
    static quint32 ParseColour(const QString& text, quint32 defaultColour);
    static std::pair<int, int> ParsePair(const QString& text, int defaultFirst, int defaultSecond);

    int EntryCount() const { return entryCount; }
    int SectionCount() const { return sectionCount; }

private:
    int FindEntry(const QString& section, const QString& key) const;
    void AddEntry(const QString& section, const QString& key, const QString& value);

    int entryCount = 0;
    std::array<QString, kMaxEntries> entrySection;
    std::array<QString, kMaxEntries> entryKey;
    std::array<QString, kMaxEntries> entryValue;
    int sectionCount = 0;
    std::array<QString, kMaxSections> sectionNames;
    QWidget* ownerWindow = nullptr;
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
