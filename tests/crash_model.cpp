#include "crash_model.h"

#include <functional>

// How the models decide what a power cut leaves
// =============================================
// Both models cut the power between two calls (a cut inside a call leaves
// what a cut before its end leaves: a call adds nothing to the disk by
// itself, syncs only make earlier writes certain). The disk is made of
// pieces that reach the medium on their own; for every piece the model
// keeps the values it had in memory since the last call that made one of
// them certain, and a cut may leave any of those values, in any mix with
// the other pieces.
//
// The journaling model (ext4, data=ordered):
//  J1 The names of a folder (creations, renames, removals) are one piece
//     whose values follow each other: the journal commits them in order,
//     each rename whole, so a cut leaves the folder as it was after one of
//     its calls since the last commit that a sync waited for.
//  J2 A file's content is a piece of its own; ordered data means no file
//     ever shows blocks that were not written for it (it may show an
//     earlier content instead).
//  J3 fsync of a file commits the journal (every earlier change of names)
//     and the file's content; fsync of a folder commits the journal.
//  J4 Blocks are freed in the journal too: nothing a cut leaves points at
//     freed blocks.
//
// The FAT model (Linux fs/fat on a vfat card, file names as in the
// sources):
//  F1 Pieces: each name's directory entry (start cluster and size), each
//     chain's bit in the FAT (in use or free), and each chain's data
//     clusters. Entries of one folder are separate pieces even where they
//     share a sector: that only allows more states. A file fits one
//     cluster, so reading it never walks the FAT (fat_get_cluster starts
//     at the entry's cluster), and a new chain never reuses clusters: a
//     state in which a file sits on clusters the FAT marks free is judged
//     by the checks, not by waiting for the clusters to be taken.
//  F2 Creating a name writes its entry with start 0 and size 0 into the
//     folder's buffer (vfat_add_entry, fat_add_entries:
//     mark_buffer_dirty_inode(bh, dir)); removing a name marks its entry
//     deleted in the folder's buffer (fat_remove_entries).
//  F3 A write gives the file clusters (fat_add_cluster; the FAT's buffers
//     are marked dirty on the FAT's own inode, fat*_ent_put), its data
//     goes to the page cache, and the file's inode is dirty: the start
//     cluster and size reach the entry only when the inode is written
//     (__fat_write_inode, mark_buffer_dirty without the folder).
//  F4 rename over an existing name (vfat_rename) keeps the target's entry
//     and attaches the renamed inode to it (fat_attach, then
//     mark_inode_dirty): the entry gets the new start and size only when
//     that inode is written (F3). The temporary's entry is removed in the
//     folder's buffer (F2). The replaced inode loses its link; its
//     clusters are freed in the FAT when its last reference goes
//     (fat_evict_inode -> fat_truncate_blocks), so at once unless a
//     descriptor still holds it. rename to a new name first creates the
//     entry (F2, start 0) and then attaches the inode as above.
//  F5 Removing a name frees its clusters when the inode's last reference
//     goes (vfat_unlink, fat_evict_inode); a truncation frees them at once
//     (fat_free). Freeing clusters the FAT already marks free is a file
//     system error (fat_free_clusters: "deleting FAT entry beyond EOF"),
//     which remounts the card read-only by default (errors=remount-ro).
//  F6 fsync of a file (fat_file_fsync -> __generic_file_fsync) writes its
//     data, its inode (its entry, F3) and then every dirty buffer of the
//     FAT (sync_mapping_buffers of the FAT's inode). fsync of a folder
//     (fat_dir_operations.fsync is fat_file_fsync) writes the folder's
//     buffers (creations and removals of entries, F2) and the FAT, but no
//     other file's inode: an entry that a rename over it changed (F4)
//     stays unwritten.
//  F7 Anything else reaches the medium whenever the kernel writes back,
//     in any order.

namespace {

// The values one piece of the disk had in memory; a cut may leave any of
// them from the last one a sync made certain on.
template <class Value, class Source>
struct History {
    std::vector<std::pair<Value, Source>> values;
    size_t certain = 0;

