#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Splits a text into lines at CR LF, LF or CR. A break at the very end of the
// text does not begin another line; an empty text has no lines.
std::vector<std::string> split_lines(std::string_view text);

} // namespace tarvik
