/*
 * Replaces a file by way of a temporary one beside it: open finds the real target and creates the
 * temporary file, write loops until all bytes are taken, and commit syncs, closes and renames. The
 * calls must come in that order, since write and commit return false without an open descriptor.
 * descriptor_ and temporary_ say what is left to undo. System failures go through fail, which
 * keeps the first reason and has cancel undo the rest.
 */
#include "text/safe_write.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tarvik {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
int create_new(const char* path) { return _open(path, _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE); }
long write_some(int descriptor, const char* bytes, std::size_t count)
{
    // _write takes an unsigned count, so a larger size is cut to 1 GiB instead of losing its high
    // bits; the loop in SafeWrite::write sends the rest.
    return _write(descriptor, bytes, static_cast<unsigned>(std::min<std::size_t>(count, 1u << 30)));
}
int sync_to_disk(int descriptor) { return _commit(descriptor); }
int close_file(int descriptor) { return _close(descriptor); }
void keep_mode(int, const fs::path&) { }
#else
int create_new(const char* path) { return ::open(path, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666); }
long write_some(int descriptor, const char* bytes, std::size_t count) { return ::write(descriptor, bytes, count); }
int sync_to_disk(int descriptor) { return ::fsync(descriptor); }
int close_file(int descriptor) { return ::close(descriptor); }

// The replacement keeps the permissions of the file it replaces.
void keep_mode(int descriptor, const fs::path& target)
{
    struct stat old { };
    // With no old file the stat fails and the mode from create_new stays. The mask drops the file
    // type bits: 0100644 gives 0644.
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(descriptor, old.st_mode & 07777);
}
#endif

// Where the bytes go: the file a symbolic link leads to, else the path itself.
fs::path written_path(const std::string& path)
{
    std::error_code error;
    if (fs::is_symlink(path, error)) {
        const fs::path target = fs::weakly_canonical(path, error);
        if (!error)
            return target;
    }
    return path;
}

// A name beside the target that no file has: TARGET.XXXXXX.
std::string temporary_name(const fs::path& target, unsigned attempt)
{
    static std::atomic<unsigned> counter { 0 };
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned long long mixed = ticks * 2654435761u + counter++ * 40503u + attempt;
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = target.string() + '.';
    // Six base-36 digits, lowest first: a mixed of 37 gives "bbaaaa".
    for (int k = 0; k < 6; ++k, mixed /= 36)
        name += letters[mixed % 36];
    return name;
}

} // namespace

SafeWrite::~SafeWrite() { cancel(); }

bool SafeWrite::fail()
{
    // commit may have set reason_ from the rename's error_code already. errno is read before
    // cancel, whose calls may change it.
    if (reason_.empty())
        reason_ = std::strerror(errno);
    cancel();
    return false;
}

bool SafeWrite::open(const std::string& path)
{
    cancel();
    reason_.clear();
    const fs::path target = written_path(path);
    target_ = target.string();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary_ = temporary_name(target, attempt);
        descriptor_ = create_new(temporary_.c_str());
        if (descriptor_ >= 0) {
            keep_mode(descriptor_, target);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    // This object has created no file under that name, and after EEXIST it belongs to someone
    // else: cleared, so that the cancel in fail does not remove it.
    temporary_.clear();
    return fail();
}

bool SafeWrite::write(std::string_view bytes)
{
    if (descriptor_ < 0)
        return false;
    while (!bytes.empty()) {
        const long count = write_some(descriptor_, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A zero count sets no errno, so one is given for fail to word.
            if (count == 0)
                errno = ENOSPC;
            return fail();
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool SafeWrite::commit()
{
    if (descriptor_ < 0)
        return false;
    if (sync_to_disk(descriptor_) != 0)
        return fail();
    const int descriptor = descriptor_;
    // Given up before closing, so that a failed close does not make cancel close the same
    // descriptor again.
    descriptor_ = -1;
    if (close_file(descriptor) != 0)
        return fail();
    std::error_code error;
    fs::rename(temporary_, target_, error);
    if (error) {
        reason_ = error.message();
        return fail();
    }
    temporary_.clear();
    return true;
}

void SafeWrite::cancel()
{
    if (descriptor_ >= 0)
        close_file(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty())
        std::remove(temporary_.c_str());
    temporary_.clear();
}

Result<Done> write_file_safely(const std::string& path, std::string_view bytes)
{
    SafeWrite file;
    if (file.open(path) && file.write(bytes) && file.commit())
        return Done {};
    return Failure { file.reason() };
}

} // namespace tarvik
