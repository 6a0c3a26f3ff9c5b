#pragma once

#include <string_view>
#include <vector>

namespace tarvik {

// Splits a text into lines at CR LF, LF or CR. A break at the very end of the
// text does not begin another line; an empty text has no lines. The lines are
// views into the text.
std::vector<std::string_view> split_lines(std::string_view text);

} // namespace tarvik
