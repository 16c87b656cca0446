#pragma once
// The settings sheet on a temporary device, run modally with a driver that
// works its controls by id: the fixture writes "\VornDek.ini", loads the
// main configuration store from it as the menu does at start-up, opens the
// sheet and hands it to the test's steps.

#include "TempDevice.h"

#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "toolkit/DialogTab.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "settings/SettingsPages.h"
#include "settings/SettingsSheetDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace settingstest {

inline const QString kConfigPath = QStringLiteral("\\Storage Card\\VornDek\\VornDek.ini");
inline const QString kSkinRoot = QStringLiteral("\\Storage Card\\VornDek\\Skin\\");

class SheetTest : public ::testing::Test {
protected:
    SheetTest()
    {
        SetScreenSize(800, 480);
        device.mkdir(kSkinRoot + QStringLiteral("Default"));
    }

    void Config(const QByteArray& text) { device.write(kConfigPath, text); }
    QByteArray ConfigFile() const { return device.read(kConfigPath); }
    void LoadConfig() { MainConfig().Load(nullptr, kConfigPath); }

    // Loads the store, opens the sheet, runs the steps on it, ends it with
    // Return if the steps left it open, and gives the sheet's result (IDOK
    // for Save, IDCANCEL for Return) and its edit request.
    int Open(const std::function<void(CSettingsSheetDlg&)>& steps)
    {
        LoadConfig();
        CSettingsSheetDlg sheet(nullptr);
        platform::ScopedModalDriver driver([&](CDialog& shown) {
            EXPECT_EQ(&shown, &sheet);
            steps(sheet);
            if (sheet.isVisible())
                platform::PressControl(sheet, IDCANCEL);
        });
        const CSettingsSheetDlg::Outcome outcome = sheet.Run();
        editRequest = outcome.editRequested ? 1 : 0;
        return outcome.saved ? IDOK : IDCANCEL;
    }
    // Opens the sheet and presses Save at once.
    int SaveUntouched()
    {
        return Open([](CSettingsSheetDlg& sheet) { platform::PressControl(sheet, IDOK); });
    }

    TempDevice device;
    platform::MessageRecorder messages;
    int editRequest = -1;
};

inline CSettingsPage& PageOf(CSettingsSheetDlg& sheet, SettingsPage page)
{
    return sheet.Page(page);
}

inline bool Ticked(CSettingsPage& page, int id)
{
    return page.ControlAs<QAbstractButton>(id).isChecked();
}

inline QComboBox& ListOf(CSettingsPage& page, int id)
{
    return page.ControlAs<QComboBox>(id);
}

// Touches a tab as a finger would.
inline void TouchTab(CSettingsSheetDlg& sheet, int index)
{
    QTabBar& bar = sheet.ControlAs<CTabCtrl>(CSettingsSheetDlg::kTabs).Bar();
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.tabRect(index).center());
}

// The lines of a CR LF file.
inline QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

} // namespace settingstest
