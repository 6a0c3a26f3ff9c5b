#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tarvik {

// What the editor's highlighter makes of C++ text.
enum class CppStyle : int {
    plain,
    comment,
    preprocessor,
    identifier,
    keyword,
    symbol,
    number,
    hex_number,
    string,
    character,
    invalid,
};
constexpr int cpp_style_count = static_cast<int>(CppStyle::invalid) + 1;

struct StyledRun {
    std::size_t length; // in bytes
    CppStyle style;
};

// Appends the styles of one line (its line break included) to `runs`.
// `in_comment` says whether a block comment is open where the line begins,
// and is left saying whether one is open where it ends.
void style_cpp_line(std::string_view line, bool& in_comment, std::vector<StyledRun>& runs);

} // namespace tarvik
