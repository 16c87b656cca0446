#pragma once
// The shortcut browser (dialog 138): the shortcut files of one category
// (programs, games or system tools) on twelve large buttons a page. A touch
// starts a shortcut through the file launcher; Del arms the next touch to
// delete one after a confirmation; Add makes a shortcut for a program file
// chosen in the open-file dialog. The category is the one the PROGRAM, GAME
// or SYSTEM entry opens the screen with.
// The list, paging and layout logic lives in ShortcutList.h and
// ShortcutLayout.h; this class wires the controls to it.

#include "toolkit/Dialog.h"
#include "tools/ShortcutList.h"

#include <QStringList>

class CIconButton;

class CShortcutListDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 138;
    static constexpr int kFirstSlot = 1007; // "Button1" .. "Button12" are 1007 .. 1018
    static constexpr int kReturn = 1021;
    static constexpr int kPrev = 1022;
    static constexpr int kNext = 1023;
    static constexpr int kDel = 1024;
    static constexpr int kAdd = 1025;
    static constexpr int kPageLabel = 1060;
    static constexpr int kPrompt = 1070;

    // "Programs", "Games" or "System"; any other category shows "System".
    explicit CShortcutListDlg(const QString& category, QWidget* parent = nullptr);

    const QStringList& Shortcuts() const { return shortcuts; }
    bool InDeleteMode() const { return deleteMode; }

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control) override;
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    ControlColours OnCtlColor(QWidget* control, int ctlType) override;

private:
    CIconButton& Button(int id) const;
    void LayOut();
    void SetUpLabelFonts();
    void FillSlots();
    void UpdatePaging();
    void SetDeleteMode(bool on);
    QString ShortcutPath(const QString& fileName) const;
    void TouchSlot(int slot);
    void DeleteShortcut(const QString& caption, const QString& path);
    void AddShortcut();
    void AddProgram(const QString& programPath);
    bool WriteShortcut(const QString& path, const QString& programPath) const;

    const QString category;
    ShortcutCategoryLook look;
    QStringList shortcuts;
    ShortcutPaging paging;
    bool deleteMode = false;
};
