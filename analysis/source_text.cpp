/*
 * Indexes a source text by lines and converts between byte offsets and character columns. The
 * constructor records the begin and end of each line once, and the line lookups then read those
 * two tables. The free functions count characters by skipping UTF-8 continuation bytes, and the
 * quoting functions build on them to cut long lines and tokens between characters. The text is
 * kept as a view, so its owner must outlive the SourceText.
 */
#include "analysis/source_text.h"

#include "analysis/source_lines.h"

#include <algorithm>

namespace tarvik {
namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The continuation bytes a lead byte announces; -1 for a byte that leads nothing.
int continuations_of(unsigned char c)
{
    if (c < 0x80)
        return 0;
    // 0xC0 and 0xC1 could begin only overlong forms, so they fall through to -1, as do bytes above
    // 0xF4.
    if (c >= 0xC2 && c <= 0xDF)
        return 1;
    if (c >= 0xE0 && c <= 0xEF)
        return 2;
    if (c >= 0xF0 && c <= 0xF4)
        return 3;
    return -1;
}

// One character (a lead byte and its continuation bytes) as it is quoted.
void append_shown(std::string& out, std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character.front());
    const bool control = lead < 0x20 || lead == 0x7F;
    if (control || !is_utf8_character(character))
        out += '?';
    else
        out += character;
}

} // namespace

bool is_utf8_character(std::string_view bytes)
{
    // The size is at least 1 here, so the right side is never negative and a -1 from a non-lead
    // byte cannot match.
    return !bytes.empty() && continuations_of(static_cast<unsigned char>(bytes.front())) == static_cast<int>(bytes.size()) - 1;
}

SourceText::SourceText(std::string_view text) : text_(text)
{
    for_each_line(text, [&](std::size_t begin, std::size_t end) {
        starts_.push_back(static_cast<std::uint32_t>(begin));
        ends_.push_back(static_cast<std::uint32_t>(end));
    });
}

std::string_view SourceText::line(int k) const
{
    if (k < 0 || k >= line_count())
        return {};
    const auto index = static_cast<std::size_t>(k);
    return text_.substr(starts_[index], ends_[index] - starts_[index]);
}

int SourceText::line_of(std::size_t offset) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), static_cast<std::uint32_t>(offset));
    return std::max(0, static_cast<int>(after - starts_.begin()) - 1);
}

std::int64_t character_count(std::string_view text)
{
    std::int64_t count = 0;
    for (const char c : text)
        count += is_continuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return count;
}

std::size_t byte_offset_of_character(std::string_view text, std::int64_t index)
{
    std::int64_t seen = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!is_continuation(static_cast<unsigned char>(text[i])) && ++seen == index)
            return i;
    }
    return text.size();
}

Quote quote_line(std::string_view line, std::int64_t column)
{
    // Around the place: this many characters before it, this many in all.
    constexpr std::int64_t before = 70;
    constexpr std::int64_t shown = 140;
    const std::int64_t count = character_count(line);
    std::int64_t first = 0;
    std::int64_t last = count;
    if (count > max_quoted_line) {
        // For 300 characters and column 200, first is 129 and last is 269. The clamp keeps the
        // full 140 characters near either end.
        first = std::clamp<std::int64_t>(column - 1 - before, 0, count - shown);
        last = first + shown;
    }
    const std::size_t begin = byte_offset_of_character(line, first);
    const std::size_t end = byte_offset_of_character(line, last);
    Quote quote;
    quote.column = column - first;
    if (first > 0) {
        quote.text = "…";
        // The leading "…" takes one column itself, so the place moves right by one.
        ++quote.column;
    }
    std::size_t i = begin;
    while (i < end) {
        std::size_t next = i + 1;
        while (next < end && is_continuation(static_cast<unsigned char>(line[next])))
            ++next;
        append_shown(quote.text, line.substr(i, next - i));
        i = next;
    }
    if (last < count)
        quote.text += "…";
    return quote;
}

std::vector<std::string> split_lines(std::string_view text)
{
    std::vector<std::string> lines;
    // Without this return the loop would give one empty line for an empty text.
    if (text.empty())
        return lines;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find('\n', begin);
        lines.emplace_back(text.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (end == std::string_view::npos)
            return lines;
        begin = end + 1;
    }
}

std::string quote_token(std::string_view token)
{
    if (character_count(token) <= max_quoted_token)
        return std::string(token);
    return std::string(token.substr(0, byte_offset_of_character(token, max_quoted_token))) + "…";
}

} // namespace tarvik
