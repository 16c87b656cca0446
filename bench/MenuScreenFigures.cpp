/*
 * Measures how long the menu's screens take from a button press to their first painted frame, and
 * what a refresh of the task manager costs. Both measurements look up their buttons by action name
 * and press them through one helper, whose modal driver waits for the frame, runs optional work
 * and closes the screen. Samples are gathered over several rounds and reduced to medians. The task
 * manager run also needs a virtual display filled with test windows, and gives a reason when it
 * has to skip.
 */
#include "MenuScreenFigures.h"

#include "../tests/x11_session.h"

#include "controls/SkinButton.h"
#include "core/SkinKeys.h"
#include "mainscreen/MainMenuDlg.h"
#include "mainscreen/MenuActions.h"
#include "platform/Clock.h"
#include "platform/WindowList.h"
#include "toolkit/ModalDriver.h"
#include "tools/TaskManagerDlg.h"

#include <QDialog>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace bench {

// Takes the vector by value, so sorting leaves the caller's samples in order. For an even count it
// returns the upper of the two middle values: 1, 2, 3, 4 gives index 2, which is 3. An empty
// series gives 0.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

CSkinButton* ButtonWithAction(CMainMenuDlg& menu, const char* action)
{
    const QString wanted = QString::fromLatin1(action);
    for (int i = 0; i < kSkinButtonCount; ++i) {
        const QString section = SkinSection(i);
        // An action named in the skin wins; the section's built-in action counts only when the
        // skin names none.
        QString named = menu.Skin().SkinStore().Get(section, skinfile::kAction, QString());
        if (named.isEmpty()) {
            if (const auto builtIn = BuiltinAction(section))
                named = QString::fromLatin1(InfoOf(*builtIn).name);
        }
        // A hidden button with the wanted action is passed over and the search goes on, as a later
        // section may hold a visible one.
        if (named.compare(wanted, Qt::CaseInsensitive) == 0 && menu.Skin().Buttons()[i]->isVisible())
            return menu.Skin().Buttons()[i];
    }
    return nullptr;
}

namespace {

// CPU time of the calling thread only, so time spent waiting or in other threads is not in it.
double ThreadCpuMs()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Touches the button and measures to the end of the first paint of the
// screen it opens; `whileOpen` then runs with the screen still open.
double TouchToFirstFrame(BenchApp& app, CSkinButton& button, const std::function<void(CDialog&)>& whileOpen = {})
{
    // Stays -1 when the press opens no screen, the same value FirstFrameMs gives when no frame
    // came.
    double ms = -1;
    qint64 start = 0;
    // The driver holds `start` by reference, so it sees the value set just before the press,
    // although it is set up earlier.
    platform::ScopedModalDriver driver([&](CDialog& shown) {
        ms = app.FirstFrameMs(shown, start);
        if (qEnvironmentVariableIsSet("VORNDEK_BENCH_VERBOSE"))
            std::fprintf(stderr, "screen %s: first frame after %.1f ms\n", shown.metaObject()->className(), ms);
        if (whileOpen)
            whileOpen(shown);
        // Comes last, so `whileOpen` still has an open screen to work on.
        shown.EndDialog(IDCANCEL);
    });
    // Handles events left from earlier work first, so that their cost does not fall into the
    // measured time.
    QCoreApplication::processEvents();
    start = app.clock.nsecsElapsed();
    platform::PressControl(button);
    QCoreApplication::processEvents();
    return ms;
}

// The reference: an empty dialog of the screen's size, made, shown and
// painted once.
double EmptyDialogFirstFrame(BenchApp& app, QWidget& owner)
{
    QCoreApplication::processEvents();
    // The clock starts before the dialog is constructed, so making it counts as well as showing
    // and painting it.
    const qint64 start = app.clock.nsecsElapsed();
    QDialog dialog(&owner);
    dialog.setGeometry(owner.geometry());
    dialog.show();
    return app.FirstFrameMs(dialog, start);
}

} // namespace

