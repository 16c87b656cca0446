// Filling the layout editor's two sorted picture lists from a skin folder:
// the cost per name of a folder of thousands of pictures beside that of an
// ordinary folder of a few dozen, measured in the same run, and their ratio.
// A large folder should cost no more than a few times an ordinary one per
// name.

#include "toolkit/ListSelection.h"
#include "skineditor/LayoutEditing.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

// Folder entries in listing order, a third of them backgrounds.
QStringList FolderEntries(int count)
{
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries << (i % 3 == 0 ? QStringLiteral("bg_%1.jpg") : QStringLiteral("Btn %1 up.png")).arg(i);
    return entries;
}

double NanosecondsPerName(const QStringList& entries, int rounds)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        QComboBox up, down;
        for (QComboBox* list : {&up, &down}) {
            platform::SetSorted(*list);
            platform::StartWithoutSelection(*list);
        }
        const QStringList names = ButtonPictureNames(entries);
        platform::AddStrings(up, names);
        platform::AddStrings(down, names);
    }
    return double(timer.nsecsElapsed()) / rounds / entries.size();
}

void FillPictureLists(benchmark::State& state)
{
    const QStringList ordinary = FolderEntries(40);
    const QStringList large = FolderEntries(int(state.range(0)));
    const double reference = NanosecondsPerName(ordinary, int(large.size() / ordinary.size()) + 1);
    double measured = 0;
    for (auto _ : state)
        measured = NanosecondsPerName(large, 1);
    state.counters["ns_per_name"] = measured;
    state.counters["ordinary_ns_per_name"] = reference;
    state.counters["ratio"] = measured / reference;
}
BENCHMARK(FillPictureLists)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
