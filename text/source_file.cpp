/*
 * Reads a whole regular file into a string under a byte limit. read_regular_file opens the path,
 * checks kind and size on the open descriptor, then reads in blocks until the end;
 * read_source_file is the same with a fixed limit. The small platform functions give both systems
 * one set of calls, and Descriptor closes the file on every way out.
 */
#include "text/source_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tarvik {
namespace {

#ifdef _WIN32
using FileStatus = struct _stat64;
int open_for_reading(const char* path) { return _open(path, _O_RDONLY | _O_BINARY); }
int status_of(int descriptor, FileStatus& status) { return _fstat64(descriptor, &status); }
bool is_directory(const FileStatus& status) { return (status.st_mode & _S_IFMT) == _S_IFDIR; }
bool is_regular(const FileStatus& status) { return (status.st_mode & _S_IFMT) == _S_IFREG; }
long read_some(int descriptor, char* buffer, std::size_t size) { return _read(descriptor, buffer, static_cast<unsigned>(size)); }
int close_file(int descriptor) { return _close(descriptor); }
#else
using FileStatus = struct stat;
// Without blocking: opening a FIFO waits for a writer.
int open_for_reading(const char* path) { return ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
int status_of(int descriptor, FileStatus& status) { return ::fstat(descriptor, &status); }
bool is_directory(const FileStatus& status) { return S_ISDIR(status.st_mode); }
bool is_regular(const FileStatus& status) { return S_ISREG(status.st_mode); }
long read_some(int descriptor, char* buffer, std::size_t size) { return ::read(descriptor, buffer, size); }
int close_file(int descriptor) { return ::close(descriptor); }
#endif

// Owns one descriptor. It may hold the negative result of a failed open, which is not closed.
// Copying is deleted because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) { }
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            close_file(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    const int descriptor_;
};

} // namespace

// The file is opened before it is looked at, so that what is read is what
// was looked at; and its size is checked while reading, as it may grow.
Result<std::string> read_regular_file(const std::string& path, std::size_t limit)
{
    const Descriptor file(open_for_reading(path.c_str()));
    if (file.get() < 0)
        return Failure { std::strerror(errno) };
    FileStatus status {};
    if (status_of(file.get(), status) != 0)
        return Failure { std::strerror(errno) };
    if (is_directory(status))
        return Failure { {}, Failure::Kind::folder };
    if (!is_regular(status))
        return Failure { {}, Failure::Kind::not_regular };
    const Failure too_large { {}, Failure::Kind::too_large, limit };
    // An early refusal, before any memory is reserved; the loop below checks again by what is
    // really read.
    if (static_cast<std::uintmax_t>(status.st_size) > limit)
        return too_large;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const long count = read_some(file.get(), buffer, sizeof buffer);
        // A signal broke off the read before any byte came, so it is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return Failure { std::strerror(errno) };
        if (count == 0)
            return bytes;
        // Checked before the append, so bytes never passes limit: with a limit of 100000, a first
        // read of 65536 is kept and a next one of 40000 fails, as 105536 is too many.
        if (bytes.size() + static_cast<std::size_t>(count) > limit)
            return too_large;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

Result<std::string> read_source_file(const std::string& path) { return read_regular_file(path, max_source_bytes); }

} // namespace tarvik
