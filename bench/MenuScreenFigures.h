#pragma once
// Figures of the screens the menu opens, measured inside the benchmark on
// the real menu: from the touch of a menu button to the first frame of the
// screen it opens, beside an empty QDialog of the screen's size made and
// shown in the same way; and the task manager over a virtual X display
// with a window manager and many windows, to its first frame and at each
// refresh.

#include "BenchApp.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CMainMenuDlg;
class CSkinButton;

namespace platform {
class ManualClock;
}

namespace bench {

struct ScreenOpenFigures {
    double emptyDialogMs = 0;
    double shortcutsMs = 0, settingsMs = 0, taskManagerMs = 0;
};

// Medians of `rounds` touches of each button; the task manager here lists
// the launcher's own windows.
ScreenOpenFigures MeasureScreenOpens(BenchApp& app, CMainMenuDlg& menu, int rounds);

struct TaskManagerFigures {
    QString skipped; // why the figures are missing, when they are
    int windows = 0;
    double openMs = 0;      // the openings after the first
    double firstOpenMs = 0; // the first, with a window list made just before
    double refreshCpuMs = 0, refreshMs = 0;
};

// The task manager opened from the menu over `windowCount` windows of
// another program, managed by openbox on a private Xvfb; the refresh every
// few seconds as the manual clock moves.
TaskManagerFigures MeasureTaskManager(BenchApp& app, CMainMenuDlg& menu, platform::ManualClock& clock,
                                      int windowCount, int rounds);

// The menu button that runs `action` (by the skin's Action= or the
// button's own); null when none does.
CSkinButton* ButtonWithAction(CMainMenuDlg& menu, const char* action);

double Median(std::vector<double> v);

} // namespace bench
