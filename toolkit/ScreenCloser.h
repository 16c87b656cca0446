#pragma once
// Ends the screens shown over a main window when the program is told to
// end: once started, every modal screen is ended as if cancelled, innermost
// first, those open now and those a caller opens while the ones before
// unwind (a message box after a cancelled step), so that the main window's
// own run can end. The main window itself is left to its owner.

#include <QObject>

class QWidget;

namespace platform {

class ScreenCloser : public QObject {
public:
    explicit ScreenCloser(QWidget* mainWindow);

    void Start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mainWindow_;
    bool active_ = false;
};

} // namespace platform
