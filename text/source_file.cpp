#include "text/source_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace tarvik {
namespace {

std::string too_large()
{
    return "plik jest większy niż " + std::to_string(max_source_bytes / (1024 * 1024)) + " MiB";
}

} // namespace

bool read_source_file(const std::string& path, std::string& bytes, std::string& reason)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        reason = error.message();
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        reason = "to jest katalog";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        reason = "to nie jest zwykły plik";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > max_source_bytes) {
        reason = too_large();
        return false;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    // The size is checked while reading too: the file may grow meanwhile.
    bytes.clear();
    if (!error)
        bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (bytes.size() + count > max_source_bytes) {
            reason = too_large();
            return false;
        }
        bytes.append(buffer, count);
    }
    if (std::ferror(file.get())) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace tarvik
