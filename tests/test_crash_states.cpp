// What a power cut can leave of a save. The probe saves a file as the
// launcher does, under strace; its calls are played on the models of
// crash_model.cpp, which give every state the disk can be in at each
// moment. Each state must read back as the old or the new file (the new
// one once the save reported success), and the next start and save, run
// for real on the state's files and played on the model from that state,
// must leave the next file whole without damaging the file system.

#include "crash_model.h"
#include "syscall_trace.h"

#include "platform/DeviceFs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Kind = CrashModel::Kind;

const QString kTarget = QStringLiteral("skin800x480.ini");
const QByteArray kOld = "[Main]\r\nSkinName=old\r\n";
const QByteArray kNew = "[Main]\r\nSkinName=new, a little longer\r\n";
const QByteArray kNext = "[Main]\r\nSkinName=next\r\n";

const char* NameOf(Kind kind)
{
    return kind == Kind::Fat ? "FAT" : "journaling";
}

// Writes a state's files into an empty folder as a reader finds them.
bool Materialise(const DiskImage& image, const QString& folder)
{
    for (const auto& [name, entry] : image.entries) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(*image.Read(name)) != entry.size)
            return false;
    }
    return true;
}

struct RecordedSave {
    std::vector<FileCall> calls;
    bool saved = false;
};

// The probe's save of content over the target in folder, as recorded.
std::optional<RecordedSave> RecordSave(const QString& folder, const QByteArray& content, Kind kind, QString& error)
{
    QTemporaryDir scratch;
    QFile file(scratch.filePath(QStringLiteral("content")));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return error = QStringLiteral("cannot write the content"), std::nullopt;
    file.close();
    QStringList args;
    if (kind == Kind::Fat)
        args << QStringLiteral("--fat");
    args << folder + QLatin1Char('/') + kTarget << file.fileName();
    int exitCode = -1;
    std::optional<std::vector<FileCall>> calls =
        TraceProgram(QStringLiteral(VORNDEK_SAVE_PROBE), args, folder, exitCode, error);
    if (!calls)
        return std::nullopt;
    if (exitCode != 0 && exitCode != 1)
        return error = QStringLiteral("the probe ended with %1").arg(exitCode), std::nullopt;
    return RecordedSave{std::move(*calls), exitCode == 0};
}

// A state a power cut can leave, whether the save had reported success by
// then, and the damage the calls had done to the file system by then.
struct CrashState {
    DiskImage disk;
    bool afterSuccess = false;
    QString damage;
    bool operator<(const CrashState& other) const
    {
        return std::tie(disk, afterSuccess, damage) < std::tie(other.disk, other.afterSuccess, other.damage);
    }
};

std::set<CrashState> StatesOf(Kind kind, const DiskImage& start, const RecordedSave& save)
{
    std::unique_ptr<CrashModel> model = CrashModel::Make(kind, start);
    std::set<CrashState> states;
    const auto collect = [&](bool afterSuccess) {
        for (const DiskImage& disk : model->CrashStates())
            states.insert({disk, afterSuccess, model->Damage().value(0)});
    };
    collect(false);
    for (size_t i = 0; i < save.calls.size(); ++i) {
        model->Apply(save.calls[i]);
        collect(save.saved && i + 1 == save.calls.size());
    }
    return states;
}

// Judges states; the next save's calls depend only on the files a state
// holds, so they are recorded once for each set of files.
class Judge {
public:
    Judge(Kind kind, std::optional<QByteArray> old) : kind_(kind), old_(std::move(old)) {}

