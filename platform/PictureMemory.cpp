/*
 * Takes large pixel buffers straight from the kernel with their pages already present, and leaves
 * small ones to QImage. A mapped picture carries its own release record, so the mapping lives
 * until the last QImage sharing it is gone. Window pictures belong to Qt and are only populated in
 * place.
 */
#include "platform/PictureMemory.h"

#include <QBackingStore>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {
namespace {

// Below this the kernel's page-by-page commit costs less than a mapping.
constexpr qsizetype kCommitFromBytes = 256 * 1024;

struct Mapping {
    void* address;
    size_t bytes;
};

// Runs as QImage's cleanup function, so it must free both the pages and the record.
void ReleaseMapping(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    ::munmap(mapping->address, mapping->bytes);
    delete mapping;
}

} // namespace

QImage CommittedPicture(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return QImage();
    const qsizetype lineBytes = qsizetype(size.width()) * 4;
    const qsizetype bytes = lineBytes * size.height();
    // A 256 x 256 picture is 262144 bytes, exactly the threshold, and is mapped.
    if (bytes < kCommitFromBytes || bytes / lineBytes != size.height())
        return QImage(size, format);
    void* address = ::mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE,
                           -1, 0);
    if (address == MAP_FAILED)
        return QImage(size, format);
    auto* mapping = new Mapping{address, size_t(bytes)};
    QImage picture(static_cast<uchar*>(address), size.width(), size.height(), lineBytes, format, ReleaseMapping,
                   mapping);
    // A null QImage has not taken over the mapping, so its cleanup would never run.
    if (picture.isNull())
        ReleaseMapping(mapping);
    return picture;
}

void CommitWindowPicture(QWidget& window)
{
#ifdef MADV_POPULATE_WRITE
    QBackingStore* store = window.window()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return;
    // The devType check above makes this cast valid.
    auto* picture = static_cast<QImage*>(device);
    if (picture->sizeInBytes() < kCommitFromBytes)
        return;
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    // madvise needs a page-aligned start: with 4096-byte pages, 0x5010 becomes 0x5000. constBits
    // also avoids detaching a shared picture, which would commit a copy instead.
    const uintptr_t start = uintptr_t(picture->constBits()) & ~(page - 1);
    const uintptr_t end = uintptr_t(picture->constBits()) + uintptr_t(picture->sizeInBytes());
    // Older kernels refuse the advice; the pages then come one by one.
    (void)::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)window;
#endif
}

void ReturnFreedPictureMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

} // namespace platform
