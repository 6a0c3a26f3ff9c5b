#pragma once

#include <cstddef>
#include <string>

namespace tarvik {

// The largest source file Tarvik opens, in bytes.
constexpr std::size_t max_source_bytes = 64 * 1024 * 1024;

// Reads a whole source file. Only a regular file of at most max_source_bytes
// is read, so that a device, a FIFO or a file that grows without end never
// blocks nor fills the memory. On failure, `reason` says why, in Polish.
bool read_source_file(const std::string& path, std::string& bytes, std::string& reason);

} // namespace tarvik
