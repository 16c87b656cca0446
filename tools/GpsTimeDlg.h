#pragma once
// The GPS time window (dialog 195): a small window that tries once a second
// to set the system clock from the receiver's RMC sentence, showing
// each step in its status text, until an attempt succeeds (then it shows the
// date and time it set and closes itself) or Return is touched. An attempt
// runs on the user-interface thread; its reads are bounded by the port's
// time-out.

#include "toolkit/Dialog.h"
#include "tools/NmeaSentence.h"

#include <QDateTime>

class CGpsTimeDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 195;
    static constexpr int kTimeField = 1064;
    static constexpr int kStatusText = 1061;
    static constexpr int kStatusCaption = 1000;
    static constexpr int kDateField = 1065;
    static constexpr int kReturn = 1021;
    static constexpr int kRadarPicture = 1062;
    static constexpr int kStatusBox = 1063;

    static constexpr int kAttemptTimer = 1;
    static constexpr int kCloseTimer = 2;
    static constexpr int kFirstAttemptMs = 100;
    static constexpr int kRetryMs = 1000;
    static constexpr int kCloseMs = 100;

    explicit CGpsTimeDlg(QWidget* owner);

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control) override;
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnTimer(int id) override;
    void OnPaint(QPainter& painter) override;
    ControlColours OnCtlColor(QWidget* control, int ctlType) override;

private:
    // The caption, the status and the fields each in a place of their own
    // that holds their texts, the window grown round them.
    void LayOutForTexts();
    void RunAttempt();
    void ShowStatus(const QString& text);
    void ShowClockSet(const QDateTime& utc);
    // Keeps the receiver's position for the day and night skins.
    void RecordPosition(const nmea::Position& fix);
};
