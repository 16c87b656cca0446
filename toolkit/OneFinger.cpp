#include "toolkit/OneFinger.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

// Every widget is polished before it is first shown, after its class has
// set its attributes (a scroll area's viewport asks for touches as it is
// made).
class OneFingerRule : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType())
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_AcceptTouchEvents, false);
        return false;
    }
};

} // namespace

void TakeOneFingerOnly()
{
    static OneFingerRule* rule = nullptr;
    if (rule || !qApp)
        return;
    rule = new OneFingerRule;
    rule->setParent(qApp);
    qApp->installEventFilter(rule);
}

} // namespace platform
