#pragma once
// The open-file dialog as a platform service. It browses the device's file
// system only (device paths in, device paths out), listing the folders and
// the files of one filter at a time. On screen it is a touch-sized dialog
// (full-screen on small screens); tests install an OpenFileRecorder that
// keeps each request and answers from a script, so nothing waits for a
// person.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

// Keeps a chosen shortcut (".lnk") as the shortcut's own path instead of
// returning the program it points to.
constexpr unsigned OFN_NODEREFERENCELINKS = 0x00100000;

struct OpenFileRequest {
    QWidget* owner = nullptr;
    // Pairs of a text and its patterns, each closed by "|":
    // "(*.exe)|*.exe|" or "Pictures|*.bmp;*.jpg|". Empty: every file.
    QString filter;
    // The device folder shown first; empty or missing: the device root.
    QString startFolder;
    unsigned flags = 0;
};

struct FileFilter {
    QString text;
    QStringList patterns;
};

// The filters of a filter string, in order; a text without its pattern is
// dropped. An empty string gives one filter of every file ("*.*").
std::vector<FileFilter> ParseFileFilter(const QString& filter);

struct FolderEntry {
    QString name;
    bool isFolder = false;
};

// What the dialog lists for a device folder: its folders, then its files
// that match one of the patterns, each run sorted without regard to case.
// A host name that cannot be a device name (it holds a "\") is not listed.
std::vector<FolderEntry> ListFolder(const QString& deviceFolder, const QStringList& patterns);

// The device path of a name inside a folder ("\" + name at the root).
QString JoinDevicePath(const QString& deviceFolder, const QString& name);
// The folder above a device folder; the root stays the root.
QString ParentDeviceFolder(const QString& deviceFolder);

// The path the dialog returns for a chosen file: a shortcut is followed to
// the program its command line names unless the flags keep it; a shortcut
// that cannot be read or names nothing is returned as it is.
QString ReturnedPath(const QString& chosenDevicePath, unsigned flags);

class OpenFileService {
public:
    virtual ~OpenFileService() = default;
    // The device path the user chose, or nothing when cancelled.
    virtual std::optional<QString> Show(const OpenFileRequest& request) = 0;
};

// Shows the dialog through the installed service (the on-screen one by
// default); true with the returned path after OK, false when cancelled.
bool GetOpenFileName(const OpenFileRequest& request, QString& path);

// Installs a service; nullptr restores the on-screen one. Not owned.
void SetOpenFileService(OpenFileService* service);
OpenFileService* InstalledOpenFileService();

// Keeps every request; answers from the queue (nothing: cancel), and
// cancels when the queue is empty. Installs itself while it lives.
class OpenFileRecorder : public OpenFileService {
public:
    OpenFileRecorder() : previous(InstalledOpenFileService()) { SetOpenFileService(this); }
    ~OpenFileRecorder() override { SetOpenFileService(previous); }
    OpenFileRecorder(const OpenFileRecorder&) = delete;
    OpenFileRecorder& operator=(const OpenFileRecorder&) = delete;
    std::optional<QString> Show(const OpenFileRequest& request) override;

    std::vector<OpenFileRequest> shown;
    std::deque<std::optional<QString>> answers;

private:
    OpenFileService* previous;
};

} // namespace platform
