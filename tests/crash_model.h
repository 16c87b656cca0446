#pragma once
// What a power cut can leave of one folder while a program works on its
// files: the file system calls are played on a model of the disk that
// knows, for each piece of it, which of its values may be on the medium at
// any moment. Two models: a journaling file system (ext4) and the Linux FAT
// driver on a vfat card. Their rules are in crash_model.cpp, beside the
// code that follows them.

#include "syscall_trace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// One folder as a program finds it after a start: each entry names the
// clusters (a chain) it starts at and its size; each chain holds bytes.
// On the journaling model a chain is a file's own blocks.
struct DiskImage {
    struct Entry {
        int chain = 0; // 0: none (an empty file)
        qint64 size = 0;
        auto operator<=>(const Entry&) const = default;
    };
    std::map<QString, Entry> entries;
    std::map<int, QByteArray> chains; // a chain never written holds no bytes
    std::set<int> freeChains;          // chains the FAT marks free

    // What reading the file gives: its size in bytes of its chain (bytes
    // that never reached the chain read as zeros); nullopt when it is not
    // there.
    std::optional<QByteArray> Read(const QString& name) const;
    bool OnFreeClusters(const QString& name) const;
    auto operator<=>(const DiskImage&) const = default;
};

class CrashModel {
public:
    enum class Kind { Journaling, Fat };
    static std::unique_ptr<CrashModel> Make(Kind kind, const DiskImage& start);
    virtual ~CrashModel() = default;

    // Plays one call in memory, as the kernel would.
    virtual void Apply(const FileCall& call) = 0;
    // Every state the disk can be in if the power were cut now.
    virtual std::set<DiskImage> CrashStates() const = 0;
    // The disk once everything in memory has been written.
    virtual DiskImage Written() const = 0;
    // What the calls did that the file system takes for damage (freeing
    // clusters the FAT marks free turns a FAT card read-only).
    const QStringList& Damage() const { return damage_; }

protected:
    QStringList damage_;
};
