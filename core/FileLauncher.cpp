#include "core/FileLauncher.h"

#include "core/IniStore.h"
#include "platform/CodePage.h"
#include "platform/DeviceFs.h"
#include "toolkit/MessageBox.h"
#include "platform/Process.h"
#include "resources/Texts.h"

#include <optional>

namespace {

bool Fail(QWidget* owner, const QString& text)
{
    platform::ShowMessage(owner, text, texts::kError, platform::MsgIcon::Information,
                          platform::MsgButtons::Ok);
    return false;
}

// The program and the command line of a shortcut's text.
struct ShortcutCommand {
    QString target;
    QString arguments;
};

// Editors end a file with a line break; it belongs to no path or argument.
QString WithoutTrailingLineEnd(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char('\r') || text[end - 1] == QLatin1Char('\n')
                       || text[end - 1] == QLatin1Char(' ') || text[end - 1] == QLatin1Char('\t')))
        --end;
    text.truncate(end);
    return text;
}

// A program in quotes followed by an argument that is not in quotes
// ("\"\\Windows\\pword.exe\" -x"): paths hold no quote, so the first one
// after the opening quote closes the program. Empty when text is of
// another form.
std::optional<ShortcutCommand> QuotedTargetBareArgument(const QString& afterOpeningQuote)
{
    const qsizetype close = afterOpeningQuote.indexOf(QLatin1Char('"'));
    if (close < 0)
        return std::nullopt;
    qsizetype start = close + 1;
    while (start < afterOpeningQuote.size() && afterOpeningQuote[start] == QLatin1Char(' '))
        ++start;
    if (start >= afterOpeningQuote.size() || afterOpeningQuote[start] == QLatin1Char('"'))
        return std::nullopt;
    return ShortcutCommand{afterOpeningQuote.left(close), afterOpeningQuote.mid(start)};
}

ShortcutCommand ParseShortcut(QString text)
{
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    const bool quotedForm = text.indexOf(QLatin1String("#\"")) >= 1;
    if (quotedForm) {
        // Counting back from the end would cut such a program's name short.
        // Its command line is the rest as written.
        if (std::optional<ShortcutCommand> bare = QuotedTargetBareArgument(text.mid(hash + 2)))
            return *bare;
    }
    QChar separator = QLatin1Char(' ');
    if (quotedForm) {
        // From after the opening quote; the last character is the command
        // line's closing quote.
        text = text.mid(hash + 2);
        text.chop(1);
        separator = QLatin1Char('"');
    } else {
        text = text.mid(hash + 1); // the whole text when there is no "#"
    }

    ShortcutCommand command;
    const qsizetype k = text.lastIndexOf(separator);
    if (k > 0) {
        command.arguments = text.mid(k + 1);
        // The quoted form also drops the target's closing quote and the
        // blank before the argument's opening quote.
        command.target = text.left(quotedForm ? std::max<qsizetype>(0, k - 2) : k);
    } else {
        command.target = text;
    }
    // One opening quote and no closing one: the argument runs to the end.
    if (!command.arguments.isEmpty())
        command.arguments.prepend(QLatin1Char('"'));
    // The plain form cannot tell a blank inside the path from the one before
    // an argument: a path with a blank is taken whole when only that names
    // a program ("\Storage Card\Navi\navi.exe").
    if (!quotedForm && k > 0 && !platform::process::ProgramExists(CIniStore::ExpandStorage(command.target))
        && platform::process::ProgramExists(CIniStore::ExpandStorage(text))) {
        command.target = text;
        command.arguments.clear();
    }
    return command;
}

} // namespace

bool LaunchFile(QWidget* owner, const QString& rawPath)
{
    const QString path = CIniStore::ExpandStorage(rawPath);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return Fail(owner, path + texts::kUnknownFileType);
    const QString extension = path.mid(dot + 1).toLower();
    if (extension != QLatin1String("exe") && extension != QLatin1String("lnk"))
        return Fail(owner, path + texts::kUnsupportedFileType);

    if (extension == QLatin1String("exe")) {
        if (!platform::process::Start(path, QString()))
            return Fail(owner, path + texts::kCannotRun);
        return true;
    }

    QByteArray bytes;
    if (!platform::fs::ReadFile(path, bytes, kMaxShortcutBytes))
        return Fail(owner, path + texts::kCannotBeFound);
    if (bytes.isEmpty())
        return true;
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);

    const ShortcutCommand command =
        ParseShortcut(WithoutTrailingLineEnd(platform::codepage::Decode(bytes, platform::codepage::Ansi())));
    const QString target = CIniStore::ExpandStorage(command.target);
    if (!platform::process::Start(target, command.arguments))
        return Fail(owner, target + texts::kCannotRun);
    return true;
}
