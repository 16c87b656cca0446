#pragma once
// The file system calls of a program, as strace records them: opens,
// writes, syncs, closes, renames, removals and truncations, with their
// paths and data, made into the calls on the files of one folder.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct FileCall {
    enum class Kind { Open, Write, Sync, Close, Rename, Remove, Truncate };
    Kind kind = Kind::Open;
    QString name;  // in the folder; empty for the folder itself
    QString name2; // a rename's new name
    int fd = -1;   // what an open returned, or what the call works on
    bool create = false;
    bool truncate = false;
    QByteArray bytes; // a write's data
};

// The options that make strace record what FileCallsIn reads; the traced
// program and its arguments follow them.
QStringList StraceArguments(const QString& logFile);

// The successful calls of the log on the files right inside folder, in
// their order; nullopt (and the reason in error) when a line of interest
// cannot be read.
std::optional<std::vector<FileCall>> FileCallsIn(const QByteArray& straceLog, const QString& folder, QString& error);

// Runs program under strace; the calls on the folder's files, or nullopt
// with the reason. exitCode is the program's.
std::optional<std::vector<FileCall>> TraceProgram(const QString& program, const QStringList& arguments,
                                                  const QString& folder, int& exitCode, QString& error);

// Whether strace can trace a program here (it is installed, and ptrace is
// allowed).
bool CanTrace();