ScreenOpenFigures MeasureScreenOpens(BenchApp& app, CMainMenuDlg& menu, int rounds)
{
    ScreenOpenFigures figures;
    CSkinButton* shortcuts = ButtonWithAction(menu, "PROGRAM");
    CSkinButton* settings = ButtonWithAction(menu, "CONFIG");
    CSkinButton* taskManager = ButtonWithAction(menu, "TASKMAN");
    if (!shortcuts || !settings || !taskManager) {
        std::fprintf(stderr, "the demo skin lacks a PROGRAM, CONFIG or TASKMAN button\n");
        return figures;
    }
    std::vector<double> empty, shortcutMs, settingsMs, taskMs;
    // Each screen once before, as a driver has opened it before.
    TouchToFirstFrame(app, *shortcuts);
    TouchToFirstFrame(app, *settings);
    TouchToFirstFrame(app, *taskManager);
    for (int i = 0; i < rounds; ++i) {
        // The reference and the three screens take turns within each round, so a slow spell of the
        // machine falls on all four series and not on one.
        empty.push_back(EmptyDialogFirstFrame(app, menu));
        shortcutMs.push_back(TouchToFirstFrame(app, *shortcuts));
        settingsMs.push_back(TouchToFirstFrame(app, *settings));
        taskMs.push_back(TouchToFirstFrame(app, *taskManager));
    }
    figures.emptyDialogMs = Median(empty);
    figures.shortcutsMs = Median(shortcutMs);
    figures.settingsMs = Median(settingsMs);
    figures.taskManagerMs = Median(taskMs);
    return figures;
}

TaskManagerFigures MeasureTaskManager(BenchApp& app, CMainMenuDlg& menu, platform::ManualClock& clock,
                                      int windowCount, int rounds)
{
    TaskManagerFigures figures;
    CSkinButton* button = ButtonWithAction(menu, "TASKMAN");
    if (!button) {
        figures.skipped = QStringLiteral("the demo skin has no TASKMAN button");
        return figures;
    }
    X11Session session;
    if (!session.Ready()) {
        figures.skipped = session.Failure();
        return figures;
    }
    X11Client client(session.Display());
    if (!client.Connected()) {
        figures.skipped = QStringLiteral("no client connection to the virtual display");
        return figures;
    }
    // Windows as programs make them: a title, a class and a 32 x 32 icon.
    QImage icon(32, 32, QImage::Format_ARGB32);
    for (int i = 0; i < windowCount; ++i) {
        // The hue follows the index, so the first 360 windows get different hues; window 360
        // starts again at hue 0.
        icon.fill(QColor::fromHsv(i % 360, 200, 220));
        TestWindowSpec spec;
        spec.title = QStringLiteral("Program window %1").arg(i + 1);
        spec.icons = {icon};
        client.Create(spec);
    }
    // Measuring waits until the window manager lists at least the wanted number, as a task manager
    // opened earlier would show fewer rows.
    if (!client.WaitFor([&] { return int(client.ClientList().size()) >= windowCount; })) {
        figures.skipped = QStringLiteral("the window manager did not take every window on");
        return figures;
    }
    figures.windows = int(client.ClientList().size());
    std::unique_ptr<platform::WindowList> windows = platform::OpenX11WindowList(session.Display());
    if (!windows) {
        figures.skipped = QStringLiteral("the virtual display's window list could not be opened");
        return figures;
    }
    // Installs a bare pointer while the local unique_ptr keeps ownership, so it must be taken out
    // again before this function returns.
    platform::SetWindowList(windows.get());
    std::vector<double> open, refreshCpu, refresh;
    for (int i = 0; i < rounds; ++i) {
        open.push_back(TouchToFirstFrame(app, *button, [&](CDialog&) {
            // Three refreshes are sampled in each opening, so 5 rounds give 15 refresh samples but
            // 5 opening times.
            for (int r = 0; r < 3; ++r) {
                const double cpu = ThreadCpuMs();
                const qint64 start = app.clock.nsecsElapsed();
                // Moves the manual clock on by one refresh interval, so no real waiting enters the
                // two figures taken around this call.
                clock.Advance(CTaskManagerDlg::kRefreshMs);
                refresh.push_back(double(app.clock.nsecsElapsed() - start) / 1e6);
                refreshCpu.push_back(ThreadCpuMs() - cpu);
            }
        }));
    }
    platform::SetWindowList(nullptr);
    // The launcher's list lives as long as the launcher: the first opening
    // reads every window, a later one only what changed.
    figures.firstOpenMs = open.front();
    // Leaves out the first opening: times of 40, 12, 10 and 11 ms give a median of 11. At least
    // one round is needed, and with exactly one the rest is empty and this figure is 0.
    figures.openMs = Median(std::vector<double>(open.begin() + 1, open.end()));
    figures.refreshCpuMs = Median(refreshCpu);
    figures.refreshMs = Median(refresh);
    return figures;
}

} // namespace bench
