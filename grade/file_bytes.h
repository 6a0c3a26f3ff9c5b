#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarvik {

struct FileBytes {
    enum class Status { read, failed, too_large };
    Status status { Status::read };
    std::string bytes;
    std::string reason; // why it failed
};

// Reads a whole file. Stops at `limit` bytes: a larger file is too_large, and
// no more than limit + 1 of its bytes are ever held.
FileBytes read_file_bytes(const std::filesystem::path& path, std::uintmax_t limit);

} // namespace tarvik
