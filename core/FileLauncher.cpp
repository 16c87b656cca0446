#include "core/FileLauncher.h"

#include "core/IniStore.h"
#include "platform/CodePage.h"
#include "platform/DeviceFs.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "resources/Texts.h"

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

ShortcutCommand ParseShortcut(QString text)
{
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    const bool quotedForm = text.indexOf(QLatin1String("#\"")) >= 1;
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
    // A shortcut written by hand may end with a line end; left in, the
    // quoted form would take it for the closing quote and cut the target.
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);

    const ShortcutCommand command = ParseShortcut(platform::codepage::Decode(bytes, platform::codepage::Ansi()));
    const QString target = CIniStore::ExpandStorage(command.target);
    if (!platform::process::Start(target, command.arguments))
        return Fail(owner, target + texts::kCannotRun);
    return true;
}
