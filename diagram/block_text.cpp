#include "diagram/block_text.h"

namespace tarvik::block_text {
namespace {

constexpr std::string_view ellipsis = "…";

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length in bytes of the character that starts at `at`.
std::size_t character_length(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k)
        if (!is_continuation(static_cast<unsigned char>(text[at + k])))
            return 1;
    return length;
}

// The first `count` characters of `text`, in bytes.
std::size_t prefix_bytes(std::string_view text, int count)
{
    std::size_t at = 0;
    for (int k = 0; k < count && at < text.size(); ++k)
        at += character_length(text, at);
    return at;
}

// Splits off the next line of at most `width` characters, at the last blank
// that allows it, or inside a word longer than the line.
std::string_view next_line(std::string_view& rest, int width)
{
    if (columns(rest) <= width) {
        const std::string_view line = rest;
        rest = {};
        return line;
    }
    const std::size_t limit = prefix_bytes(rest, width);
    std::size_t blank = rest.substr(0, limit + 1).rfind(' ');
    std::string_view line;
    if (blank == std::string_view::npos || blank == 0) {
        line = rest.substr(0, limit);
        rest.remove_prefix(limit);
    } else {
        line = rest.substr(0, blank);
        rest.remove_prefix(blank + 1);
    }
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    return line;
}

} // namespace

int columns(std::string_view text)
{
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at += character_length(text, at))
        ++count;
    return count;
}

Fitted fit(std::string_view text, int width, int max_lines)
{
    Fitted fitted;
    std::string_view rest = text;
    while (!rest.empty() && static_cast<int>(fitted.lines.size()) < max_lines)
        fitted.lines.emplace_back(next_line(rest, width));
    if (fitted.lines.empty())
        fitted.lines.emplace_back();
    if (!rest.empty()) {
        std::string& last = fitted.lines.back();
        last.resize(prefix_bytes(last, width - 1));
        last += ellipsis;
        fitted.cut = true;
    }
    return fitted;
}

} // namespace tarvik::block_text
