#pragma once
// The language the launcher speaks, chosen by the device profile's locale
// (Locale=), never by the host's LANG:
//   ko, ko_KR, ...  Korean: the system's own texts, untranslated;
//   en_XA           the pseudo-translation (see PseudoTranslation.h);
//   any other       the locale's translation when one is installed
//                   ("vorndek_de_AT.qm", else "vorndek_de.qm"), over English
//                   for the texts it leaves out; else English.
// Translations are looked for in the folders given, in their order: the
// installed folder first, then the ones compiled in (":/i18n").

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>
#include <vector>

namespace platform {

struct LanguageChoice {
    enum class Kind { Korean, Translation, Pseudo };
    Kind kind = Kind::Korean;
    // The translation file; for the pseudo-translation the English one it
    // is made from.
    QString file;
    // The English translation beneath another language's, for the texts it
    // leaves out; empty for English itself.
    QString fallback;
};

LanguageChoice ChooseLanguage(const QString& localeName, const QStringList& folders);

// "<program folder>/../share/vorndek/translations", then ":/i18n".
QStringList TranslationFolders();

// Installs the translation a locale chooses for as long as it lives. A
// translation file that cannot be read is left out, with a warning: the
// texts show in the English beneath it, or untranslated.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const QString& localeName, const QStringList& folders = TranslationFolders());
    ~ScopedLanguage();
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

    const LanguageChoice& Choice() const { return choice; }

private:
    // Installs the translation in file over the ones installed before; false
    // when it cannot be read.
    bool Install(const QString& file, bool pseudo);

    LanguageChoice choice;
    std::vector<std::unique_ptr<QTranslator>> translators;
};

} // namespace platform
