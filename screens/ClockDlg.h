#pragma once
// The full-screen clock (dialog 201): the date with the weekday, "AM" or
// "PM" and the time in large figures on white, refreshed every second.
// A tap anywhere, on a label too, closes it.

#include "toolkit/Dialog.h"

#include <QFont>

class QLabel;

class CClockDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 201;
    static constexpr int kDateLabel = 1065;
    static constexpr int kHalfDayLabel = 1066;
    static constexpr int kTimeLabel = 1064;
    static constexpr int kTickTimer = 1;
    static constexpr int kTickMs = 1000;

    explicit CClockDlg(QWidget* parent = nullptr);

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control) override;
    bool OnInitDialog() override;
    void OnTimer(int id) override;
    ControlColours OnCtlColor(QWidget* control, int ctlType) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Enter and Escape close the screen as a tap does.
    void OnOK() override { Close(); }
    void OnCancel() override { Close(); }

private:
    void Close();
    // Rewrites a label only when its text changes, so the others do not flicker.
    void UpdateLabel(int id, const QString& text);

    QFont dateFont;
    QFont halfDayFont;
    QFont timeFont;
};
