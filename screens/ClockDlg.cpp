/*
 * Shows the date, the half of the day and the time in three labels that a repeating timer keeps
 * current. OnInitDialog sets the label rectangles and full-size fonts before it starts the timer,
 * because each tick fits the texts to those widths. OnTimer turns one reading of the clock into
 * three texts and hands each to UpdateLabel, which touches a label only on a change. A tap, Enter
 * and Escape all end in Close.
 */
#include "screens/ClockDlg.h"

#include "core/AppGlobals.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "toolkit/Fonts.h"
#include "screens/ClockFace.h"
#include "toolkit/NightLook.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// Device colours: the date light blue, AM/PM light red, the time black.
const QColor kBackground(255, 255, 255);
const QColor kDateColour(180, 180, 255);
const QColor kHalfDayColour(255, 120, 120);
const QColor kTimeColour(0, 0, 0);

QFont ClockFont(int pixelHeight)
{
    QFont font = platform::MakeFont(QStringLiteral("System"), pixelHeight, 700);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

CClockDlg::CClockDlg(QWidget* parent) : CDialog(kTemplateId, parent) {}

QWidget* CClockDlg::CreateControl(const platform::ControlTemplate& control)
{
    // One line each, vertically centred; the date left-aligned, the others centred.
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    const Qt::Alignment across = control.id == kDateLabel ? Qt::AlignLeft : Qt::AlignHCenter;
    label->setAlignment(across | Qt::AlignVCenter);
    return label;
}

bool CClockDlg::OnInitDialog()
{
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    setGeometry(0, 0, width, height);

    const ClockLabelRects rects = ClockLayout(width, height);
    Control(kDateLabel).setGeometry(rects.date);
    Control(kHalfDayLabel).setGeometry(rects.halfDay);
    Control(kTimeLabel).setGeometry(rects.time);

    const ClockFontHeights fonts = ClockFonts(width, height);
    // The full-size fonts are kept as members because UpdateLabel may give a label a narrowed
    // copy, and the next fitting has to start from the full width again.
    dateFont = ClockFont(fonts.date);
    halfDayFont = ClockFont(fonts.halfDay);
    timeFont = ClockFont(fonts.time);
    Control(kDateLabel).setFont(dateFont);
    Control(kHalfDayLabel).setFont(halfDayFont);
    Control(kTimeLabel).setFont(timeFont);

    // The template's placeholders never show; the first tick fills the labels.
    for (int id : {kDateLabel, kHalfDayLabel, kTimeLabel})
        SetDlgItemText(id, QString());
    SetTimer(kTickTimer, kTickMs);
    return true;
}

void CClockDlg::OnTimer(int id)
{
    if (id != kTickTimer)
        return;
    // The clock is read once for all three texts, so they cannot disagree when a tick falls on
    // midnight or noon.
    const ClockTexts texts = ClockTextsAt(platform::CurrentClock().LocalNow(), platform::Device::Current().locale());
    UpdateLabel(kHalfDayLabel, texts.halfDay);
    UpdateLabel(kDateLabel, texts.date);
    UpdateLabel(kTimeLabel, texts.time);
}

void CClockDlg::UpdateLabel(int id, const QString& text)
{
    // An unchanged text also skips the font fitting: in most seconds only the time label gets past
    // this point.
    if (GetDlgItemText(id) == text)
        return;
    QWidget& label = Control(id);
    const QFont& full = id == kDateLabel ? dateFont : id == kHalfDayLabel ? halfDayFont : timeFont;
    // Fitting starts from the full font and not from the label's present one, so a text that
    // becomes shorter, as when 12:59:59 turns into 1:00:00, gets its width back.
    const QFont fitted = FontFittingWidth(full, text, label.width());
    if (fitted != label.font())
        label.setFont(fitted);
    SetDlgItemText(id, text);
}

ControlColours CClockDlg::OnCtlColor(QWidget* control, int ctlType)
{
    ControlColours colours;
    if (ctlType != CTLCOLOR_STATIC && ctlType != CTLCOLOR_DLG)
        return colours;
    colours.brush = ControlColours::Brush::Solid;
    // At night dark, the time light; the coloured date and half-day texts
    // read on both.
    colours.brushColour = platform::ByDayOrNight(kBackground);
    if (ctlType == CTLCOLOR_STATIC) {
        switch (ControlId(control)) {
        case kDateLabel: colours.textColour = kDateColour; break;
        case kHalfDayLabel: colours.textColour = kHalfDayColour; break;
        // The time is black by day, so it has to change along with the background to stay readable
        // at night.
        case kTimeLabel: colours.textColour = platform::ByDayOrNight(kTimeColour); break;
        default: break;
        }
    }
    return colours;
}

void CClockDlg::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Close();
}

void CClockDlg::Close()
{
    // The timer stops before the dialog ends, so that no further tick is due for a closed clock.
    KillTimer(kTickTimer);
    EndDialog(0);
}
