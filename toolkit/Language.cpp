/*
 * Picks translation files for a locale and keeps them installed in Qt while a ScopedLanguage
 * lives. ChooseLanguage only decides, from the normalised name and the files it finds; the
 * constructor then loads English first and the locale's own file over it. The translators belong
 * to the object, so it must outlive every text looked up through them.
 */
#include "toolkit/Language.h"

#include "toolkit/PseudoTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// The compiled-in translations live in a static library: their resource
// must be pulled in by name once (outside any namespace, as Qt requires).
static void InitTranslationResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(translations);
        return true;
    }();
    (void)done;
}

namespace platform {

namespace {

const QString kPseudoLocale = QStringLiteral("en_XA");

// "de-at.UTF-8" -> "de_AT": the name as translation files are named.
QString NormalisedLocaleName(const QString& localeName)
{
    const QString name = localeName.trimmed().section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    // An empty name still splits into one empty part, so parts[0] exists.
    QStringList parts = name.split(QRegularExpression(QStringLiteral("[-_]")));
    parts[0] = parts[0].toLower();
    for (qsizetype i = 1; i < parts.size(); ++i)
        parts[i] = parts[i].toUpper();
    return parts.join(QLatin1Char('_'));
}

QString FindTranslation(const QStringList& names, const QStringList& folders)
{
    // Names go before folders: a compiled-in de_AT is taken before an installed de.
    for (const QString& name : names) {
        for (const QString& folder : folders) {
            const QString file = folder + QStringLiteral("/vorndek_") + name + QStringLiteral(".qm");
            if (QFileInfo(file).isFile())
                return file;
        }
    }
    return QString();
}

} // namespace

LanguageChoice ChooseLanguage(const QString& localeName, const QStringList& folders)
{
    InitTranslationResources();
    const QString name = NormalisedLocaleName(localeName);
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    if (language == QLatin1String("ko"))
        return LanguageChoice{LanguageChoice::Kind::Korean, QString(), QString()};
    const QString english = FindTranslation({QStringLiteral("en")}, folders);
    // Must come before the ordinary lookup, which would fall back from en_XA to en and show plain
    // English.
    if (name == kPseudoLocale)
        return LanguageChoice{LanguageChoice::Kind::Pseudo, english, QString()};
    const QString own = FindTranslation(name == language ? QStringList{name} : QStringList{name, language}, folders);
    // en_GB without a file of its own finds the English one again; returning it without a fallback
    // avoids installing the same file twice.
    if (own.isEmpty() || own == english)
        return LanguageChoice{LanguageChoice::Kind::Translation, english, QString()};
    return LanguageChoice{LanguageChoice::Kind::Translation, own, english};
}

QStringList TranslationFolders()
{
    return {QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vorndek/translations")),
            QStringLiteral(":/i18n")};
}

ScopedLanguage::ScopedLanguage(const QString& localeName, const QStringList& folders)
    : choice(ChooseLanguage(localeName, folders))
{
    if (choice.kind == LanguageChoice::Kind::Korean)
        return;
    // Qt asks the newest translator first, so English has to go in before the language that covers
    // it.
    if (!choice.fallback.isEmpty())
        Install(choice.fallback, false);
    if (!Install(choice.file, choice.kind == LanguageChoice::Kind::Pseudo))
        qWarning("the translation for the locale %s could not be read (%s)", qPrintable(localeName),
                 qPrintable(choice.file.isEmpty() ? QStringLiteral("none found") : choice.file));
}

ScopedLanguage::~ScopedLanguage()
{
    // Qt holds plain pointers to the translators, so they are taken out before the vector frees
    // them.
    for (const auto& translator : translators)
        QCoreApplication::removeTranslator(translator.get());
}

bool ScopedLanguage::Install(const QString& file, bool pseudo)
{
    auto translation = std::make_unique<QTranslator>();
    // Nothing is stored or installed on failure, so translators holds only loaded ones. An empty
    // name, meaning no file was found, counts as a failure too.
    if (file.isEmpty() || !translation->load(file))
        return false;
    // Qt asks the translator installed last first.
    if (pseudo)
        translators.push_back(std::make_unique<PseudoTranslator>(std::move(translation)));
    else
        translators.push_back(std::move(translation));
    // The pointer stays good when the vector grows, since only the unique_ptr moves and not the
    // translator.
    QCoreApplication::installTranslator(translators.back().get());
    return true;
}

} // namespace platform
