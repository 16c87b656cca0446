#pragma once
// Dialog templates held as data: one JSON file per dialog id in the
// resources (":/templates/<id>.json"), compiled into the program.
//
//   { "id": 102, "size": [180, 144], "font": {"face": "System", "points": 12},
//     "style": ["popup", "appwindow"], "title": "",
//     "controls": [ { "id": 1000, "kind": "button", "caption": "Large1",
//                     "rect": [25, 37, 41, 41], "style": ["ownerdraw"],
//                     "visible": true, "tabstop": true, "disabled": false } ] }
//
// Rectangles are left, top, width, height in dialog units. A list box or
// combo box may carry "items", the entries it starts with (no selection). "visible"
// defaults to true, "tabstop" and "disabled" to false. Style words are
// lower case. The dialog's: "caption" (a title bar), "noclose" (with
// "caption": a title bar without a close box), "appwindow" (a main
// window listed on the task bar), "center" (centred on the screen). The
// controls': "group" (starts a run of radio buttons), "ownerdraw", "default"
// (the dialog's default push button), "center" and "right" (static text
// alignment), "multiline", "password", "readonly", "number" (edits; a number
// edit takes digits only from the keyboard and centres them), "dropdownlist"
// (a combo box without an edit), "sort" (lists keep their entries sorted),
// "checked", and for list views "icon"
// (large icons) and "singlesel" (one selected item at most). The kinds are
// the rows of toolkit/DialogKinds.cpp.

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

struct ControlTemplate {
    int id = 0;
    QString kind;
    QString caption;
    QStringList styles;
    QStringList items;  // the entries a list box or combo box starts with
    QRect rect;
    bool visible = true;
    bool tabStop = false;
    bool disabled = false;

    bool HasStyle(const QString& word) const { return styles.contains(word); }
};

struct DialogTemplate {
    int id = 0;
    QSize size;
    QString fontFace;
    int fontPoints = 0;
    QString title;
    QStringList styles;
    std::vector<ControlTemplate> controls;

    bool HasStyle(const QString& word) const { return styles.contains(word); }
    const ControlTemplate* Find(int controlId) const;
};

// The control kinds a template may use.
const QStringList& KnownControlKinds();

// Parses template text. False, with a reason, on malformed JSON, a missing
// id or rectangle, an unknown kind or two controls with one id.
bool ParseDialogTemplate(const QByteArray& json, DialogTemplate& out, QString* error = nullptr);

// The ids of every compiled-in template, in increasing order.
std::vector<int> DialogTemplateIds();

// Reads the compiled-in template of a dialog id.
bool LoadDialogTemplate(int id, DialogTemplate& out, QString* error = nullptr);

} // namespace platform
