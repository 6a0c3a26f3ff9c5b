#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// The editor's colours of `text` (lines ended by \n) from its line
// `first_line` (0-based) to its end, for the page: a JSON array of
// length and style pairs, [4,4,1,0,...], the lengths in UTF-16 code units
// (the page's offsets), the styles text/cpp_styles.h's CppStyle. The lines
// before are read for the block comments they leave open.
std::string styles_json(std::string_view text, std::size_t first_line);

} // namespace tarvik
