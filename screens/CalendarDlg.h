#pragma once
// The calendar (dialog 182): the platform's month calendar over the whole
// screen on white, with a Return button exactly where the menu's EXIT
// button lies. It only shows the calendar; nothing chosen in it is used.

#include "toolkit/Dialog.h"

class CIconButton;

class CCalendarDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 182;
    static constexpr int kReturnButton = 1021;
    static constexpr int kCalendar = 1059;
    static constexpr int kReturnIcon = 142; // a white cross on a red square

    explicit CCalendarDlg(QWidget* parent = nullptr);

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control) override;
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    ControlColours OnCtlColor(QWidget* control, int ctlType) override;
};
