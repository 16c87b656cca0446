// Saves what the display shows as a picture:
//   vorndek_demo_screenshot FILE.png
// Used by run-demo.sh --screenshot to look at the demo on a virtual display.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorndek_demo_screenshot FILE.png\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "vorndek_demo_screenshot: cannot grab the screen into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
