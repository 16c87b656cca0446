#pragma once
// A page of the settings sheet: a borderless child dialog that the sheet
// creates inside its tab control. The sheet loads and saves the page's
// values; the page only keeps its controls in step while the user works on
// it: its enable rule, the "..." buttons that put a chosen file into the
// edit beside them, and the spins without a buddy, which show each step in
// the edit beside them (typing into the edit does not move the spin).

#include "toolkit/Dialog.h"

#include <QString>
#include <map>
#include <vector>

class CSettingsPage : public CDialog {
    Q_OBJECT
public:
    explicit CSettingsPage(int templateId, QWidget* owner = nullptr) : CDialog(templateId, owner) { FitFontOnBuild(); }

    // Enables the controls that depend on others; the sheet calls it right
    // after loading the value they depend on. Pages without a rule do nothing.
    virtual void ApplyEnableRule() {}
    // Fills a list whose entries the page finds itself.
    virtual void FillList(int id);

    // Lays the page out for a finger in room: in the template's rows, or,
    // where they do not fit, with the rows the page joins on a small screen.
    QSize LayOutInto(QSize room);

    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);

protected:
    // A "..." button and the edit that takes the chosen file's full path.
    struct BrowseButton {
        int button;
        int edit;
        QString filter; // "text|patterns|" pairs
        unsigned flags;
    };
    // A spin and the edit that shows its position.
    struct SpinEdit {
        int spin;
        int edit;
    };
    // Set by each page in its constructor.
    std::vector<BrowseButton> browseButtons;
    std::vector<SpinEdit> spinEdits;
    // On a screen too small for its rows: control -> the control it
    // follows in that one's row.
    std::map<int, int> smallScreenRows;

    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;

private:
    void Browse(const BrowseButton& browse);
};
