/*
 * Counts the bytes of an open file that the page cache holds, page by page over a mapping. A
 * substitute function in one process-wide slot, when set, answers instead of the kernel.
 */
#include "platform/FileResidency.h"

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

ScopedBytesInMemory::Answer& Replacement()
{
    static ScopedBytesInMemory::Answer answer;
    return answer;
}

// mincore over a mapping of the file: mapping it reads nothing, and the
// kernel tells page by page whether the page cache holds it.
std::optional<qint64> KernelBytesInMemory(int fd, qint64 length)
{
    if (length <= 0)
        return 0;
    void* mapped = ::mmap(nullptr, size_t(length), PROT_READ, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED)
        return std::nullopt;
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    // mincore writes one byte per page, a part page included: 5000 bytes in 4096-byte pages need
    // 2.
    std::vector<unsigned char> pages(size_t((length + page - 1) / page));
    std::optional<qint64> inMemory;
    if (::mincore(mapped, size_t(length), pages.data()) == 0) {
        inMemory = 0;
        for (size_t i = 0; i < pages.size(); ++i) {
            // Only the lowest bit means resident. The last page counts just up to length: 904 of
            // those 5000 bytes.
            if (pages[i] & 1)
                *inMemory += std::min(page, length - qint64(i) * page);
        }
    }
    ::munmap(mapped, size_t(length));
    return inMemory;
}

} // namespace

std::optional<qint64> BytesInMemory(int fd, qint64 length)
{
    if (Replacement())
        return Replacement()(fd, length);
    return KernelBytesInMemory(fd, length);
}

ScopedBytesInMemory::ScopedBytesInMemory(Answer answer) : previous_(std::move(Replacement()))
{
    Replacement() = std::move(answer);
}

// Puts back what the constructor took out, so nested substitutes must end in reverse order.
ScopedBytesInMemory::~ScopedBytesInMemory()
{
    Replacement() = std::move(previous_);
}

} // namespace platform
