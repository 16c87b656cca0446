#pragma once
// Built into the benchmark's two start-up programs (the launcher and the
// empty reference window): once the first top-level window has been
// painted and its frame handed to the window system, writes one byte to
// the file descriptor named by VORNDEK_PROBE_FD. With VORNDEK_PROBE_EXIT=1
// the program then ends at once, so a start is measured up to its first
// frame and not to its teardown.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <unistd.h>


class FirstFrameProbe : public QObject {
public:
    FirstFrameProbe()
        : fd(qEnvironmentVariableIsSet("VORNDEK_PROBE_FD") ? qEnvironmentVariableIntValue("VORNDEK_PROBE_FD") : -1),
          exitAfter(qEnvironmentVariableIntValue("VORNDEK_PROBE_EXIT") == 1)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            seen = true;
            // The paint of the whole window and its flush finish before
            // the event loop takes the next event.
            QTimer::singleShot(0, this, [this] { Report(); });
        }
        return false;
    }

private:
    void Report()
    {
        const QString shot = qEnvironmentVariable("VORNDEK_PROBE_SHOT");
        if (!shot.isEmpty()) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible())
                    window->grab().save(shot);
            }
        }
        if (fd >= 0) {
            const char byte = 'F';
            (void)!::write(fd, &byte, 1);
        }
        if (exitAfter)
            ::_exit(0);
    }

    int fd;
    bool exitAfter;
    bool seen = false;
};
