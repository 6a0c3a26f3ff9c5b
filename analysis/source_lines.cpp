/*
 * Cuts a text into views of its lines in one pass, copying no characters, so the returned views
 * are valid only while the caller's text lives.
 */
#include "analysis/source_lines.h"

namespace tarvik {
namespace {

// Calls on_line(begin, end) for every line of the text.
template <typename OnLine>
void for_each_line(std::string_view text, OnLine on_line)
{
    std::size_t begin = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            on_line(begin, i);
            // CR LF counts as one break: "a\r\nb" gives the ranges [0, 1) and [3, 4), with no
            // empty line between.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            begin = i;
        } else {
            ++i;
        }
    }
    if (begin < text.size())
        on_line(begin, text.size());
}

} // namespace

std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 16 + 1);
    for_each_line(text, [&](std::size_t begin, std::size_t end) { lines.push_back(text.substr(begin, end - begin)); });
    return lines;
}

} // namespace tarvik
