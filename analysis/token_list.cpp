/*
 * Recovers a token's text, line and column from the stored start offsets by scanning the source
 * again when asked. Callers must pass an index from 0 to size() - 1, as nothing here checks it.
 */
#include "analysis/token_list.h"

#include <algorithm>

namespace tarvik {

TokenList::TokenList(std::string text) : text_(std::move(text)) { }

std::string_view TokenList::text(int k) const
{
    const std::size_t begin = starts_[static_cast<std::size_t>(k)];
    return std::string_view(text_).substr(begin, end_of(k) - begin);
}

std::size_t TokenList::end_of(int k) const
{
    const auto index = static_cast<std::size_t>(k);
    if (index + 1 == starts_.size())
        return last_end_;
    const std::size_t next = starts_[index + 1];
    std::size_t end = starts_[index];
    const auto line_break = [&](std::size_t i) { return text_[i] == '\n' || text_[i] == '\r'; };
    // The closing quote belongs to the token; an unclosed string stops before the line break or
    // the next token.
    if (text_[end] == '"') {
        for (++end; end < next && !line_break(end); ++end)
            if (text_[end] == '"')
                return end + 1;
        return end;
    }
    while (end < next && text_[end] != ' ' && !line_break(end))
        ++end;
    return end;
}

int TokenList::line(int k) const
{
    const auto after = std::upper_bound(line_first_tokens_.begin(), line_first_tokens_.end(), static_cast<std::uint32_t>(k));
    return static_cast<int>(after - line_first_tokens_.begin()) - 1;
}

std::int64_t TokenList::column(int k) const
{
    std::size_t line_start = starts_[static_cast<std::size_t>(k)];
    while (line_start > 0 && text_[line_start - 1] != '\n' && text_[line_start - 1] != '\r')
        --line_start;
    return static_cast<std::int64_t>(starts_[static_cast<std::size_t>(k)] - line_start) + 1;
}

} // namespace tarvik
