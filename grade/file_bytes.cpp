/*
 * Loads a file into memory in blocks of at most 64 KiB, giving I/O failures as a status and a
 * reason.
 */
#include "grade/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarvik {

FileBytes read_file_bytes(const std::filesystem::path& path, std::uintmax_t limit)
{
    FileBytes result;
    std::error_code error;
    // On Linux fopen opens a directory for reading and only the read fails, so directories are
    // told apart first.
    if (std::filesystem::is_directory(path, error)) {
        result.status = FileBytes::Status::failed;
        result.reason = "to jest katalog";
        return result;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        result.status = FileBytes::Status::failed;
        result.reason = std::strerror(errno);
        return result;
    }
    char buffer[1 << 16];
    std::size_t read = 0;
    while (result.bytes.size() <= limit) {
        const std::uintmax_t room = limit - result.bytes.size();
        // Asks for one byte more than the room left, to tell a full file from a larger one: with a
        // limit of 10 the first read wants 11 bytes, and getting all 11 ends the loop as
        // too_large.
        const std::size_t wanted = room >= sizeof buffer ? sizeof buffer : static_cast<std::size_t>(room) + 1;
        read = std::fread(buffer, 1, wanted, file);
        if (read == 0)
            break;
        result.bytes.append(buffer, read);
    }
    if (std::ferror(file)) {
        result.status = FileBytes::Status::failed;
        result.reason = std::strerror(errno);
    } else if (result.bytes.size() > limit) {
        result.status = FileBytes::Status::too_large;
        result.bytes.clear();
    }
    std::fclose(file);
    return result;
}

} // namespace tarvik
