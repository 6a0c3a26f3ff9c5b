#pragma once

#include <optional>
#include <string>

namespace tarvik {

// The text of a program file, decoded; nothing, after a message on standard
// error, when the file cannot be read.
std::optional<std::string> load_source(const char* path);

} // namespace tarvik
