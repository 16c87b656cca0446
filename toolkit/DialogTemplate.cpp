/*
 * Turns JSON descriptions of dialogs into DialogTemplate values, from text a caller supplies or
 * from the resources built into the program. LoadDialogTemplate opens the resource of an id,
 * passes its bytes to ParseDialogTemplate and keeps the result in a map for later calls. Parsing
 * checks the dialog's id and size, then takes the controls in order through ReadControl; the first
 * fault ends it, with the reason going out through Fail.
 */
#include "toolkit/DialogTemplate.h"

#include "toolkit/DialogKinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <map>

// The templates live in a static library: their resource must be pulled in
// by name once (outside any namespace, as Qt requires).
static void InitTemplateResources()
{
    // The static's initialiser runs on the first call only, so each function that needs the
    // resources can simply call this first.
    static const bool done = [] {
        Q_INIT_RESOURCE(templates);
        return true;
    }();
    (void)done;
}

namespace platform {

namespace {

bool Fail(QString* error, const QString& reason)
{
    // A caller may pass null when it wants no reason; the constant false lets a check fail in one
    // return statement.
    if (error)
        *error = reason;
    return false;
}

bool ReadRect(const QJsonValue& value, QRect& rect)
{
    // A missing or non-array value becomes an empty array, which the size test turns away.
    const QJsonArray a = value.toArray();
    if (a.size() != 4)
        return false;
    // toInt would quietly make 0 of a string, so the type is checked beforehand.
    for (const QJsonValue& v : a) {
        if (!v.isDouble())
            return false;
    }
    rect = QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
    // Left and top may be negative, and a width or height of 0 passes.
    return rect.width() >= 0 && rect.height() >= 0;
}

QStringList ReadStyles(const QJsonValue& value)
{
    QStringList styles;
    // HasStyle compares exactly, so code must ask for styles in lower case. Words are not checked
    // against a list.
    for (const QJsonValue& v : value.toArray())
        styles << v.toString().toLower();
    return styles;
}

bool ReadControl(const QJsonObject& o, ControlTemplate& control, QString* error)
{
    if (!o.value(QStringLiteral("id")).isDouble())
        return Fail(error, QStringLiteral("a control without an id"));
    control.id = o.value(QStringLiteral("id")).toInt();
    const QString where = QStringLiteral("control %1: ").arg(control.id);
    control.kind = o.value(QStringLiteral("kind")).toString().toLower();
    if (!KnownControlKinds().contains(control.kind))
        return Fail(error, where + QStringLiteral("unknown kind \"%1\"").arg(control.kind));
    if (!ReadRect(o.value(QStringLiteral("rect")), control.rect))
        return Fail(error, where + QStringLiteral("the rectangle is not four non-negative sizes"));
    control.caption = o.value(QStringLiteral("caption")).toString();
    control.styles = ReadStyles(o.value(QStringLiteral("style")));
    for (const QJsonValue& item : o.value(QStringLiteral("items")).toArray())
        control.items << item.toString();
    // The default also applies when the value is present but not a boolean.
    control.visible = o.value(QStringLiteral("visible")).toBool(true);
    control.tabStop = o.value(QStringLiteral("tabstop")).toBool(false);
    control.disabled = o.value(QStringLiteral("disabled")).toBool(false);
    return true;
}

} // namespace

const ControlTemplate* DialogTemplate::Find(int controlId) const
{
    // The pointer leads into the controls vector: it holds only while the template lives and its
    // controls are not changed.
    for (const ControlTemplate& c : controls) {
        if (c.id == controlId)
            return &c;
    }
    return nullptr;
}

const QStringList& KnownControlKinds()
{
    static const QStringList kinds = [] {
        QStringList names;
        for (const ControlKind& kind : ControlKinds())
            names << QLatin1String(kind.name);
        return names;
    }();
    return kinds;
}

bool ParseDialogTemplate(const QByteArray& json, DialogTemplate& out, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject())
        return Fail(error, QStringLiteral("not a JSON object: ") + parseError.errorString());
    const QJsonObject o = doc.object();
    if (!o.value(QStringLiteral("id")).isDouble())
        return Fail(error, QStringLiteral("the dialog has no id"));
    const QJsonArray size = o.value(QStringLiteral("size")).toArray();
    if (size.size() != 2 || !size[0].isDouble() || !size[1].isDouble())
        return Fail(error, QStringLiteral("the dialog size is not two numbers"));

    // Filled in a local, so a failure at a later control leaves the caller's out as it was.
    DialogTemplate t;
    t.id = o.value(QStringLiteral("id")).toInt();
    t.size = QSize(size[0].toInt(), size[1].toInt());
    const QJsonObject font = o.value(QStringLiteral("font")).toObject();
    t.fontFace = font.value(QStringLiteral("face")).toString();
    // Without a font the size stays 0, which FitFontForFinger takes as no font to fit.
    t.fontPoints = font.value(QStringLiteral("points")).toInt(0);
    t.title = o.value(QStringLiteral("title")).toString();
    t.styles = ReadStyles(o.value(QStringLiteral("style")));

    QSet<int> ids;
    for (const QJsonValue& v : o.value(QStringLiteral("controls")).toArray()) {
        ControlTemplate control;
        // An entry that is not an object arrives here as an empty one and fails for want of an id.
        if (!ReadControl(v.toObject(), control, error))
            return false;
        // Find stops at the first match, so a second control with the same id could never be
        // reached.
        if (ids.contains(control.id))
            return Fail(error, QStringLiteral("control %1 appears twice").arg(control.id));
        ids.insert(control.id);
        t.controls.push_back(control);
    }
    out = t;
    return true;
}

std::vector<int> DialogTemplateIds()
{
    InitTemplateResources();
    std::vector<int> ids;
    for (const QString& name : QDir(QStringLiteral(":/templates")).entryList({QStringLiteral("*.json")}, QDir::Files)) {
        bool number = false;
        // Only wholly numeric names count: "102.json" gives 102, while "102.old.json" gives
        // "102.old" and is skipped.
        const int id = QFileInfo(name).completeBaseName().toInt(&number);
        if (number)
            ids.push_back(id);
    }
    // The directory lists by name, which puts 1000 before 102; this orders by number.
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool LoadDialogTemplate(int id, DialogTemplate& out, QString* error)
{
    // The templates are built into the program and never change: each is
    // parsed once, where every opening of a screen would parse it again.
    static std::map<int, DialogTemplate> parsed;
    if (const auto known = parsed.find(id); known != parsed.end()) {
        out = known->second;
        return true;
    }
    InitTemplateResources();
    QFile file(QStringLiteral(":/templates/%1.json").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("no template %1").arg(id));
    DialogTemplate read;
    if (!ParseDialogTemplate(file.readAll(), read, error))
        return false;
    // Checked before the map is filled, so a template is never kept under an id it does not carry.
    // Failures are not kept either: the next call reads the file again.
    if (read.id != id)
        return Fail(error, QStringLiteral("template file %1 holds dialog %2").arg(id).arg(read.id));
    // read is moved into the map, so out is copied from the stored entry.
    out = parsed.emplace(id, std::move(read)).first->second;
    return true;
}

} // namespace platform
