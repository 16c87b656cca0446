#pragma once
// The control kinds of dialog templates, one row per kind: how the standard
// control is built from its template entry, how its text is read and set,
// which notifications it sends to the dialog and which colour request it
// makes. The dialog class and the template reader both work from this one
// table, so a new kind is one new row.
//
// A screen may build its own control class for an id (CDialog's
// CreateControl); the row's text and notification functions then still
// apply when that class derives from the standard one (an owner-drawn
// button is a QAbstractButton), and otherwise the control's text is its
// window title and it sends nothing.

#include "toolkit/DialogTemplate.h"

#include <QString>
#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace platform {

// Delivers one notification code of a control to its dialog.
using ControlNotify = std::function<void(int notification)>;

struct ControlKind {
    const char* name;                       // the template's "kind"
    QWidget* (*build)(const ControlTemplate& control, QWidget* parent);
    QString (*text)(const QWidget* control);
    void (*setText)(QWidget* control, const QString& text);
    // Connects the control's signals to notify; context ends the connection.
    void (*connectNotifications)(QWidget* control, QObject* context, const ControlNotify& notify);
    int colourRequest;                      // the ctlType of OnCtlColor
};

// Every kind, in the order the documentation lists them.
const std::vector<ControlKind>& ControlKinds();

// The row of a kind (lower case, as templates are read); nullptr when unknown.
const ControlKind* FindControlKind(const QString& name);

} // namespace platform
