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

FileRead failed(std::string& reason, std::string text)
{
    reason = std::move(text);
    return FileRead::failed;
}

} // namespace

// The file is opened before it is looked at, so that what is read is what
// was looked at; and its size is checked while reading, as it may grow.
FileRead read_regular_file(const std::string& path, std::size_t limit, std::string& bytes, std::string& reason)
{
    bytes.clear();
    const Descriptor file(open_for_reading(path.c_str()));
    if (file.get() < 0)
        return failed(reason, std::strerror(errno));
    FileStatus status {};
    if (status_of(file.get(), status) != 0)
        return failed(reason, std::strerror(errno));
    if (is_directory(status))
        return failed(reason, "to jest katalog");
    if (!is_regular(status))
        return failed(reason, "to nie jest zwykły plik");
    if (static_cast<std::uintmax_t>(status.st_size) > limit)
        return FileRead::too_large;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const long count = read_some(file.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return failed(reason, std::strerror(errno));
        if (count == 0)
            return FileRead::read;
        if (bytes.size() + static_cast<std::size_t>(count) > limit) {
            bytes.clear();
            bytes.shrink_to_fit();
            return FileRead::too_large;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

bool read_source_file(const std::string& path, std::string& bytes, std::string& reason)
{
    switch (read_regular_file(path, max_source_bytes, bytes, reason)) {
    case FileRead::read: return true;
    case FileRead::failed: return false;
    case FileRead::too_large: break;
    }
    reason = "plik jest większy niż " + std::to_string(max_source_bytes / (1024 * 1024)) + " MiB";
    return false;
}

} // namespace tarvik