    explicit History(Value start, Source from) { values.push_back({std::move(start), from}); }
    void Push(Value value, Source from) { values.push_back({std::move(value), from}); }
    const Value& Current() const { return values.back().first; }
    void MakeCertain() { certain = values.size() - 1; }
    // The last value that came from this source is certain.
    void MakeCertain(Source from)
    {
        for (size_t i = values.size(); i-- > certain;) {
            if (values[i].second == from) {
                certain = i;
                return;
            }
        }
    }
};

// Every combination of one value per piece: choices[i] ranges over
// [first[i], last[i]], and build makes the state of one combination.
std::set<DiskImage> EveryCombination(const std::vector<size_t>& first, const std::vector<size_t>& last,
                                     const std::function<DiskImage(const std::vector<size_t>&)>& build)
{
    std::set<DiskImage> states;
    std::vector<size_t> choice = first;
    for (;;) {
        states.insert(build(choice));
        size_t i = 0;
        while (i < choice.size() && choice[i] == last[i]) {
            choice[i] = first[i];
            ++i;
        }
        if (i == choice.size())
            return states;
        ++choice[i];
    }
}

// Keeps only what the entries reach, so that states that differ in
// nothing a reader can reach count once.
DiskImage Reachable(DiskImage image)
{
    std::set<int> used;
    for (const auto& [name, entry] : image.entries)
        used.insert(entry.chain);
    std::erase_if(image.chains, [&used](const auto& chain) { return !used.count(chain.first); });
    std::erase_if(image.freeChains, [&used](int chain) { return !used.count(chain); });
    return image;
}

QByteArray WrittenAt(QByteArray content, qint64 offset, const QByteArray& bytes)
{
    if (content.size() < offset + bytes.size())
        content.resize(offset + bytes.size(), '\0');
    content.replace(offset, bytes.size(), bytes);
    return content;
}

class FatModel : public CrashModel {
public:
    explicit FatModel(const DiskImage& start)
    {
        for (const auto& [name, entry] : start.entries) {
            const int inode = nextInode_++;
            inodes_[inode] = Inode{entry.chain, entry.size, name, true, 0};
            names_[name] = inode;
            entries_.emplace(name, EntryHistory(entry, Source::Start));
        }
        for (const auto& [chain, bytes] : start.chains)
            content_[chain] = bytes;
        for (const auto& [name, entry] : start.entries) {
            if (entry.chain == 0)
                continue;
            const bool inUse = !start.freeChains.count(entry.chain);
            inUse_[entry.chain] = inUse;
            table_.emplace(entry.chain, TableHistory(inUse, Source::Start));
            const auto bytes = start.chains.find(entry.chain);
            data_.emplace(entry.chain, DataHistory(bytes == start.chains.end() ? std::nullopt
                                                                                 : std::optional(bytes->second),
                                                   Source::Start));
            nextChain_ = std::max(nextChain_, entry.chain + 1);
        }
    }

    void Apply(const FileCall& call) override
    {
        switch (call.kind) {
        case FileCall::Kind::Open: return Open(call);
        case FileCall::Kind::Write: return Write(call.fd, call.bytes);
        case FileCall::Kind::Sync: return Sync(call.fd);
        case FileCall::Kind::Close: return Close(call.fd);
        case FileCall::Kind::Truncate: return Truncate(fds_.at(call.fd).inode);
        case FileCall::Kind::Rename: return Rename(call.name, call.name2);
        case FileCall::Kind::Remove: return Remove(call.name);
        }
    }

    std::set<DiskImage> CrashStates() const override
    {
        std::vector<size_t> first, last;
        const auto add = [&](const auto& histories) {
            for (const auto& [key, history] : histories) {
                first.push_back(history.certain);
                last.push_back(history.values.size() - 1);
            }
        };
        add(entries_);
        add(table_);
        add(data_);
        return EveryCombination(first, last, [this](const std::vector<size_t>& choice) {
            DiskImage image;
            size_t i = 0;
            for (const auto& [name, history] : entries_) {
                if (const auto& entry = history.values[choice[i++]].first)
                    image.entries[name] = *entry;
            }
            for (const auto& [chain, history] : table_) {
                if (!history.values[choice[i++]].first)
                    image.freeChains.insert(chain);
            }
            for (const auto& [chain, history] : data_) {
                if (const auto& bytes = history.values[choice[i++]].first)
                    image.chains[chain] = *bytes;
            }
            return Reachable(image);
        });
    }

    DiskImage Written() const override
    {
        DiskImage image;
        for (const auto& [name, inode] : names_)
            image.entries[name] = {inodes_.at(inode).chain, inodes_.at(inode).size};
        image.chains = content_;
        for (const auto& [chain, inUse] : inUse_) {
            if (!inUse)
                image.freeChains.insert(chain);
        }
        return Reachable(image);
    }

private:
    // Where a value of a piece came from, which decides the sync that
    // makes it certain (F6).
    enum class Source { Start, Folder, Inode, Table, Data };
    using EntryHistory = History<std::optional<DiskImage::Entry>, Source>;
    using TableHistory = History<bool, Source>;
    using DataHistory = History<std::optional<QByteArray>, Source>;

    struct Inode {
        int chain = 0;
        qint64 size = 0;
        QString name;
        bool linked = true;
        int opened = 0;
    };
    struct Descriptor {
        int inode = 0; // 0: the folder
        qint64 offset = 0;
    };