    // Why the state is bad, or nullopt when it is not.
    std::optional<QString> operator()(const CrashState& state)
    {
        if (!state.damage.isEmpty())
            return state.damage;
        const std::optional<QByteArray> read = state.disk.Read(kTarget);
        const bool asBefore = old_ ? read == old_ : (!read || read->isEmpty());
        if (state.afterSuccess && read != kNew)
            return QStringLiteral("reads the old file after the save reported success");
        if (!asBefore && read != kNew)
            return QStringLiteral("reads neither the old nor the new file");
        const RecordedSave* next = NextSave(state.disk);
        if (!next)
            return QStringLiteral("the next save could not be recorded: ") + error_;
        if (!next->saved)
            return QStringLiteral("the next save failed");
        std::unique_ptr<CrashModel> model = CrashModel::Make(kind_, state.disk);
        for (const FileCall& call : next->calls)
            model->Apply(call);
        if (!model->Damage().isEmpty())
            return QStringLiteral("the next save ") + model->Damage().front();
        const DiskImage written = model->Written();
        if (written.Read(kTarget) != kNext)
            return QStringLiteral("the next save's file does not read back");
        if (written.OnFreeClusters(kTarget))
            return QStringLiteral("after the next save the file sits on clusters the FAT marks free");
        return std::nullopt;
    }

private:
    const RecordedSave* NextSave(const DiskImage& disk)
    {
        std::map<QString, QByteArray> files;
        for (const auto& [name, entry] : disk.entries)
            files[name] = *disk.Read(name);
        auto known = recorded_.find(files);
        if (known == recorded_.end()) {
            QTemporaryDir folder;
            if (!Materialise(disk, folder.path()))
                return error_ = QStringLiteral("cannot write the state's files"), nullptr;
            std::optional<RecordedSave> save = RecordSave(folder.path(), kNext, kind_, error_);
            if (!save)
                return nullptr;
            known = recorded_.emplace(files, std::move(*save)).first;
        }
        return &known->second;
    }

    Kind kind_;
    std::optional<QByteArray> old_;
    std::map<std::map<QString, QByteArray>, RecordedSave> recorded_;
    QString error_;
};

struct Verdict {
    int states = 0;
    int bad = 0;
    std::map<QString, int> reasons;

    std::string Text() const
    {
        std::string text = std::to_string(bad) + " bad of " + std::to_string(states) + " states";
        for (const auto& [reason, count] : reasons)
            text += "\n    " + std::to_string(count) + "x " + reason.toStdString();
        return text;
    }
};

Verdict Judged(Kind kind, const std::set<CrashState>& states, const std::optional<QByteArray>& old)
{
    Judge judge(kind, old);
    Verdict verdict;
    for (const CrashState& state : states) {
        ++verdict.states;
        if (const std::optional<QString> reason = judge(state)) {
            ++verdict.bad;
            ++verdict.reasons[*reason];
        }
    }
    return verdict;
}

// The name of the hidden file that an interrupted save of the target
// leaves: a child process saves and dies in the middle of the write.
QString LeftoverName()
{
    QTemporaryDir folder;
    const QString target = folder.filePath(kTarget);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, [](int) { ::_exit(3); });
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        platform::fs::WriteHostFileAtomic(target, QByteArray(4096, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).value(0);
}

// The folders the saves start from. On the FAT model the leftover is the
// one a power cut right after an earlier rename leaves: its entry still
// points at the clusters the target took over.
struct Start {
    const char* name;
    DiskImage fat;
    DiskImage journaling;
    std::optional<QByteArray> old;
    const DiskImage& For(Kind kind) const { return kind == Kind::Fat ? fat : journaling; }
};

std::vector<Start> Starts()
{
    const qint64 size = kOld.size();
    DiskImage replace;
    replace.entries[kTarget] = {1, size};
    replace.chains[1] = kOld;
    DiskImage shared = replace;
    const QString leftover = LeftoverName();
    shared.entries[leftover] = {1, size};
    DiskImage apart = replace;
    apart.entries[leftover] = {2, size};
    apart.chains[2] = kOld;
    return {{"ReplacesAFile", replace, replace, kOld},
            {"WritesANewFile", DiskImage(), DiskImage(), std::nullopt},
            {"ReplacesAFileBesideTheLeftoverOfAnEarlierSave", shared, apart, kOld}};
}

