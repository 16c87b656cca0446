// Buttons' pictures prepared together: each file decoded once for all the
// buttons that show it, and the files decoded side by side.

#include "controls/Picture.h"

#include "controls/PictureReader.h"
#include "platform/DeviceFs.h"
#include "platform/PictureCache.h"

#include <QHash>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <system_error>
#include <thread>

namespace {

// One file and the buttons waiting for their part of it.
struct FileToDecode {
    std::unique_ptr<QIODevice> file;
    QSize maxSize;
    QSize part; // reaching the lowest and the widest of its buttons
    std::vector<size_t> buttons;
    PicturePart decoded;
    bool done = false;
};

QByteArray UseFor(const ButtonPictureRequest& request)
{
    return "button " + QByteArray::number(request.buttonSize.width()) + "x"
           + QByteArray::number(request.buttonSize.height()) + " key " + QByteArray::number(request.keyColour, 16);
}

// Files holding less than this in all are decoded on this thread alone: a
// helper thread costs about 0.1 ms to start and 0.2 MiB of resident memory
// for the rest of the run, and 256 KiB of PNG take a few milliseconds.
constexpr qint64 kSpreadFromBytes = 256 * 1024;

// Runs job(0) ... job(count - 1), spread over the cores this process may
// use when `spread`; this thread takes its share. Returns once every job
// has run.
void RunOnCores(size_t count, bool spread, const std::function<void(size_t)>& job)
{
    const size_t cores = spread ? size_t(std::max(1, QThread::idealThreadCount())) : 1;
    const size_t helpers = std::min(count, cores) - (count > 0 ? 1 : 0);
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < count; i = next++)
            job(i);
    };
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (size_t t = 0; t < helpers; ++t)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the ones started, and this one, do it all.
    }
    work();
    for (std::thread& thread : threads)
        thread.join();
}

// Each file's part, decoded alone where it can be (on the cores), and the
// others on this thread, whole: the picture cache's whole picture when it
// holds one, else the decoder's.
void DecodeParts(std::vector<FileToDecode>& files)
{
    std::vector<FileToDecode*> alone;
    for (FileToDecode& file : files) {
        if (std::optional<QImage> cached = platform::FindCachedPicture(*file.file, file.maxSize)) {
            const QSize size = cached->size();
            file.decoded = PicturePart{std::move(*cached), size};
            file.done = true;
        } else {
            alone.push_back(&file);
        }
    }
    // The largest first, so the cores finish together.
    std::stable_sort(alone.begin(), alone.end(), [](const FileToDecode* a, const FileToDecode* b) {
        return qint64(a->part.width()) * a->part.height() > qint64(b->part.width()) * b->part.height();
    });
    qint64 bytes = 0;
    for (const FileToDecode* file : alone)
        bytes += file->file->size();
    RunOnCores(alone.size(), bytes >= kSpreadFromBytes, [&](size_t i) {
        if (std::optional<PicturePart> part = ReadPicturePartAlone(*alone[i]->file, alone[i]->maxSize, alone[i]->part)) {
            alone[i]->decoded = std::move(*part);
            alone[i]->done = true;
        }
    });
    for (FileToDecode& file : files) {
        if (!file.done) {
            QImage whole = ReadPicture(*file.file, file.maxSize);
            file.decoded.pictureSize = whole.size();
            file.decoded.part = std::move(whole);
        }
    }
}

} // namespace

std::vector<PreparedButtonPicture> PrepareFilesForButtons(const std::vector<ButtonPictureRequest>& requests)
{
    std::vector<PreparedButtonPicture> results(requests.size());
    std::vector<FileToDecode> files;
    QHash<QString, size_t> fileOfPath;
    for (size_t i = 0; i < requests.size(); ++i) {
        const ButtonPictureRequest& request = requests[i];
        const QString name = request.file.devicePath + QLatin1Char('|') + QString::number(request.file.maxSize.width())
                             + QLatin1Char('x') + QString::number(request.file.maxSize.height());
        auto known = fileOfPath.constFind(name);
        if (known == fileOfPath.constEnd()) {
            std::unique_ptr<QIODevice> opened = platform::fs::OpenForReading(request.file.devicePath);
            if (!opened)
                continue;
            files.push_back(FileToDecode{std::move(opened), request.file.maxSize, QSize(0, 0), {}, {}, false});
            known = fileOfPath.insert(name, files.size() - 1);
        }
        FileToDecode& file = files[*known];
        results[i].picture = ButtonPicture();
        if (request.buttonSize.isEmpty())
            continue;
        const QByteArray use = UseFor(request);
        if (std::optional<platform::PreparedPicture> cached = platform::FindCachedPrepared(*file.file, file.maxSize, use)) {
            results[i] = {ButtonPicture{std::move(cached->image), cached->offset}, true,
                          platform::PreparedPictureCacheKey(*file.file, file.maxSize, use)};
            continue;
        }
        file.buttons.push_back(i);
        file.part = file.part.expandedTo(request.buttonSize);
    }
    std::vector<FileToDecode> toDecode;
    for (FileToDecode& file : files) {
        if (!file.buttons.empty())
            toDecode.push_back(std::move(file));
    }
    DecodeParts(toDecode);
    for (FileToDecode& file : toDecode) {
        for (size_t i : file.buttons) {
            const ButtonPictureRequest& request = requests[i];
            ButtonPicture prepared = PreparePartForButton(file.decoded.part, file.decoded.pictureSize,
                                                          request.keyColour, request.buttonSize);
            const QByteArray use = UseFor(request);
            if (!prepared.image.isNull()
                && platform::CachePrepared(*file.file, file.maxSize, use, platform::PreparedPicture{prepared.image, prepared.offset})) {
                results[i].inCache = true;
                results[i].cacheKey = platform::PreparedPictureCacheKey(*file.file, file.maxSize, use);
            }
            results[i].picture = std::move(prepared);
        }
    }
    return results;
}
