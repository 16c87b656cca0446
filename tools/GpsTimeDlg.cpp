#include "tools/GpsTimeDlg.h"

#include "controls/BuiltinPictures.h"
#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "core/ConfigKeys.h"
#include "core/DayNightSettings.h"
#include "core/IniStore.h"
#include "platform/Clock.h"
#include "toolkit/FingerLayout.h"
#include "toolkit/Fonts.h"
#include "toolkit/TouchArea.h"
#include "platform/SerialPort.h"
#include "tools/BuildDate.h"
#include "tools/GpsAttempt.h"
#include "tools/GpsConfig.h"
#include "tools/GpsLayout.h"
#include "resources/GpsTexts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int kRadarBitmap = 197;
constexpr int kCloseIcon = 198;
constexpr int kCloseIconSize = 24;
constexpr int kFieldFontHeight = 18;
constexpr int kFieldFontWeight = 700;
const QColor kBackground(225, 186, 139);
const QColor kStaticText(0, 0, 255);
const QColor kBorder(96, 72, 48);
constexpr quint32 kWhite = 0xFFFFFF;
// Of the screen's width, the most the window grows to for a long status.
constexpr int kWidestPercent = 90;

// Every status an attempt shows on a port: the window is laid out for the
// longest.
QStringList StatusTexts(const QString& first, const QString& portName)
{
    return {first,
            texts::kGpsConnecting,
            texts::kGpsOpenFailed + portName + QLatin1Char(']'),
            texts::kGpsConnected,
            texts::kGpsSetupFailed,
            texts::kGpsReceiving,
            texts::kGpsAnalysing,
            texts::kGpsClockFailed,
            texts::kGpsDone};
}

} // namespace

CGpsTimeDlg::CGpsTimeDlg(QWidget* owner) : CDialog(kTemplateId, owner)
{
    SetBackControl(kReturn);
}

QWidget* CGpsTimeDlg::CreateControl(const platform::ControlTemplate& control)
{
    if (control.id == kReturn)
        return new CIconButton;
    return nullptr;
}

bool CGpsTimeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto& back = ControlAs<CIconButton>(kReturn);
    back.setText(QString());
    back.SetIcons(kCloseIcon, kCloseIconSize, kCloseIconSize);
    for (quint8 slot : {CIconButton::HoverBackground, CIconButton::NormalBackground, CIconButton::FocusBackground})
        back.SetColour(slot, kWhite, false);
    back.SetDrawBorder(false);

    const QFont fieldFont = platform::MakeFont(QStringLiteral("System"), kFieldFontHeight, kFieldFontWeight);
    for (int id : {kDateField, kTimeField}) {
        Control(id).setFont(fieldFont);
        SetDlgItemText(id, QString());
    }

    // The radar picture keeps its size; only a screen too small for it
    // shrinks it into its place.
    auto& radar = ControlAs<QLabel>(kRadarPicture);
    QImage picture = BuiltinBitmap(kRadarBitmap);
    if (picture.width() > radar.width() || picture.height() > radar.height())
        picture = picture.scaled(radar.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    radar.setPixmap(QPixmap::fromImage(picture));
    radar.setAlignment(Qt::AlignCenter);

    RaiseTextToCaps(*this, {kStatusText, kStatusCaption});
    LayOutForTexts();
    platform::GrowTouchAreaForFinger(back);
    SetTimer(kAttemptTimer, kFirstAttemptMs);
    return true;
}

