/*
 * Runs a program under strace and turns the log into an ordered list of calls on the files
 * directly inside one folder. TraceProgram starts strace with the options from StraceArguments,
 * then hands the finished log to FileCallsIn, which feeds it line by line to one LineReader. The
 * reader remembers the descriptors opened in the folder, because later writes, syncs and closes
 * carry only a number; the lines must therefore go through the same reader in log order. Calls
 * that concern other places are skipped, while one that matters but cannot be read ends the
 * reading with nullopt and a reason.
 */
#include "syscall_trace.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

namespace {

constexpr int kTraceTimeoutMs = 30000;

// "\x2f\x74" as strace -xx writes every string.
std::optional<QByteArray> HexString(const QString& argument)
{
    // strace puts "..." after the closing quote of a string it cut short, so such an argument is
    // turned down here too and never passes as whole data.
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('"')) || !argument.endsWith(QLatin1Char('"')))
        return std::nullopt;
    const QString body = argument.mid(1, argument.size() - 2);
    if (body.size() % 4 != 0)
        return std::nullopt;
    QByteArray bytes;
    for (qsizetype i = 0; i < body.size(); i += 4) {
        if (body.mid(i, 2) != QLatin1String("\\x"))
            return std::nullopt;
        bool ok = false;
        // The two digits after \x are read in base 16: "2f" gives 47, the byte of a slash.
        bytes.append(char(body.mid(i + 2, 2).toUInt(&ok, 16)));
        if (!ok)
            return std::nullopt;
    }
    return bytes;
}

// Reads one log line into its call; the folder's own calls only.
class LineReader {
public:
    explicit LineReader(const QString& folder) : folder_(QDir::cleanPath(folder)) {}

    // False when the line is one of interest but cannot be read.
    bool Read(const QString& line, std::vector<FileCall>& calls, QString& error)
    {
        // A line such as close(3) = 0 gives the name close, the argument text 3 and the result 0.
        // An exit notice has no such shape.
        static const QRegularExpression shape(QStringLiteral(R"(^(\w+)\((.*)\)\s+=\s+(-?\d+))"));
        const QRegularExpressionMatch match = shape.match(line);
        if (!match.hasMatch())
            return true; // signals, exits and failed calls of no interest
        const QString call = match.captured(1);
        // Strings are all hex escapes, so ", " only ever parts arguments.
        const QStringList args = match.captured(2).split(QStringLiteral(", "));
        const long long result = match.captured(3).toLongLong();
        if (result < 0)
            return true; // a failed call changes nothing
        FileCall file;
        if (call == QLatin1String("open") || call == QLatin1String("openat")) {
            // openat has a directory descriptor before the path, so path and flags move one place
            // to the right. With a directory other than AT_FDCWD a relative path could not be
            // placed, and the line is refused.
            const int at = call == QLatin1String("openat") ? 1 : 0;
            if (at == 1 && args.value(0) != QLatin1String("AT_FDCWD"))
                return Fail(line, error);
            const std::optional<QString> name = NameOf(args.value(at));
            if (!name)
                return true;
            const QString flags = args.value(at + 1);
            file.kind = FileCall::Kind::Open;
            file.name = *name;
            file.fd = int(result);
            file.create = flags.contains(QLatin1String("O_CREAT"));
            file.truncate = flags.contains(QLatin1String("O_TRUNC"));
            // The folder opened by its own path is kept as well, with an empty name, so that a
            // sync of the directory itself is recorded.
            ours_[file.fd] = true;
        } else if (call == QLatin1String("write") || call == QLatin1String("fsync")
                   || call == QLatin1String("fdatasync") || call == QLatin1String("close")
                   || call == QLatin1String("ftruncate")) {
            file.fd = args.value(0).toInt();
            if (!ours_.count(file.fd))
                return true;
            if (call == QLatin1String("write")) {
                const std::optional<QByteArray> bytes = HexString(args.value(1));
                // The result may be less than the buffer: ten bytes given and a result of 4 keep
                // the first four. Fewer bytes in the log than were written means incomplete data.
                if (!bytes || bytes->size() < result)
                    return Fail(line, error);
                file.kind = FileCall::Kind::Write;
                file.bytes = bytes->left(result);
            } else if (call == QLatin1String("close")) {
                file.kind = FileCall::Kind::Close;
                // The system hands a closed number out again, so keeping it would count writes to
                // an unrelated file opened later.
                ours_.erase(file.fd);
            } else if (call == QLatin1String("ftruncate")) {
                // FileCall has no field for a length, so only cutting a file to nothing can be
                // told.
                if (args.value(1) != QLatin1String("0"))
                    return Fail(line, error);
                file.kind = FileCall::Kind::Truncate;
            } else {
                file.kind = FileCall::Kind::Sync;
            }
        } else if (call == QLatin1String("rename") || call.startsWith(QLatin1String("renameat"))) {
            // The at forms take directory, path, directory, path, which puts the two names at 1
            // and 3 instead of 0 and 1.
            const bool at = call != QLatin1String("rename");
            if (at && (args.value(0) != QLatin1String("AT_FDCWD") || args.value(2) != QLatin1String("AT_FDCWD")))
                return Fail(line, error);
            const std::optional<QString> from = NameOf(args.value(at ? 1 : 0));
            const std::optional<QString> to = NameOf(args.value(at ? 3 : 1));
            if (!from && !to)
                return true;
            if (!from || !to)
                return Fail(line, error); // into or out of the folder
            file.kind = FileCall::Kind::Rename;
            file.name = *from;
            file.name2 = *to;
        } else if (call == QLatin1String("unlink") || call == QLatin1String("unlinkat")) {
            const bool at = call == QLatin1String("unlinkat");
            if (at && args.value(0) != QLatin1String("AT_FDCWD"))
                return Fail(line, error);
            const std::optional<QString> name = NameOf(args.value(at ? 1 : 0));
            if (!name)
                return true;
            file.kind = FileCall::Kind::Remove;
            file.name = *name;
        } else {
            return true;
        }
        // Calls on a descriptor carry fd but no name; their file is the one of the latest Open
        // with that number before them.
        calls.push_back(file);
        return true;
    }

private:
    // The name in the folder of a path argument; empty for the folder
    // itself; nullopt for a path elsewhere.
    std::optional<QString> NameOf(const QString& argument) const
    {
        const std::optional<QByteArray> bytes = HexString(argument);
        if (!bytes)
            return std::nullopt;
        // Both sides are cleaned, so doubled slashes and "." do not matter. The comparison is of
        // text alone; symbolic links are not followed.
        const QString path = QDir::cleanPath(QFile::decodeName(*bytes));
        if (path == folder_)
            return QString();
        // The slash in the prefix keeps /tmp/ab from counting as inside /tmp/a, and a further
        // slash means a file in a subfolder.
        if (!path.startsWith(folder_ + QLatin1Char('/')) || path.mid(folder_.size() + 1).contains(QLatin1Char('/')))
            return std::nullopt;
        return path.mid(folder_.size() + 1);
    }

