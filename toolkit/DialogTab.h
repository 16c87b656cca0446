#pragma once
// The tab control of the templates' "tab" kind: a strip of tabs across the
// top and, below it, the display area in which a screen places its pages
// (child dialogs created inside the control, see CDialog::CreateChild).
//
// A change of tab by the user is reported twice: selChanging() while
// GetCurSel() still gives the tab being left (hide its page), then
// selChange() with the new tab selected (show its page). SetCurSel, the
// screen's own choice, reports nothing. The focus given to the control goes
// to the strip, whose Left and Right keys change the tab as a touch does.

#include <QWidget>

class QTabBar;

class CTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CTabCtrl(QWidget* parent = nullptr);

    // Inserts a text-only tab; returns its index, -1 when index is negative.
    int InsertItem(int index, const QString& text);
    int GetItemCount() const;
    QString GetItemText(int index) const;
    // -1 while there is no tab.
    int GetCurSel() const { return selection; }
    // Selects a tab without notifications; returns the previous
    // selection, or -1 (changing nothing) for an index without a tab.
    int SetCurSel(int index);

    // Every tab at least this many pixels wide and high (a finger's touch).
    void SetLeastTabSide(int pixels);

    // The part of the control below the tabs, in its own coordinates.
    QRect DisplayArea() const;
    // The strip of tabs, for touching a tab as a finger would.
    QTabBar& Bar() const { return *bar; }

signals:
    void selChanging();
    void selChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnBarChanged(int index);
    void PlaceBar();

    QTabBar* bar;
    int selection = -1;
};