void CGpsTimeDlg::LayOutForTexts()
{
    const auto placeOf = [this](int id) { return Control(id).geometry(); };
    const gpslayout::Places atTemplate{size(), placeOf(kRadarPicture), placeOf(kStatusBox), placeOf(kStatusCaption),
                                       placeOf(kStatusText), placeOf(kDateField), placeOf(kTimeField), placeOf(kReturn)};
    const QFontMetrics captionFont(Control(kStatusCaption).font());
    const QFontMetrics statusFont(Control(kStatusText).font());
    const QStringList statuses = StatusTexts(GetDlgItemText(kStatusText), GpsPortName(MainConfig()));
    gpslayout::Needs needs;
    needs.caption = captionFont.size(0, GetDlgItemText(kStatusCaption));
    needs.statusSize = [&](int width) {
        QSize room;
        for (const QString& text : statuses)
            room = room.expandedTo(statusFont.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).size());
        return room;
    };
    const QFontMetrics fieldFont(Control(kDateField).font());
    needs.field = fieldFont.size(0, QStringLiteral("0000-00-00")).expandedTo(fieldFont.size(0, QStringLiteral("00:00:00 UTC")));
    needs.gap = captionFont.averageCharWidth() / 2;
    const QSize screen = platform::DialogScreenSize();
    needs.widest = screen.width() * kWidestPercent / 100;

    const gpslayout::Places laid = gpslayout::LayOut(atTemplate, needs);
    for (const auto& [id, place] : {std::pair{kRadarPicture, laid.radar}, {kStatusBox, laid.box}, {kStatusCaption, laid.caption},
                                     {kStatusText, laid.status}, {kDateField, laid.date}, {kTimeField, laid.time},
                                     {kReturn, laid.back}})
        Control(id).setGeometry(place);
    setFixedSize(laid.window);
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void CGpsTimeDlg::OnCommand(int id, int notification)
{
    if (id == kReturn && notification == BN_CLICKED) {
        KillTimer(kAttemptTimer);
        KillTimer(kCloseTimer);
        EndDialog(0);
    }
}

void CGpsTimeDlg::OnTimer(int id)
{
    if (id == kAttemptTimer) {
        KillTimer(kAttemptTimer);
        RunAttempt();
    } else if (id == kCloseTimer) {
        KillTimer(kCloseTimer);
        EndDialog(0);
    }
}

void CGpsTimeDlg::RunAttempt()
{
    // The port is opened afresh for every attempt and never held between them.
    const std::unique_ptr<platform::SerialPort> port = platform::CreateSerialPort();
    GpsAttempt attempt(*port, [this](const QString& text) { ShowStatus(text); },
                       [](const QDateTime& utc) { return platform::SetSystemTimeUtc(utc); }, BuildDate());
    if (attempt.Run(GpsPortName(MainConfig()), GpsLineSpeed(MainConfig()))) {
        ShowClockSet(attempt.ClockSet());
        if (attempt.Position())
            RecordPosition(*attempt.Position());
        SetTimer(kCloseTimer, kCloseMs);
    } else {
        SetTimer(kAttemptTimer, kRetryMs);
    }
}

void CGpsTimeDlg::ShowStatus(const QString& text)
{
    SetDlgItemText(kStatusText, text);
    // The attempt holds the thread: paint each step now, not after it.
    QWidget& status = Control(kStatusText);
    if (status.isVisible())
        status.repaint();
}

void CGpsTimeDlg::ShowClockSet(const QDateTime& utc)
{
    ShowControl(kStatusCaption, false);
    ShowControl(kStatusText, false);
    SetDlgItemText(kDateField, utc.toString(QStringLiteral("yyyy-MM-dd")));
    SetDlgItemText(kTimeField, utc.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" UTC"));
    ShowControl(kDateField, true);
    ShowControl(kTimeField, true);
}

// The one other writer of the configuration file besides the settings
// sheet: only while the skins follow the sun, and only for a move of more
// than 10 km, so the file is not rewritten on every attempt. The window
// shows no message box (it may stand alone at start-up), so a save that
// fails, or that the store refuses over a file it could not read, leaves
// the position in memory for the next fix.
void CGpsTimeDlg::RecordPosition(const nmea::Position& fix)
{
    CIniStore& config = MainConfig();
    if (daynight::RecordPosition(config, sun::Place{fix.latitude, fix.longitude}))
        config.Save(this, config::FilePath(), MissingFile::Create, SaveMessage::Leave);
}

void CGpsTimeDlg::OnPaint(QPainter& painter)
{
    // The window's border: it sits on the menu without a frame of the
    // window system.
    painter.setPen(kBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

ControlColours CGpsTimeDlg::OnCtlColor(QWidget*, int ctlType)
{
    ControlColours colours;
    if (ctlType == CTLCOLOR_DLG) {
        colours.brush = ControlColours::Brush::Solid;
        colours.brushColour = kBackground;
    } else if (ctlType == CTLCOLOR_STATIC) {
        colours.brush = ControlColours::Brush::Solid;
        colours.brushColour = Qt::white;
        colours.textColour = kStaticText;
    }
    return colours;
}