    static bool Fail(const QString& line, QString& error)
    {
        error = QStringLiteral("cannot read the traced call: ") + line;
        return false;
    }

    QString folder_;
    // Only the presence of a descriptor counts; the value stored is always true.
    std::map<int, bool> ours_;
};

} // namespace

// -xx gives the hex strings that LineReader needs, and -s raises the length at which strace cuts
// them to 1048576 bytes; a longer write is cut and then refused.
QStringList StraceArguments(const QString& logFile)
{
    // "?" leaves out the calls an architecture does not have.
    return {QStringLiteral("-qq"), QStringLiteral("-xx"), QStringLiteral("-s"), QStringLiteral("1048576"),
            QStringLiteral("-e"),
            QStringLiteral("trace=?open,openat,write,fsync,fdatasync,close,ftruncate,?rename,?renameat,?renameat2,"
                           "?unlink,unlinkat"),
            QStringLiteral("-o"), logFile};
}

std::optional<std::vector<FileCall>> FileCallsIn(const QByteArray& straceLog, const QString& folder, QString& error)
{
    LineReader reader(folder);
    std::vector<FileCall> calls;
    for (const QByteArray& line : straceLog.split('\n')) {
        // Such a line holds only half a call, which the reader's one-line pattern cannot put
        // together.
        if (line.contains("<unfinished ...>") || line.contains(" resumed>"))
            return error = QStringLiteral("the traced program ran more than one thread"), std::nullopt;
        if (!reader.Read(QString::fromLatin1(line), calls, error))
            return std::nullopt;
    }
    return calls;
}

std::optional<std::vector<FileCall>> TraceProgram(const QString& program, const QStringList& arguments,
                                                  const QString& folder, int& exitCode, QString& error)
{
    QTemporaryDir scratch;
    const QString log = scratch.filePath(QStringLiteral("trace"));
    QProcess traced;
    traced.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    traced.start(QStringLiteral("strace"), StraceArguments(log) + QStringList{program} + arguments);
    // This also catches a strace that could not be started. exitCode is then left as the caller
    // had it.
    if (!traced.waitForFinished(kTraceTimeoutMs) || traced.exitStatus() != QProcess::NormalExit)
        return error = QStringLiteral("the traced program did not end"), std::nullopt;
    exitCode = traced.exitCode();
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return error = QStringLiteral("strace wrote no log"), std::nullopt;
    // The log must be read before returning, as scratch removes its folder when it goes out of
    // scope.
    return FileCallsIn(file.readAll(), folder, error);
}

bool CanTrace()
{
    QProcess probe;
    probe.start(QStringLiteral("strace"),
                {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")});
    return probe.waitForFinished(kTraceTimeoutMs) && probe.exitStatus() == QProcess::NormalExit
           && probe.exitCode() == 0;
}
