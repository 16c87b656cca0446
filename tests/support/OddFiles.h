#pragma once
// The odd entries that turn up where a file belongs: on memory cards,
// written by other programs of the same user, or left by a damaged card.
// Made by tests at host paths inside their own temporary folders only.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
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

// Turns a copy of the demo device (demo/make-device.sh), whose picture
// cache a start has filled, into one with odd entries in every place the
// launcher reads: skin pictures and descriptions, backgrounds, cache
// entries and derived data, shortcuts, the registry, media and slide-show
// pictures. Returns the places it changed, relative to deviceRoot.
QStringList PlantOddFiles(const QString& deviceRoot);

// Dates every file of the device's fs/ back an hour, as a card's files are
// (the picture cache keeps nothing changed a moment ago), then starts the
// launcher (the executable at launcher, off screen, with env) on the device
// until the pictures it showed are in its cache, and ends it.
void WarmPictureCache(const QString& launcher, const QString& deviceRoot, QProcessEnvironment env);

// Runs call on a thread of its own and waits a few seconds for it. False
// when it did not return by then: the pipe at pipeToRelease is then opened
// for writing, so the call can return and the test can end.
bool ReturnsWithoutWaiting(const std::function<void()>& call, const QString& pipeToRelease = QString());
