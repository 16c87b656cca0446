// The reference for the launcher's start: the smallest Qt Widgets program
// that shows a frameless window of the screen's size, with the same probe.
#include "FirstFrameProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstFrameProbe probe;
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 800, 480);
    window.show();
    return app.exec();
}
