#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The tokens of a source text. The list owns the text, as the lexer read it
// (only a real number's "." is written as the decimal separator), and keeps
// where each token begins and which token each line begins with: 4 bytes a
// token and 4 a line. A token's end follows from the text: a string ends at
// its closing quote or its line's end; any other token at a blank, a line
// break or the next token. Only the last token, which an illegal character
// may follow, keeps its end.
class TokenList {
public:
    TokenList() = default;
    explicit TokenList(std::string text);

    int size() const { return static_cast<int>(starts_.size()); }
    std::string_view text(int k) const;
    // 0-based line of a token.
    int line(int k) const;
    // 1-based column of a token's first character.
    std::int64_t column(int k) const;
    int line_count() const { return static_cast<int>(line_first_tokens_.size()); }
    const std::string& source() const { return text_; }

    // Building, for the lexer. Room for a token and a line at every
    // character: only the pages used become resident, and the lists never
    // move while they grow.
    void reserve_for_text()
    {
        starts_.reserve(text_.size() + 1);
        line_first_tokens_.reserve(text_.size() + 1);
    }
    void begin_line() { line_first_tokens_.push_back(static_cast<std::uint32_t>(starts_.size())); }
    void add(std::size_t begin, std::size_t end)
    {
        starts_.push_back(static_cast<std::uint32_t>(begin));
        last_end_ = end;
    }
    char& at(std::size_t offset) { return text_[offset]; }

private:
    std::size_t end_of(int k) const;

    std::string text_;
    std::vector<std::uint32_t> starts_;            // token k begins at text_[starts_[k]]
    std::vector<std::uint32_t> line_first_tokens_; // per line: the index of its first token
    std::size_t last_end_ { 0 };
};

} // namespace tarvik
