#pragma once
// Plain POSIX local (Unix domain) stream sockets at a path in the file
// system: the listening end and the connecting end, as file descriptors.
// The caller watches and closes them. Paths longer than the system takes
// (about 107 bytes) fail.

#include <QByteArray>
#include <QString>

namespace platform::local {

// Binds and listens at path, open only to this user (mode 0600). The path
// must be free; -1 on failure. The descriptor does not block.
int Listen(const QString& path);

// Accepts one waiting connection of a listening descriptor; -1 when none
// waits. The connection does not block.
int Accept(int listening);

// Connects to the socket at path without waiting for a busy listener;
// -1 when nothing listens there.
int Connect(const QString& path);

// Writes all of data to a connected descriptor; false when it cannot take
// it (a peer that is gone, a full queue).
bool SendAll(int fd, const QByteArray& data);

// Reads what has arrived, at most maxBytes; empty at end of stream, when
// nothing waits, or on failure (atEnd tells the first apart).
QByteArray Receive(int fd, int maxBytes, bool* atEnd);

void Close(int fd);

} // namespace platform::local