    EntryHistory& EntryOf(const QString& name)
    {
        return entries_.try_emplace(name, std::nullopt, Source::Start).first->second;
    }

    // The inode's start and size reach its entry when it is written (F3).
    void InodeChanged(const Inode& inode)
    {
        if (inode.linked)
            EntryOf(inode.name).Push(DiskImage::Entry{inode.chain, inode.size}, Source::Inode);
    }

    void Open(const FileCall& call)
    {
        if (call.name.isEmpty()) {
            fds_[call.fd] = Descriptor{};
            return;
        }
        int inode = names_.count(call.name) ? names_[call.name] : 0;
        if (inode == 0) {
            inode = nextInode_++;
            inodes_[inode] = Inode{0, 0, call.name, true, 0};
            names_[call.name] = inode;
            EntryOf(call.name).Push(DiskImage::Entry{}, Source::Folder); // F2
        } else if (call.truncate) {
            Truncate(inode);
        }
        ++inodes_[inode].opened;
        fds_[call.fd] = Descriptor{inode, 0};
    }

    void Write(int fd, const QByteArray& bytes)
    {
        Descriptor& open = fds_.at(fd);
        Inode& inode = inodes_.at(open.inode);
        if (bytes.isEmpty())
            return;
        if (inode.chain == 0) { // F3: clusters for the file
            inode.chain = nextChain_++;
            inUse_[inode.chain] = true;
            table_.emplace(inode.chain, TableHistory(false, Source::Start)).first->second.Push(true, Source::Table);
            data_.emplace(inode.chain, DataHistory(std::nullopt, Source::Start));
        }
        QByteArray& content = content_[inode.chain];
        content = WrittenAt(content, open.offset, bytes);
        open.offset += bytes.size();
        inode.size = std::max(inode.size, open.offset);
        data_.at(inode.chain).Push(content, Source::Data);
        InodeChanged(inode);
    }

    void Sync(int fd) // F6
    {
        const Descriptor& open = fds_.at(fd);
        if (open.inode == 0) {
            for (auto& [name, history] : entries_)
                history.MakeCertain(Source::Folder);
        } else {
            const Inode& inode = inodes_.at(open.inode);
            if (inode.chain != 0)
                data_.at(inode.chain).MakeCertain();
            if (inode.linked)
                EntryOf(inode.name).MakeCertain();
        }
        for (auto& [chain, history] : table_)
            history.MakeCertain();
    }

    void Close(int fd)
    {
        const int number = fds_.at(fd).inode;
        fds_.erase(fd);
        if (number == 0)
            return;
        Inode& inode = inodes_.at(number);
        if (--inode.opened == 0 && !inode.linked)
            Free(inode.chain); // F4, F5: the last reference went
    }

    void Truncate(int number) // F5
    {
        Inode& inode = inodes_.at(number);
        Free(inode.chain);
        inode.chain = 0;
        inode.size = 0;
        InodeChanged(inode);
    }

    void Rename(const QString& from, const QString& to) // F4
    {
        const int moved = names_.at(from);
        Inode& inode = inodes_.at(moved);
        if (names_.count(to)) {
            const int replaced = names_[to];
            if (replaced == moved)
                return;
            Unlinked(replaced);
        } else {
            EntryOf(to).Push(DiskImage::Entry{}, Source::Folder);
        }
        names_.erase(from);
        names_[to] = moved;
        inode.name = to;
        InodeChanged(inode);
        EntryOf(from).Push(std::nullopt, Source::Folder);
    }

    void Remove(const QString& name) // F5
    {
        const int removed = names_.at(name);
        names_.erase(name);
        EntryOf(name).Push(std::nullopt, Source::Folder);
        Unlinked(removed);
    }

    void Unlinked(int number)
    {
        Inode& inode = inodes_.at(number);
        inode.linked = false;
        if (inode.opened == 0)
            Free(inode.chain);
    }

    void Free(int chain) // F5
    {
        if (chain == 0)
            return;
        if (!inUse_[chain]) {
            damage_ << QStringLiteral("freed clusters the FAT marks free (the card turns read-only)");
            return;
        }
        inUse_[chain] = false;
        table_.at(chain).Push(false, Source::Table);
    }

    std::map<QString, int> names_;
    std::map<int, Inode> inodes_;
    std::map<int, Descriptor> fds_;
    std::map<int, QByteArray> content_;
    std::map<int, bool> inUse_;
    std::map<QString, EntryHistory> entries_;
    std::map<int, TableHistory> table_;
    std::map<int, DataHistory> data_;
    int nextInode_ = 1;
    int nextChain_ = 1;
};

class JournalingModel : public CrashModel {
public:
    explicit JournalingModel(const DiskImage& start)
        : names_(Names(), Source::Start)
    {
        Names names;
        for (const auto& [name, entry] : start.entries) {
            const int inode = nextInode_++;
            names[name] = inode;
            const auto bytes = start.chains.find(entry.chain);
            const QByteArray content = bytes == start.chains.end() ? QByteArray() : bytes->second;
            contents_.emplace(inode, ContentHistory(content.left(entry.size), Source::Start));
        }
        names_ = NameHistory(names, Source::Start);
    }

