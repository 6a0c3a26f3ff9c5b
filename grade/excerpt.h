#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// Whole lines of a long text around one of them, so that what is kept of it
// stays small whatever a program printed.
struct Excerpt {
    std::string text;
    int first_line { 1 }; // the 1-based number, in the whole text, of the excerpt's first line
    bool cut { false };   // the text holds more than the excerpt
};

constexpr std::size_t max_excerpt_bytes = 64 * 1024;

// At most `max_bytes` of `text` from a little before the start of the 1-based
// `line` (the end of the text when it has fewer lines), cut at line breaks
// where a line is not longer than that, and never inside a UTF-8 character.
Excerpt excerpt_around(std::string_view text, int line, std::size_t max_bytes = max_excerpt_bytes);

} // namespace tarvik
