#include "cli/source_file.h"

#include "text/text_codec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace tarvik {
namespace {

bool read_file(const char* path, std::string& bytes, std::string& reason)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        reason = "to jest katalog";
        return false;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, read);
    const bool failed = std::ferror(file) != 0;
    if (failed)
        reason = std::strerror(errno);
    std::fclose(file);
    return !failed;
}

} // namespace

std::optional<std::string> load_source(const char* path)
{
    std::string bytes;
    std::string reason;
    if (!read_file(path, bytes, reason)) {
        std::cerr << "Nie można otworzyć pliku: " << path << ": " << reason << '\n';
        return std::nullopt;
    }
    return decode_text(std::move(bytes)).text;
}

} // namespace tarvik
