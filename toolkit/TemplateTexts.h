#pragma once
// The texts a dialog shows from its template, in the installed language.
// A template's title (when the dialog has a caption bar) and its controls'
// captions are translated with "dialog <id>" as the context. Left as they
// stand: captions of owner-drawn controls, which draw pictures and the
// texts their screen gives them, and texts without a letter ("...", "10"),
// which read the same in every language. A list's entries are never
// translated: the settings store the chosen entry's text.
//
// lupdate cannot read the JSON templates, so resources/templates/texts.cpp
// lists their texts in QT_TRANSLATE_NOOP entries for it; TemplateTextsSource
// writes that file (the vorndek_update_translations target runs it).

#include "toolkit/DialogTemplate.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace platform {

QByteArray TemplateTextContext(int templateId);

// Whether the dialog shows this caption of its template as a translated text.
bool IsTranslatedCaption(const ControlTemplate& control);
bool IsTranslatedTitle(const DialogTemplate& dialog);

// The caption or title in the installed language.
QString ShownCaption(int templateId, const ControlTemplate& control);
QString ShownTitle(const DialogTemplate& dialog);

// The text of resources/templates/texts.cpp for these templates.
QString TemplateTextsSource(const std::vector<DialogTemplate>& templates);

// Every compiled-in template, in the order of their ids.
std::vector<DialogTemplate> CompiledInTemplates();

} // namespace platform
