#pragma once
// The settings sheet (dialog 177): seven pages in a tab control, loaded from
// the main configuration store when it opens and written back on Save, in
// the order of the sheet's table (SettingsTable.h). Save stores the file,
// mirrors the GPS port into the registry for the GPS program and closes
// with IDOK; a save that fails keeps the sheet open. Return closes with
// IDCANCEL and writes nothing.
//
// The pages are the rows of one table (SettingsSheetDlg.cpp): a new page is
// one more row there, with its keys as rows of the settings table.

#include "toolkit/Dialog.h"
#include "settings/SettingsTable.h"

#include <memory>
#include <vector>

class CSettingsPage;

class CSettingsSheetDlg : public CDialog, private ISettingsForm {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 177;
    static constexpr int kTabs = 1026;

    explicit CSettingsSheetDlg(QWidget* owner);
    ~CSettingsSheetDlg() override;

    // How the sheet closed: Save or Return, and whether Save came with the
    // skin page's "Edit" box ticked.
    struct Outcome {
        bool saved = false;
        bool editRequested = false;
    };
    // Runs the sheet modally and tells how it closed.
    Outcome Run();

    // The page of a tab; its controls are the sheet's to load and save.
    CSettingsPage& Page(SettingsPage page) const;
    int PageCount() const { return static_cast<int>(pages.size()); }

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;

private:
    CSettingsPage* PageAtTab(int tab) const;
    void MirrorGpsPort();
    // Lays the pages and the sheet out for a finger inside room; false when
    // the sheet does not fit it.
    bool LayOutInto(QSize room);

    // The table's view of the pages.
    bool IsChecked(SettingsPage page, int id) const override;
    void SetChecked(SettingsPage page, int id, bool checked) override;
    QString Text(SettingsPage page, int id) const override;
    void SetText(SettingsPage page, int id, const QString& text) override;
    void SelectEntry(SettingsPage page, int id, const QString& value) override;
    void SetSpin(SettingsPage page, int id, int lower, int upper, int position) override;
    void FillList(SettingsPage page, int id) override;
    void ApplyEnableRule(SettingsPage page) override;

    struct OpenPage {
        SettingsPage page;
        std::unique_ptr<CSettingsPage> dialog;
    };
    std::vector<OpenPage> pages; // in tab order
    LoadedTexts loaded;          // what the pages showed when the sheet opened
    bool editRequested = false;
};
