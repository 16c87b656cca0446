/*
 * Fills the screen with a month calendar and a single icon button that closes the dialog.
 * OnInitDialog replaces the template's places with ones worked out from the screen size, and the
 * calendar's top depends on the touch area of the button. The day or night colour is applied in
 * two places, the button's own slots and OnCtlColor for the dialog's surface.
 */
#include "screens/CalendarDlg.h"

#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "toolkit/FingerRule.h"
#include "toolkit/NightLook.h"
#include "toolkit/TouchArea.h"
#include "screens/CalendarLayout.h"

#include <QCalendarWidget>

namespace {
constexpr quint32 kWhite = 0xFFFFFF;
}

CCalendarDlg::CCalendarDlg(QWidget* parent) : CDialog(kTemplateId, parent)
{
    SetBackControl(kReturnButton);
}

QWidget* CCalendarDlg::CreateControl(const platform::ControlTemplate& control)
{
    if (control.id == kReturnButton)
        return new CIconButton;
    return nullptr;
}

bool CCalendarDlg::OnInitDialog()
{
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    setGeometry(0, 0, width, height);

    auto& calendar = ControlAs<QCalendarWidget>(kCalendar);
    const QRect screen(0, 0, width, height);
    // QRect::bottom() is the last row inside the rectangle, so the first free row is one further:
    // an area of 40 rows starting at row 0 has bottom 39 and gives 40. An empty button place
    // reserves nothing.
    const int belowReturn = ReturnRect().isEmpty() ? 0
        : platform::GrowTouchArea(ReturnRect(), platform::CurrentFingerRule().TouchPixels(), screen, {}).bottom() + 1;
    // The calendar's current geometry is read here before it is overwritten, and its left edge
    // becomes the margin on the right and at the bottom.
    calendar.setGeometry(CalendarPlace(calendar.geometry(), width, height, belowReturn));
    // The device's month calendar speaks the device's language and opens on
    // the device's today.
    calendar.setLocale(platform::Device::Current().locale());
    calendar.setSelectedDate(platform::CurrentClock().LocalNow().date());

    auto& back = ControlAs<CIconButton>(kReturnButton);
    back.setGeometry(ReturnRect());
    back.setText(QString());
    back.SetIcons(kReturnIcon, 24, 24);
    for (quint8 slot : {CIconButton::HoverBackground, CIconButton::NormalBackground, CIconButton::FocusBackground})
        back.SetColour(slot, platform::DeviceColourByDayOrNight(kWhite));
    back.SetDrawBorder(false);
    platform::GrowTouchAreaForFinger(back);
    return true;
}

void CCalendarDlg::OnCommand(int id, int notification)
{
    if (id == kReturnButton && notification == BN_CLICKED) {
        // Returning here keeps the click that ends the dialog from also reaching the base handler.
        EndDialog(0);
        return;
    }
    CDialog::OnCommand(id, notification);
}

ControlColours CCalendarDlg::OnCtlColor(QWidget*, int ctlType)
{
    ControlColours colours;
    if (ctlType == CTLCOLOR_DLG) {
        colours.brush = ControlColours::Brush::Solid;
        colours.brushColour = platform::ByDayOrNight(Qt::white);
    }
    return colours;
}
