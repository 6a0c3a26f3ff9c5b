/*
 * Splits a line of C++ into runs of one style each for a highlighter. style_cpp_line goes through
 * the line from left to right, picks a style from the next characters and lets a helper find where
 * that piece ends. The run lengths it adds sum up to the line's length in bytes, so runs can be
 * laid over the text without positions. Only in_comment carries over from line to line, so lines
 * must be styled in order.
 */
#include "text/cpp_styles.h"

#include <algorithm>
#include <iterator>

namespace tarvik {
namespace {

constexpr std::string_view keywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char16_t", "char32_t", "char8_t", "class", "co_await", "co_return", "co_yield", "compl",
    "concept", "const", "const_cast", "consteval", "constexpr", "constinit", "continue", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "xor", "xor_eq",
};
// is_keyword uses a binary search, which misses words in an unsorted table; a keyword put in the
// wrong place stops the build. The order is by character, so "char8_t" comes after "char32_t".
static_assert(std::is_sorted(std::begin(keywords), std::end(keywords)));

// Quotes are absent because they open constants. A character that no other rule takes either, such
// as @ or $, is styled invalid.
constexpr std::string_view symbols = "+-*/%=<>!&|^~?:;,.()[]{}#\\";

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Only ASCII counts, whatever the locale, so a letter such as ż is invalid outside comments,
// constants and preprocessor lines.
constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
constexpr bool is_word(char c) { return is_letter(c) || is_digit(c); }
constexpr bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_keyword(std::string_view word)
{
    return std::binary_search(std::begin(keywords), std::end(keywords), word);
}

// Where a string or character constant opened at `k` ends: after its closing
// quote, or at the end of the line.
std::size_t end_of_quoted(std::string_view line, std::size_t k)
{
    const char quote = line[k];
    for (++k; k < line.size() && line[k] != '\n' && line[k] != '\r'; ++k) {
        // The character after a backslash is skipped, so the middle quote in "a\"b" does not close
        // the constant.
        if (line[k] == '\\')
            ++k;
        else if (line[k] == quote)
            return k + 1;
    }
    // A backslash as the very last character moves k past the end, hence the min.
    return std::min(k, line.size());
}

bool is_hex_start(std::string_view line, std::size_t k)
{
    // Needs a digit after the x: 0x1F is a hex number, while a bare 0x gets the plain number
    // style.
    return k + 2 < line.size() && line[k] == '0' && (line[k + 1] == 'x' || line[k + 1] == 'X') && is_hex_digit(line[k + 2]);
}

// A number's digits, letters (suffixes, exponents), points and exponent signs.
std::size_t end_of_number(std::string_view line, std::size_t k)
{
    for (++k; k < line.size(); ++k) {
        const char c = line[k];
        // A sign belongs to the number only right after an e: 1e-5 is one number, but 1-5 ends
        // before the minus.
        const bool exponent_sign = (c == '+' || c == '-') && (line[k - 1] == 'e' || line[k - 1] == 'E');
        if (!is_word(c) && c != '.' && !exponent_sign)
            break;
    }
    return k;
}

std::size_t utf8_length(char lead)
{
    // The lead byte gives the length, so that a character is not split between runs. A stray
    // continuation byte counts as 1.
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

} // namespace

void style_cpp_line(std::string_view line, bool& in_comment, std::vector<StyledRun>& runs)
{
    std::size_t k = 0;
    // Styles the bytes from k up to end and moves k there. A run of the same style as the last one
    // extends it, so ");" is one symbol run of 2 bytes. As runs is only added to, this also joins
    // a line to the one before it.
    const auto style_to = [&](std::size_t end, CppStyle style) {
        end = std::min(end, line.size());
        if (end <= k)
            return;
        if (!runs.empty() && runs.back().style == style)
            runs.back().length += end - k;
        else
            runs.push_back({ end - k, style });
        k = end;
    };
    if (in_comment) {
        const std::size_t close = line.find("*/");
        in_comment = close == std::string_view::npos;
        style_to(in_comment ? line.size() : close + 2, CppStyle::comment);
    } else if (const std::size_t first = line.find_first_not_of(" \t"); first != std::string_view::npos && line[first] == '#') {
        style_to(line.size(), CppStyle::preprocessor);
    }
    // Each branch moves k by at least one byte, so the loop ends. Comments are tested before
    // symbols, since / is a symbol too. "int x=5;" gives keyword 3, plain 1, identifier 1, symbol
    // 1, number 1, symbol 1.
    while (k < line.size()) {
        const char c = line[k];
        const std::string_view rest = line.substr(k);
        if (is_blank(c)) {
            std::size_t end = k;
            while (end < line.size() && is_blank(line[end]))
                ++end;
            style_to(end, CppStyle::plain);
        } else if (rest.starts_with("//")) {
            style_to(line.size(), CppStyle::comment);
        } else if (rest.starts_with("/*")) {
            const std::size_t close = line.find("*/", k + 2);
            in_comment = close == std::string_view::npos;
            style_to(in_comment ? line.size() : close + 2, CppStyle::comment);
        } else if (c == '"' || c == '\'') {
            style_to(end_of_quoted(line, k), c == '"' ? CppStyle::string : CppStyle::character);
        } else if (is_digit(c) || (c == '.' && k + 1 < line.size() && is_digit(line[k + 1]))) {
            // A point starts a number only before a digit: .5 is a number, the point in a.b a
            // symbol.
            style_to(end_of_number(line, k), is_hex_start(line, k) ? CppStyle::hex_number : CppStyle::number);
        } else if (is_letter(c)) {
            std::size_t end = k;
            while (end < line.size() && is_word(line[end]))
                ++end;
            style_to(end, is_keyword(line.substr(k, end - k)) ? CppStyle::keyword : CppStyle::identifier);
        } else if (symbols.find(c) != std::string_view::npos) {
            style_to(k + 1, CppStyle::symbol);
        } else {
            style_to(k + utf8_length(c), CppStyle::invalid);
        }
    }
}

} // namespace tarvik
