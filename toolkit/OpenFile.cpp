/*
 * Asks for a file by device path and gives back the path to use. GetOpenFileName goes to the
 * service in one static pointer, or to the on-screen dialog while it is null, and then passes the
 * choice through ReturnedPath, which may swap a shortcut for its program. That step also applies
 * to an OpenFileRecorder's answers. The other functions split filter strings and work out folder
 * paths and listings.
 */
#include "toolkit/OpenFile.h"

#include "platform/CodePage.h"
#include "platform/DeviceFs.h"
#include "toolkit/DialogOpenFile.h"
#include "platform/Process.h"

#include <algorithm>

namespace platform {

namespace {

// A shortcut is a short text; more than this is not one.
constexpr qint64 kMaxShortcutBytes = 4096;

// Makes a new dialog for each request; any result but IDOK counts as cancelled.
class OnScreenOpenFile : public OpenFileService {
public:
    std::optional<QString> Show(const OpenFileRequest& request) override
    {
        COpenFileDlg dialog(request);
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        return dialog.ChosenPath();
    }
};

OpenFileService*& InstalledService()
{
    static OpenFileService* service = nullptr;
    return service;
}

bool NameBefore(const FolderEntry& a, const FolderEntry& b)
{
    return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
}

} // namespace

std::vector<FileFilter> ParseFileFilter(const QString& filter)
{
    // "Pictures|*.bmp;*.jpg|" splits into "Pictures", "*.bmp;*.jpg" and an empty part. The loop
    // takes the first two at i = 0 and stops at i = 2, where no partner follows.
    const QStringList parts = filter.split(QLatin1Char('|'));
    std::vector<FileFilter> filters;
    // Each filter is a text and a pattern list; the closing "|" leaves an
    // empty last part, and a text without its patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!pattern.trimmed().isEmpty())
                patterns << pattern.trimmed();
        }
        if (!patterns.isEmpty())
            filters.push_back(FileFilter{parts[i], patterns});
    }
    // An empty string, or one whose pattern lists are all blank, ends here, so the result holds at
    // least one filter.
    if (filters.empty())
        filters.push_back(FileFilter{QStringLiteral("*.*"), {QStringLiteral("*.*")}});
    return filters;
}

QString JoinDevicePath(const QString& folder, const QString& name)
{
    // The root already ends in the separator, so "\" and "a" give "\a", while "\Docs" and "a" give
    // "\Docs\a".
    return folder.endsWith(QLatin1Char('\\')) ? folder + name : folder + QLatin1Char('\\') + name;
}

QString ParentDeviceFolder(const QString& folder)
{
    QString trimmed = folder;
    // Closing separators must go first, or the search below would find them: "\A\B\" becomes
    // "\A\B" and is cut at index 2 to "\A". For "\A" the index is 0, which gives the root.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('\\')))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('\\'));
    return slash <= 0 ? QStringLiteral("\\") : trimmed.left(slash);
}

std::vector<FolderEntry> ListFolder(const QString& folder, const QStringList& patterns)
{
    std::vector<FolderEntry> folders, files;
    // Folders are looked up with "*.*" and not with the caller's patterns, so a filter such as
    // "*.exe" does not hide them.
    for (const QString& name : fs::Find(JoinDevicePath(folder, QStringLiteral("*.*")))) {
        // A host file may hold a "\" in its name; as a device path it would
        // name something else.
        if (name.contains(QLatin1Char('\\')))
            continue;
        if (fs::IsDirectory(JoinDevicePath(folder, name)))
            folders.push_back(FolderEntry{name, true});
    }
    QStringList matched;
    for (const QString& pattern : patterns) {
        // A pattern names files inside this folder only.
        if (pattern.contains(QLatin1Char('\\')))
            continue;
        matched << fs::Find(JoinDevicePath(folder, pattern));
    }
    // One file may match several patterns and would otherwise be listed twice.
    matched.removeDuplicates();
    for (const QString& name : matched) {
        if (!name.contains(QLatin1Char('\\')) && !fs::IsDirectory(JoinDevicePath(folder, name)))
            files.push_back(FolderEntry{name, false});
    }
    std::sort(folders.begin(), folders.end(), NameBefore);
    std::sort(files.begin(), files.end(), NameBefore);
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

QString ReturnedPath(const QString& chosen, unsigned flags)
{
    if ((flags & OFN_NODEREFERENCELINKS) || !chosen.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
        return chosen;
    QByteArray bytes;
    if (!fs::ReadFile(chosen, bytes, kMaxShortcutBytes))
        return chosen;
    // "count#command line": the program is the command line's first word.
    const QString text = codepage::Decode(bytes, codepage::Ansi());
    // The count before the "#" is not checked. Without a "#" the index is -1, so mid(0) takes the
    // whole text as the command line.
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    const QStringList words = process::SplitCommandLine(text.mid(hash + 1).trimmed());
    // Only a first word that starts at the device root replaces the shortcut; for "app.exe" the
    // shortcut's own path is returned.
    if (words.isEmpty() || !words.first().startsWith(QLatin1Char('\\')))
        return chosen;
    return words.first();
}

bool GetOpenFileName(const OpenFileRequest& request, QString& path)
{
    static OnScreenOpenFile onScreen;
    OpenFileService* service = InstalledService() ? InstalledService() : &onScreen;
    const std::optional<QString> chosen = service->Show(request);
    // An empty path counts as cancelled, and the caller's path is left untouched whenever false is
    // returned.
    if (!chosen || chosen->isEmpty())
        return false;
    path = ReturnedPath(*chosen, request.flags);
    return true;
}

void SetOpenFileService(OpenFileService* service)
{
    InstalledService() = service;
}

OpenFileService* InstalledOpenFileService()
{
    return InstalledService();
}

std::optional<QString> OpenFileRecorder::Show(const OpenFileRequest& request)
{
    shown.push_back(request);
    if (answers.empty())
        return std::nullopt;
    const std::optional<QString> answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace platform
