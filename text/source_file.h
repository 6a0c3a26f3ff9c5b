#pragma once

#include "text/result.h"

#include <cstddef>
#include <string>

namespace tarvik {

// The largest source file Tarvik opens, in bytes.
constexpr std::size_t max_source_bytes = 64 * 1024 * 1024;

// Reads a whole file, when it is a regular file of at most `limit` bytes, so
// that a device, a FIFO or a file that grows without end never blocks nor
// fills the memory: no more than `limit` bytes are ever held. A failure gives
// the system's reason, or says that the file is a folder, no regular file or
// too large (failure_reason words it).
Result<std::string> read_regular_file(const std::string& path, std::size_t limit);

// A source file of at most max_source_bytes.
Result<std::string> read_source_file(const std::string& path);

} // namespace tarvik
