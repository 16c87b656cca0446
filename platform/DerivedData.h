#pragma once
// Small files of derived data kept on the host beside the device, in
// <device>/cache: answers the launcher worked out before and can work out
// again at any time, kept so that a start need not. Not part of the
// device's file system (no program of the device sees them) and never
// synced: a power cut can only cost the next start the work again.
//
// A file holds for the program file that wrote it (a new build may work
// its answers out differently) on the kind of machine that wrote it, and
// only whole: one that is torn, cut short, changed, written by another
// build or carried over from another machine reads as missing.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The content last written under name ("sun"), when it is whole and this
// program file wrote it.
std::optional<QByteArray> ReadDerivedData(const QString& name);
// Replaces it: written beside its place and renamed into it, so a reader
// sees the old content or the new one. A failure leaves the old file (or
// none) and is not reported: the answer is worked out again next time.
void WriteDerivedData(const QString& name, const QByteArray& content);

// The kind of machine the program runs on as far as derived data can tell
// it apart: its processor, byte order and word size, and the Qt library's
// version. A card moved from one machine to another keeps its cache
// folder; what one machine kept must not be taken as right by another.
QByteArray MachineTag();

// Names the file that holds the code at address (the program or a shared
// library) as the kernel knows it: device, inode, size and times. A kept
// answer that a library works out holds only while the library stays the
// same. Empty when it cannot be told.
QByteArray CodeIdentity(const void* address);

} // namespace platform
