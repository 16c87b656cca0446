/*
 * Keeps each control's touch area as a dynamic property on the widget itself, so it lives and dies
 * with the control. Growing an area reads the siblings' areas first, so of two neighbours the one
 * grown earlier keeps its room.
 */
#include "toolkit/TouchArea.h"

#include "toolkit/FingerRule.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
constexpr char kProperty[] = "vorndekTouchArea";
} // namespace

void SetTouchArea(QWidget& control, const QRect& areaInParent)
{
    control.setProperty(kProperty, areaInParent);
}

QRect TouchAreaOf(const QWidget& control)
{
    // The union keeps the control's present rectangle touchable even after it has moved or grown
    // past the stored area.
    const QVariant area = control.property(kProperty);
    return area.isValid() ? area.toRect().united(control.geometry()) : control.geometry();
}

void GrowTouchAreaForFinger(QWidget& control)
{
    QWidget* parent = control.parentWidget();
    if (!parent)
        return;
    std::vector<QRect> others;
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Texts and the frames of group boxes take no touch; a touch on one
        // beside the control is the control's.
        if (sibling == &control || !sibling->isVisibleTo(parent) || qobject_cast<QLabel*>(sibling)
            || qobject_cast<QGroupBox*>(sibling))
            continue;
        // The sibling's touch area counts, not just its rectangle, so two grown areas are kept
        // apart.
        others.push_back(TouchAreaOf(*sibling));
    }
    SetTouchArea(control, GrowTouchArea(control.geometry(), CurrentFingerRule().TouchPixels(),
                                        QRect(QPoint(0, 0), parent->size()), others));
}

} // namespace platform
