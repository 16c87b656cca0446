#pragma once
// What a start reads from storage when nothing is in the page cache, counted
// file by file from what the kernel holds afterwards rather than from the
// kernel's per-process read counters. Those counters are not a figure here:
// the disk's read-ahead is 8 MiB, so one touched page of a library counts
// for megabytes, and a page another program reads at the same moment counts
// for that program, not for this one.
//
// Two figures per file:
// - at the disk's read-ahead: the file's pages in the page cache once the
//   start reached its first frame (mincore over a mapping of the file, as
//   util-linux fincore does), the page cache having been dropped before;
// - at a card's read-ahead (128 KiB, an SD card's usual setting): the pages
//   the start touched, each counted as the whole 128 KiB window around it
//   (aligned windows, cut at the file's end). Touched pages are those the
//   process has mapped at its first frame (/proc/PID/pagemap, which is the
//   process's own and so not swayed by other programs), and for a file it
//   only read, the pages it brought in. Pages another process keeps mapped
//   survive a drop of the page cache; they count here all the same, as a
//   boot would read them.
// No host setting is changed for either figure.

#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <vector>

namespace bench {

constexpr qint64 kCardReadAhead = 128 * 1024;

struct FileReadCost {
    QString path;
    qint64 diskBytes = 0;
    qint64 cardBytes = 0;
};

struct ColdStartBytes {
    qint64 diskBytes = 0;
    qint64 cardBytes = 0;
    std::vector<FileReadCost> files; // biggest card figure first
};

// The files a traced start opened, from the log of
// `strace -f -e trace=openat,open -e status=successful -o LOG`.
QStringList OpenedFilesOfTrace(const QString& log);

// The figures of a start whose process `pid` is alive and stopped at its
// first frame, over the files it mapped and `opened`; files born since
// `since` (seconds of the real-time clock: the start made them) are left
// out.
ColdStartBytes CountColdStart(pid_t pid, const QStringList& opened, qint64 since);

// Per file, the median over several starts of one program (a file missing
// from a start counts as nothing read there); totals likewise.
ColdStartBytes MedianOf(const std::vector<ColdStartBytes>& starts);

} // namespace bench