TEST(CrashStates, EveryStateOfASaveReadsWholeAndTheNextSaveKeepsIt)
{
    if (!CanTrace())
        GTEST_SKIP() << "strace is missing or may not trace here";
    const std::vector<Start> starts = Starts();
    ASSERT_FALSE(starts.back().fat.entries.count(QString())) << "no leftover name";
    for (const Kind kind : {Kind::Journaling, Kind::Fat}) {
        Verdict total;
        for (const Start& start : starts) {
            QTemporaryDir folder;
            ASSERT_TRUE(Materialise(start.For(kind), folder.path()));
            QString error;
            const std::optional<RecordedSave> save = RecordSave(folder.path(), kNew, kind, error);
            ASSERT_TRUE(save) << error.toStdString();
            ASSERT_TRUE(save->saved) << start.name;
            const Verdict verdict = Judged(kind, StatesOf(kind, start.For(kind), *save), start.old);
            std::cout << NameOf(kind) << " model, " << start.name << ": " << verdict.Text() << "\n";
            EXPECT_EQ(verdict.bad, 0) << NameOf(kind) << " model, " << start.name << ": " << verdict.Text();
            total.states += verdict.states;
            total.bad += verdict.bad;
        }
        std::cout << NameOf(kind) << " model, all saves: " << total.Text() << "\n";
    }
}

FileCall Call(FileCall::Kind kind, int fd, const QString& name = QString(), const QByteArray& bytes = QByteArray())
{
    FileCall call;
    call.kind = kind;
    call.fd = fd;
    call.name = name;
    call.create = kind == FileCall::Kind::Open;
    call.bytes = bytes;
    return call;
}

FileCall Renamed(const QString& from, const QString& to)
{
    FileCall call;
    call.kind = FileCall::Kind::Rename;
    call.name = from;
    call.name2 = to;
    return call;
}

// A save that renames its temporary over the target and then syncs only
// the folder, after removing the leftovers of earlier saves.
std::vector<FileCall> SaveSyncingOnlyTheFolder(const QString& leftover)
{
    using K = FileCall::Kind;
    const QString temporary = QStringLiteral(".skin800x480.ini~new.tmp");
    std::vector<FileCall> calls;
    if (!leftover.isEmpty())
        calls.push_back(Call(K::Remove, -1, leftover));
    for (const FileCall& call : {Call(K::Open, 3, temporary), Call(K::Write, 3, QString(), kNew), Call(K::Sync, 3),
                                 Call(K::Close, 3), Renamed(temporary, kTarget), Call(K::Open, 4),
                                 Call(K::Sync, 4), Call(K::Close, 4)})
        calls.push_back(call);
    return calls;
}

// The models must find the faults of a careless save, or their silence
// about the launcher's saves would prove nothing.
TEST(CrashStates, ModelsFindTheFaultsOfASaveThatSyncsOnlyTheFolder)
{
    if (!CanTrace())
        GTEST_SKIP() << "strace is missing or may not trace here";
    const std::vector<Start> starts = Starts();
    const struct {
        const char* name;
        const Start& start;
        QString leftover;
        QString fatFault;
    } cases[] = {
        {"OverAFile", starts[0], QString(), QStringLiteral("reads the old file after the save reported success")},
        {"RemovingALeftoverThatSharesTheClusters", starts[2], starts[2].fat.entries.begin()->first, // hidden: first by name
         QStringLiteral("freed clusters the FAT marks free (the card turns read-only)")},
    };
    for (const auto& c : cases) {
        const std::vector<FileCall> calls = SaveSyncingOnlyTheFolder(c.leftover);
        const RecordedSave save{calls, true};
        const Verdict journaling = Judged(Kind::Journaling, StatesOf(Kind::Journaling, c.start.journaling, save),
                                          c.start.old);
        EXPECT_EQ(journaling.bad, 0) << c.name << ": " << journaling.Text();
        const Verdict fat = Judged(Kind::Fat, StatesOf(Kind::Fat, c.start.fat, save), c.start.old);
        EXPECT_TRUE(fat.reasons.count(c.fatFault)) << c.name << ": " << fat.Text();
        std::cout << "careless save " << c.name << ", FAT model: " << fat.Text() << "\n";
    }
}

} // namespace
