#pragma once
// The odd entries that turn up where a file belongs: on memory cards,
// written by other programs of the same user, or left by a damaged card.
// Made by tests at host paths inside their own temporary folders only.

#include <QString>
#include <functional>
#include <vector>

enum class OddKind {
    Fifo,       // a named pipe: an open for reading waits for a writer
    Socket,     // a unix socket file
    Folder,     // a folder in place of the file
    CharDevice, // a device node that reads endlessly (as /dev/zero)
};

const std::vector<OddKind>& AllOddKinds();
const char* NameOf(OddKind kind);

// Puts an odd entry of that kind at hostPath, replacing a file there (the
// folders on the way are made). False when this kind cannot be made here
// (a device node needs the right to make one); the caller skips it.
bool MakeOdd(const QString& hostPath, OddKind kind);

// A regular file of `bytes` length that takes no room: one hole.
bool MakeSparse(const QString& hostPath, qint64 bytes);

// Runs call on a thread of its own and waits a few seconds for it. False
// when it did not return by then: the pipe at pipeToRelease is then opened
// for writing, so the call can return and the test can end.
bool ReturnsWithoutWaiting(const std::function<void()>& call, const QString& pipeToRelease = QString());
