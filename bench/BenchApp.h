#pragma once
// The in-process benchmarks' application: notes when the last paint ended,
// so a figure can run from a touch to the new screen's first frame.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace bench {

class BenchApp : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool paint = event->type() == QEvent::Paint;
        const bool result = QApplication::notify(receiver, event);
        if (paint) {
            lastPaintEndNs = clock.nsecsElapsed();
            if (watched && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->window() == watched)
                watchedPaintEndNs = lastPaintEndNs;
        }
        return result;
    }

    // Runs events until the window has painted its first frame (or a few
    // seconds pass); the milliseconds from `startNs` to its end, -1 when none came.
    double FirstFrameMs(QWidget& window, qint64 startNs)
    {
        watched = &window;
        watchedPaintEndNs = 0;
        QElapsedTimer waited;
        waited.start();
        while (watchedPaintEndNs == 0 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The rest of the same pass, and its flush.
        QCoreApplication::processEvents();
        watched = nullptr;
        return watchedPaintEndNs == 0 ? -1 : double(watchedPaintEndNs - startNs) / 1e6;
    }

    QElapsedTimer clock;
    qint64 lastPaintEndNs = 0;

private:
    QWidget* watched = nullptr;
    qint64 watchedPaintEndNs = 0;
};

} // namespace bench
