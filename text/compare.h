#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

enum class CompareMode {
    trailing,   // line by line, blanks and tabs at line ends and empty lines at the end ignored
    exact,      // byte for byte
    whitespace, // every blank and tab, and empty lines, ignored
};

// The first line where two transcripts differ. A line missing on one side is
// empty. Longer texts are cut to max_shown_line_bytes and end with "…", so that
// a result stays small whatever a program printed.
struct Difference {
    int line { 0 }; // 1-based, in the expected text where it has that line
    std::string expected;
    std::string actual;
};

constexpr std::size_t max_shown_line_bytes = 1000;

// Both modes other than exact take CR LF as LF.
std::optional<Difference> first_difference(std::string_view expected, std::string_view actual, CompareMode mode);

} // namespace tarvik