    void Apply(const FileCall& call) override
    {
        Names names = names_.Current();
        switch (call.kind) {
        case FileCall::Kind::Open:
            if (call.name.isEmpty()) {
                fds_[call.fd] = Descriptor{};
                return;
            }
            if (!names.count(call.name)) {
                names[call.name] = nextInode_;
                contents_.emplace(nextInode_++, ContentHistory(QByteArray(), Source::Start));
                names_.Push(names, Source::Journal);
            } else if (call.truncate) {
                contents_.at(names[call.name]).Push(QByteArray(), Source::Data);
            }
            fds_[call.fd] = Descriptor{names[call.name], 0};
            return;
        case FileCall::Kind::Write: {
            Descriptor& open = fds_.at(call.fd);
            ContentHistory& content = contents_.at(open.inode);
            content.Push(WrittenAt(content.Current(), open.offset, call.bytes), Source::Data);
            open.offset += call.bytes.size();
            return;
        }
        case FileCall::Kind::Sync: // J3
            names_.MakeCertain();
            if (fds_.at(call.fd).inode != 0)
                contents_.at(fds_.at(call.fd).inode).MakeCertain();
            return;
        case FileCall::Kind::Close: fds_.erase(call.fd); return;
        case FileCall::Kind::Truncate: contents_.at(fds_.at(call.fd).inode).Push(QByteArray(), Source::Data); return;
        case FileCall::Kind::Rename: // J1: whole
            if (names.count(call.name2) && names.at(call.name2) == names.at(call.name))
                return;
            names[call.name2] = names.at(call.name);
            names.erase(call.name);
            names_.Push(names, Source::Journal);
            return;
        case FileCall::Kind::Remove:
            names.erase(call.name);
            names_.Push(names, Source::Journal);
            return;
        }
    }

    std::set<DiskImage> CrashStates() const override
    {
        std::vector<size_t> first{names_.certain}, last{names_.values.size() - 1};
        for (const auto& [inode, history] : contents_) {
            first.push_back(history.certain);
            last.push_back(history.values.size() - 1);
        }
        return EveryCombination(first, last, [this](const std::vector<size_t>& choice) {
            std::map<int, QByteArray> contents;
            size_t i = 1;
            for (const auto& [inode, history] : contents_)
                contents[inode] = history.values[choice[i++]].first;
            return Image(names_.values[choice[0]].first, contents);
        });
    }

    DiskImage Written() const override
    {
        std::map<int, QByteArray> contents;
        for (const auto& [inode, history] : contents_)
            contents[inode] = history.Current();
        return Image(names_.Current(), contents);
    }

private:
    enum class Source { Start, Journal, Data };
    using Names = std::map<QString, int>;
    using NameHistory = History<Names, Source>;
    using ContentHistory = History<QByteArray, Source>;
    struct Descriptor {
        int inode = 0; // 0: the folder
        qint64 offset = 0;
    };

    static DiskImage Image(const Names& names, const std::map<int, QByteArray>& contents)
    {
        DiskImage image;
        for (const auto& [name, inode] : names) {
            const QByteArray& content = contents.at(inode);
            image.entries[name] = {content.isEmpty() ? 0 : inode, content.size()};
            if (!content.isEmpty())
                image.chains[inode] = content;
        }
        return image;
    }

    NameHistory names_;
    std::map<int, ContentHistory> contents_;
    std::map<int, Descriptor> fds_;
    int nextInode_ = 1;
};

} // namespace

std::optional<QByteArray> DiskImage::Read(const QString& name) const
{
    const auto entry = entries.find(name);
    if (entry == entries.end())
        return std::nullopt;
    const auto chain = chains.find(entry->second.chain);
    QByteArray bytes = chain == chains.end() ? QByteArray() : chain->second.left(entry->second.size);
    bytes.resize(entry->second.size, '\0');
    return bytes;
}

bool DiskImage::OnFreeClusters(const QString& name) const
{
    const auto entry = entries.find(name);
    return entry != entries.end() && freeChains.count(entry->second.chain);
}

std::unique_ptr<CrashModel> CrashModel::Make(Kind kind, const DiskImage& start)
{
    if (kind == Kind::Fat)
        return std::make_unique<FatModel>(start);
    return std::make_unique<JournalingModel>(start);
}
