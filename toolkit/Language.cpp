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
    QStringList parts = name.split(QRegularExpression(QStringLiteral("[-_]")));
    parts[0] = parts[0].toLower();
    for (qsizetype i = 1; i < parts.size(); ++i)
        parts[i] = parts[i].toUpper();
    return parts.join(QLatin1Char('_'));
}

QString FindTranslation(const QStringList& names, const QStringList& folders)
{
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
        return LanguageChoice{LanguageChoice::Kind::Korean, QString()};
    const QString english = FindTranslation({QStringLiteral("en")}, folders);
    if (name == kPseudoLocale)
        return LanguageChoice{LanguageChoice::Kind::Pseudo, english};
    const QString own = FindTranslation(name == language ? QStringList{name} : QStringList{name, language}, folders);
    return LanguageChoice{LanguageChoice::Kind::Translation, own.isEmpty() ? english : own};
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
    auto file = std::make_unique<QTranslator>();
    if (choice.file.isEmpty() || !file->load(choice.file)) {
        qWarning("no translation for the locale %s could be read (%s)", qPrintable(localeName),
                 qPrintable(choice.file));
        return;
    }
    if (choice.kind == LanguageChoice::Kind::Pseudo)
        translator = std::make_unique<PseudoTranslator>(std::move(file));
    else
        translator = std::move(file);
    QCoreApplication::installTranslator(translator.get());
}

ScopedLanguage::~ScopedLanguage()
{
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
}

} // namespace platform
