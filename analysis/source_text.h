#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// A source text by lines, as the lexer splits it, with character columns
// (UTF-8: a character is a lead byte and its continuation bytes).
class SourceText {
public:
    explicit SourceText(std::string_view text);

    int line_count() const { return static_cast<int>(starts_.size()); }
    // A 0-based line, without its line break; empty past the last line.
    std::string_view line(int k) const;
    // The offset in the text where a line begins.
    std::size_t line_start(int k) const { return starts_[static_cast<std::size_t>(k)]; }
    // The 0-based line holding a text offset.
    int line_of(std::size_t offset) const;
    std::string_view text() const { return text_; }

private:
    std::string_view text_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> ends_;
};

// Whether bytes are one UTF-8 character: a lead byte and exactly the
// continuation bytes it announces.
bool is_utf8_character(std::string_view bytes);

// The number of characters in a text.
std::int64_t character_count(std::string_view text);

// The byte offset of the character at a 0-based character index (the text's
// size when the index is past its end).
std::size_t byte_offset_of_character(std::string_view text, std::int64_t index);

// A line as it is quoted: characters a terminal cannot show as one column (tabs,
// other control characters, bytes that are not UTF-8) become "?"; a line longer
// than `max_quoted_line` characters is cut around the place, the cut ends
// marked "…".
struct Quote {
    std::string text;
    std::int64_t column { 1 }; // 1-based character column of the place in `text`
};
constexpr std::int64_t max_quoted_line = 200;
Quote quote_line(std::string_view line, std::int64_t column);

// The lines of a text separated by "\n"; none for an empty text.
std::vector<std::string> split_lines(std::string_view text);

// A token as an explanation names it: at most `max_quoted_token` characters,
// a longer one cut and ended with "…".
constexpr std::int64_t max_quoted_token = 60;
std::string quote_token(std::string_view token);

} // namespace tarvik
