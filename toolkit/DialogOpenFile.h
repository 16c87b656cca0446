#pragma once
// The on-screen open-file dialog: the current device folder with an Up
// button, the filter choice, the folders and matching files of the folder,
// and OK and Cancel. A tap selects an entry; a double tap, or OK, opens a
// folder or chooses a file.

#include "toolkit/Dialog.h"
#include "toolkit/OpenFile.h"

class COpenFileDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kFolderId = 1100;
    static constexpr int kUpId = 1101;
    static constexpr int kFilterId = 1102;
    static constexpr int kListId = 1103;

    explicit COpenFileDlg(const platform::OpenFileRequest& request, QWidget* parent = nullptr);

    QString Folder() const { return folder; }
    // The device path chosen with OK; empty before.
    QString ChosenPath() const { return chosen; }
    const std::vector<platform::FolderEntry>& Entries() const { return entries; }

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;

private:
    void Layout();
    void ShowFolder(const QString& deviceFolder);
    void OpenSelected();

    platform::OpenFileRequest request;
    std::vector<platform::FileFilter> filters;
    std::vector<platform::FolderEntry> entries;
    QString folder;
    QString chosen;
    int rowHeight = 0;
};
