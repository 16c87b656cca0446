#pragma once
// A reader of INI files for tests, independent of the store: every entry
// the reading rules accept, without the store's limits, as the file's own
// bytes. Tests compare what a file held before and after a save with it.

#include <QByteArray>
#include <QList>
#include <map>
#include <string>
#include <utility>
#include <vector>

using IniKeyValue = std::pair<QByteArray, QByteArray>;
// Entries by section (lower-cased), each section's entries in file order.
using IniEntries = std::map<QByteArray, std::vector<IniKeyValue>>;

// Reads the file's bytes: a UTF-8 byte-order mark is dropped, lines end at
// CR LF (at LF in a file without any CR LF), key and value are trimmed, and
// "%STORAGE%" is expanded as for a program on "\Storage Card".
inline IniEntries ReadIniEntries(QByteArray file)
{
    if (file.startsWith("\xEF\xBB\xBF"))
        file.remove(0, 3);
    const QByteArray lineEnd = file.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    IniEntries entries;
    QByteArray section;
    qsizetype start = 0;
    while (start <= file.size()) {
        qsizetype end = file.indexOf(lineEnd, start);
        if (end < 0)
            end = file.size();
        const QByteArray line = file.mid(start, end - start);
        start = end + lineEnd.size();
        if (line.startsWith('[')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (line.isEmpty() || section.isEmpty() || equals < 0)
            continue;
        QByteArray value = line.mid(equals + 1).trimmed();
        const qsizetype macro = value.indexOf("%STORAGE%");
        if (macro >= 0)
            value.replace(macro, 9, "Storage Card");
        entries[section].push_back({line.left(equals).trimmed(), value});
    }
    return entries;
}

// Takes out the first entry of section and key and returns its value
// (a null array when there is none).
inline QByteArray TakeIniEntry(IniEntries& entries, const QByteArray& section, const QByteArray& key)
{
    const auto found = entries.find(section.toLower());
    if (found == entries.end())
        return QByteArray();
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first.toLower() == key.toLower()) {
            const QByteArray value = it->second;
            list.erase(it);
            if (list.empty())
                entries.erase(found);
            return value;
        }
    }
    return QByteArray();
}

// The skin files of tests/data/core as users and other tools leave them:
// each holds "Background" "ImageFile" bg2.png and a NEXTBGND button
// ("ButtonEtc1"), and a save must keep all their other entries.
struct IniFixture {
    const char* file;
    bool utf8; // written in UTF-8; the others in code page 949
};

inline const IniFixture kIniFixtures[] = {
    {"skin-949.ini", false},         {"skin-utf8-bom.ini", true},     {"skin-utf8.ini", true},
    {"skin-lf.ini", true},           {"skin-over-limits.ini", false}, {"skin-undecodable.ini", false},
    {"skin-brackets.ini", false},
};

// A test name for a fixture row: "skin-utf8-bom.ini" gives "skinutf8bom".
inline std::string IniFixtureName(const IniFixture& fixture)
{
    std::string name = fixture.file;
    name = name.substr(0, name.find('.'));
    std::erase(name, '-');
    return name;
}
