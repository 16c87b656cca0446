// A reference for the launcher's memory: the empty window of
// probe_empty_window.cpp that also draws the texts the menu shows after its
// first clock tick (the date, the time and the countdown line), in the
// menu's caption font. What it takes beyond the empty window is what
// drawing those texts costs any Qt program: the font file's pages, the
// shaping and rasterising libraries, the font and glyph caches.
#include "FirstFrameProbe.h"

#include "toolkit/Fonts.h"
#include "resources/Texts.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TextWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::white);
        const struct {
            QRect place;
            int height;
            QString text;
        } lines[] = {
            {{410, 72, 182, 30}, 22, QStringLiteral("2026.12.22")},
            {{602, 72, 182, 30}, 22, QStringLiteral("AM 10:27:13")},
            {{160, 102, 624, 28}, 20, QStringLiteral("네비게이션이 28초 후 자동 실행됩니다.")},
        };
        for (const auto& line : lines) {
            painter.setFont(platform::MakeFont(texts::kCaptionFace, line.height, 700));
            painter.drawText(line.place, Qt::AlignCenter | Qt::TextSingleLine, line.text);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstFrameProbe probe;
    TextWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 800, 480);
    window.show();
    return app.exec();
}
