#pragma once
// Opening files that outside hands can reach: a memory card holds whatever
// was put on it, and every program the launcher starts runs as the same
// user. A named pipe, a device node, a socket or a folder in place of a
// file must not block the one user-interface thread or be read as a file,
// and a link must not lead the launcher where it was never meant to go.
//
// Every open here is made with O_NONBLOCK, so none of them waits (a FIFO
// without a writer, a terminal waiting for its carrier); only a regular
// file is accepted, and reads from it then block as usual.

#include <QByteArray>
#include <QString>

namespace platform {

enum class Links {
    Follow, // the path may go through symbolic links (checked by the caller)
    Refuse, // the last component must be no symbolic link
};

// A read-only descriptor of the regular file at hostPath; -1 when there is
// none there (missing, a FIFO, a socket, a device node, a folder, a link
// under Links::Refuse). The caller closes it.
int OpenRegularFile(const QString& hostPath, Links links);

// The whole content of the regular file at hostPath when it holds at most
// maxBytes; false otherwise (data then left empty). A file that claims more
// than maxBytes (a sparse one, say) is refused before anything is read.
bool ReadRegularFile(const QString& hostPath, qint64 maxBytes, QByteArray& data, Links links);

// The folder <device root>/<relative> ("cache/pictures"), where every
// component below the root is a real folder, never a symbolic link; with
// create, the missing ones are made. Empty when one of them is something
// else or cannot be made: nothing of the launcher's own goes there.
QString RealFolderInDevice(const QString& relative, bool create);

} // namespace platform
