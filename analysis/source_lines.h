#pragma once

#include <cstddef>
#include <string_view>

namespace tarvik {

// Calls on_line(begin, end) for every line of a text, with the offsets of its
// first character and of its line break. Lines end at CR LF, LF or CR; a break
// at the very end of the text does not begin another line, and an empty text
// has no lines.
template <typename OnLine>
void for_each_line(std::string_view text, OnLine&& on_line)
{
    std::size_t begin = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            on_line(begin, i);
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            begin = i;
        } else {
            ++i;
        }
    }
    if (begin < text.size())
        on_line(begin, text.size());
}

} // namespace tarvik
