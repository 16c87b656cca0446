#pragma once
// How much of a file the kernel already holds in memory (its page cache):
// reading those bytes reaches no storage. After a boot nothing is there;
// a file read since is, until memory runs short.

#include <QtGlobal>

#include <functional>
#include <optional>

namespace platform {

// Bytes of the first `length` bytes of the open file `fd` that are in
// memory; nullopt where the kernel cannot tell.
std::optional<qint64> BytesInMemory(int fd, qint64 length);

// For tests: answers in place of the kernel's while it exists.
class ScopedBytesInMemory {
public:
    using Answer = std::function<std::optional<qint64>(int fd, qint64 length)>;
    explicit ScopedBytesInMemory(Answer answer);
    ~ScopedBytesInMemory();
    ScopedBytesInMemory(const ScopedBytesInMemory&) = delete;
    ScopedBytesInMemory& operator=(const ScopedBytesInMemory&) = delete;

private:
    Answer previous_;
};

} // namespace platform
