#pragma once
// The task manager (dialog 210): the programs with a visible, titled window
// as large icons with their titles, refreshed every three seconds. The
// selected program can be brought to the front (which closes the manager),
// asked to close, or kept above all other windows and released again.
// The windows are the window system's (platform/WindowList.h); the list's
// upkeep is in tools/TaskList.h.

#include "toolkit/Dialog.h"
#include "platform/WindowList.h"

#include <QImage>
#include <memory>

class CImageList;
class CListCtrl;

class CTaskManagerDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 210;
    static constexpr int kEndTask = 1071;
    static constexpr int kSwitch = 1072;
    static constexpr int kList = 1073;
    static constexpr int kSetOnTop = 1074;
    static constexpr int kReleaseOnTop = 1075;
    static constexpr int kDefaultIconId = 212;

    static constexpr int kRefreshTimer = 1;
    static constexpr int kRefreshMs = 3000;

    explicit CTaskManagerDlg(QWidget* owner);
    ~CTaskManagerDlg() override;

    // The icons of the list; null before the dialog is set up and after it
    // has closed.
    const CImageList* Images() const { return imageList.get(); }
    int DefaultImageIndex() const { return defaultImage; }

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnTimer(int id) override;
    void OnDestroy() override;

private:
    void Refresh();
    void EndSelectedTask();
    void SwitchToSelected();
    void SetSelectedOnTop();
    void ReleaseSelectedOnTop();
    // Says so and gives 0 when nothing is selected.
    platform::WindowId SelectedOrNotice();

    int defaultImage = -1;
    QImage defaultIcon;
    std::unique_ptr<CImageList> imageList;
    CListCtrl* list = nullptr;
};
