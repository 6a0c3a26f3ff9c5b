/*
 * Picks the part of a long text around a given line: a walk forward to that line, a few whole
 * lines back, then a cut at the byte limit.
 */
#include "grade/excerpt.h"

#include <algorithm>

namespace tarvik {
namespace {

bool inside_character(std::string_view text, std::size_t at)
{
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

} // namespace

Excerpt excerpt_around(std::string_view text, int line, std::size_t max_bytes)
{
    Excerpt excerpt;
    std::size_t begin = 0;
    for (int number = 1; number < line && begin < text.size(); ++number) {
        const std::size_t end = text.find('\n', begin);
        begin = end == std::string_view::npos ? text.size() : end + 1;
        excerpt.first_line = number + 1;
    }
    // A quarter of the room for the lines before.
    const std::size_t at = begin;
    while (begin > 0 && at - begin < max_bytes / 4) {
        // The break at begin - 1 ends the previous line, so the search for the one before it
        // starts at begin - 2. With begin at 1 the previous line is empty and starts at 0.
        const std::size_t previous = begin >= 2 ? text.rfind('\n', begin - 2) : std::string_view::npos;
        const std::size_t start = previous == std::string_view::npos ? 0 : previous + 1;
        if (at - start > max_bytes / 4)
            break;
        begin = start;
        --excerpt.first_line;
    }
    std::size_t end = std::min(text.size(), begin + max_bytes);
    if (end < text.size()) {
        const std::size_t last_break = text.rfind('\n', end - 1);
        // A break before `at` would cut off the wanted line itself, so a line too long for the
        // room is cut inside, at the start of a character.
        if (last_break != std::string_view::npos && last_break >= at)
            end = last_break + 1;
        while (end > begin && inside_character(text, end))
            --end;
    }
    excerpt.text = text.substr(begin, end - begin);
    excerpt.cut = begin > 0 || end < text.size();
    return excerpt;
}

} // namespace tarvik
