#pragma once
// The texts a shown screen cuts: each visible label, button, check box,
// radio button and tab whose text needs more room than its control gives
// it (a wrapped label: more lines than its height holds). The texts of
// skinned and icon buttons and of lists and edits are the user's and are
// left out.

#include <QSize>
#include <QString>
#include <vector>

class QWidget;

namespace textcuts {

struct Cut {
    QString control; // the control's id, or "tab 3" of a tab bar
    QString text;
    QSize need;
    QSize have;
    QString Describe() const;
};

// The cut texts of the screen and of the windows inside it.
std::vector<Cut> CutTexts(QWidget& screen);

} // namespace textcuts
