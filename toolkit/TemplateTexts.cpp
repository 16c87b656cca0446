/*
 * Finds which texts of the dialog templates need translating, looks them up, and writes the same
 * texts out as C++ source for lupdate. One pair of tests decides both what is translated on screen
 * and what is listed, and one function names the context for both, so a lookup finds the entry
 * that was listed. Nothing is kept between calls. The writer takes its templates from the caller,
 * and the loader at the end supplies the compiled-in ones.
 */
#include "toolkit/TemplateTexts.h"

#include <QCoreApplication>
#include <algorithm>
#include <QMap>
#include <QStringList>

namespace platform {

namespace {

// One letter anywhere is enough: "10 km" counts, while "10", "..." and an empty text do not.
bool HasLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

QString Translate(int templateId, const QString& text)
{
    // Without an installed translation Qt returns the source text, so the caption still shows.
    return QCoreApplication::translate(TemplateTextContext(templateId).constData(), text.toUtf8().constData());
}

// A C++ string literal of text: UTF-8 kept as it is, quotes, backslashes
// and line breaks escaped.
QString Literal(const QString& text)
{
    QString literal = QStringLiteral("\"");
    for (const QChar c : text) {
        // Unescaped, either character would end the literal early or change what follows it: a"b
        // is written as "a\"b".
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            literal += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            literal += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            literal += QStringLiteral("\\r");
        else
            literal += c;
    }
    return literal + QLatin1Char('"');
}

} // namespace

// Lookup and written entries must agree on this name to the letter, for example "dialog 195"; a
// change here orphans the existing translations.
QByteArray TemplateTextContext(int templateId)
{
    return "dialog " + QByteArray::number(templateId);
}

bool IsTranslatedCaption(const ControlTemplate& control)
{
    return !control.HasStyle(QStringLiteral("ownerdraw")) && HasLetter(control.caption);
}

bool IsTranslatedTitle(const DialogTemplate& dialog)
{
    // Only a caption bar shows the title; other windows' titles are names.
    return dialog.HasStyle(QStringLiteral("caption")) && HasLetter(dialog.title);
}

QString ShownCaption(int templateId, const ControlTemplate& control)
{
    return IsTranslatedCaption(control) ? Translate(templateId, control.caption) : control.caption;
}

QString ShownTitle(const DialogTemplate& dialog)
{
    return IsTranslatedTitle(dialog) ? Translate(dialog.id, dialog.title) : dialog.title;
}

QString TemplateTextsSource(const std::vector<DialogTemplate>& templates)
{
    QString source = QStringLiteral(
        "// The texts the dialog templates (resources/templates/*.json) show, for\n"
        "// lupdate, which cannot read JSON. Written by the vorndek_template_texts\n"
        "// program (the vorndek_update_translations target runs it); never compiled.\n"
        "// A test fails when it is behind the templates.\n\n"
        "#include <QtGlobal>\n\n"
        "[[maybe_unused]] static const char* const kTemplateTexts[] = {\n");
    for (const DialogTemplate& dialog : templates) {
        // One entry per text of a dialog; its note names every control showing it.
        QStringList texts;
        // The map sorts by text, so the separate list keeps the order of first appearance, title
        // first.
        QMap<QString, QStringList> shownBy;
        auto add = [&](const QString& text, const QString& where) {
            if (!shownBy.contains(text))
                texts << text;
            shownBy[text] << where;
        };
        if (IsTranslatedTitle(dialog))
            add(dialog.title, QStringLiteral("title"));
        for (const ControlTemplate& control : dialog.controls) {
            if (IsTranslatedCaption(control))
                add(control.caption, control.kind + QLatin1Char(' ') + QString::number(control.id));
        }
        const QString context = QString::fromLatin1(TemplateTextContext(dialog.id));
        const QString name = dialog.title.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(dialog.title);
        // Two controls of dialog 195 with the same caption give one entry, with a note such as
        // "dialog 195: button 1, button 2".
        for (const QString& text : texts) {
            source += QStringLiteral("    //: %1%2: %3\n").arg(context, name, shownBy[text].join(QStringLiteral(", ")));
            // Both arguments go in at one pass, so a "%1" inside a caption stays as it is.
            source += QStringLiteral("    QT_TRANSLATE_NOOP(\"%1\", %2),\n").arg(context, Literal(text));
        }
    }
    return source + QStringLiteral("};\n");
}

std::vector<DialogTemplate> CompiledInTemplates()
{
    std::vector<DialogTemplate> templates;
    for (const int id : DialogTemplateIds()) {
        DialogTemplate t;
        QString error;
        // A template that does not load ends the program here, so callers never get a partial
        // list.
        if (!LoadDialogTemplate(id, t, &error))
            qFatal("template %d: %s", id, qPrintable(error));
        templates.push_back(t);
    }
    return templates;
}

} // namespace platform
