#include "analysis/lexer.h"
#include "analysis/source_lines.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Tokens as "text" or "line:text" when not on line 0; or the error line.
std::vector<std::string> describe(const LexResult& result)
{
    std::vector<std::string> out;
    for (int k = 0; k < result.tokens.size(); ++k) {
        const int line = result.tokens.line(k);
        out.push_back((line ? std::to_string(line) + ":" : "") + std::string(result.tokens.text(k)));
    }
    if (!result.ok)
        out.push_back(result.lines.back().text);
    return out;
}

struct LexCase {
    const char* name;
    std::string source;
    char separator;
    std::vector<std::string> expected;
};

std::string error_at(int line, int column)
{
    return "Napotkano na niedozwolony znak w wierszu: " + std::to_string(line) + " kolumna: " + std::to_string(column);
}

void PrintTo(const LexCase& c, std::ostream* out) { *out << c.name; }

class LexerTable : public testing::TestWithParam<LexCase> { };

TEST_P(LexerTable, GivesTokensOrError)
{
    const LexCase& c = GetParam();
    EXPECT_EQ(describe(lex(c.source, c.separator)), c.expected);
}

const LexCase lex_cases[] = {
    { "empty", "", '.', {} },
    { "blank_lines", "   \n\n  \n", '.', {} },
    { "frame_spaced", "main ( ) {", '.', { "main", "(", ")", "{" } },
    { "frame_tight", "main(){", '.', { "main", "(", ")", "{" } },
    { "minus_joins_number", "a-1", '.', { "a", "-1" } },
    { "minus_alone", "a - 1", '.', { "a", "-", "1" } },
    { "plus_never_joins", "a+1", '.', { "a", "+", "1" } },
    { "decrement_then_number", "a--1", '.', { "a", "--", "1" } },
    { "assign_negative", "x=-5;", '.', { "x", "=", "-5", ";" } },
    { "real_with_comma", "x+=1.5;", ',', { "x", "+=", "1,5", ";" } },
    { "real_with_point", "x+=1.5;", '.', { "x", "+=", "1.5", ";" } },
    { "negative_real", "y=-0.25", ',', { "y", "=", "-0,25" } },
    { "second_point", "1.5.2", '.', { error_at(1, 4) } },
    { "letter_after_digit", "12ab", '.', { error_at(1, 3) } },
    { "leading_point", ".5", '.', { error_at(1, 1) } },
    { "point_then_blank", "7. ", '.', { error_at(1, 3) } },
    { "point_ends_line", "7.", ',', { "7," } },
    { "word_with_digits", "ab1_c", '.', { "ab1_c" } },
    { "underscore_after_blank", " _a", '.', { error_at(1, 2) } },
    { "underscore_after_equals", "=_a", '.', { "=", "_a" } },
    { "underscore_after_less", "<_a *_b", '.', { "<", "_a", "*", "_b" } },
    { "underscore_after_plus", "+_a", '.', { error_at(1, 2) } },
    { "underscore_after_minus", "-_a", '.', { error_at(1, 2) } },
    { "underscore_after_digit", "1_", '.', { error_at(1, 2) } },
    { "not_equal", "a!=b", '.', { "a", "!=", "b" } },
    { "bang_then_letter", "a!b", '.', { "a", error_at(1, 3) } },
    { "bang_then_blank", "a ! = b", '.', { "a", error_at(1, 4) } },
    { "bang_ends_line", "a !", '.', { "a", "!" } },
    { "cout_string", "cout<<\"x y\";", '.', { "cout", "<<", "\"x y\"", ";" } },
    { "quote_after_operator", "a=\"x\"", '.', { "a", error_at(1, 3) } },
    { "quote_after_word", "a\"x\"", '.', { error_at(1, 2) } },
    { "string_with_semicolon", "\"a;b\"", '.', { error_at(1, 3) } },
    { "string_with_diacritic", "\"zó\"", '.', { error_at(1, 3) } },
    { "string_allowed_characters", "\"(a+b) - 1.5/c: <=> ? \\_\"", '.', { "\"(a+b) - 1.5/c: <=> ? \\_\"" } },
    { "unclosed_string", "\"abc\nx", '.', { "\"abc", "1:x" } },
    { "unclosed_string_keeps_its_blanks", "\"ab  \r\nx", '.', { "\"ab  ", "1:x" } },
    { "strings_side_by_side", "\"a\"\"b c\" d", '.', { "\"a\"", "\"b c\"", "d" } },
    { "illegal_right_after_operator", "a==$", '.', { "a", "==", error_at(1, 4) } },
    { "illegal_right_after_string", "\"a b\"$", '.', { "\"a b\"", error_at(1, 6) } },
    { "hash_first", "#include", '.', { error_at(1, 1) } },
    { "tab", "int\tx", '.', { error_at(1, 4) } },
    { "diacritic_outside_string", "int ż", '.', { "int", error_at(1, 5) } },
    { "token_ends_line", "int x\na = b +\nc", '.', { "int", "x", "1:a", "1:=", "1:b", "1:+", "2:c" } },
    { "shift_then_equals", "<<=", '.', { "<<", "=" } },
    { "less_greater", "<>", '.', { "<", ">" } },
    { "comment_slashes", "//", '.', { "/", "/" } },
    { "operator_runs", "+++ --- ** >>= == !=", '.', { "++", "+", "--", "-", "*", "*", ">>", "=", "==", "!=" } },
    { "compound_operators", "a+=1 b-=2 c*=3 d/=4 e<=5 f>=6", '.',
      { "a", "+=", "1", "b", "-=", "2", "c", "*=", "3", "d", "/=", "4", "e", "<=", "5", "f", ">=", "6" } },
    { "equals_then_less", "=<", '.', { "=", "<" } },
    { "operator_then_digit", "*5 /5 =5 <5 >5 +5", '.', { "*", "5", "/", "5", "=", "5", "<", "5", ">", "5", "+", "5" } },
    { "punctuation_splits", "f(a,b);{x}", '.', { "f", "(", "a", ",", "b", ")", ";", "{", "x", "}" } },
    { "minus_minus_then_digit", "x--1.5", '.', { "x", "--", "1.5" } },
    { "real_then_word", "1.5a", '.', { error_at(1, 4) } },
    { "point_after_word", "a.b", '.', { error_at(1, 2) } },
    { "crlf_lines", "a\r\nb\rc\n", '.', { "a", "1:b", "2:c" } },
    { "illegal_first_character", "$", '.', { error_at(1, 1) } },
    { "illegal_on_third_line", "main\n(\nint x$;", '.', { "main", "1:(", "2:int", error_at(3, 6) } },
};

INSTANTIATE_TEST_SUITE_P(Lexer, LexerTable, testing::ValuesIn(lex_cases),
                         [](const testing::TestParamInfo<LexCase>& info) { return std::string(info.param.name); });

TEST(Lexer, MessagesFrameTheRun)
{
    const auto texts = [](const LexResult& result) {
        std::vector<std::string> texts;
        for (const ReportLine& line : result.lines)
            texts.push_back(line.text);
        return texts;
    };
    const LexResult ok = lex("a", '.');
    EXPECT_EQ(texts(ok), (std::vector<std::string> { "Rozpoczęto podział na leksemy.", "Zakończono podział na leksemy." }));
    const LexResult failed = lex("a\n #", '.');
    EXPECT_EQ(texts(failed), (std::vector<std::string> { "Rozpoczęto podział na leksemy.", error_at(2, 2) }));
    EXPECT_EQ(failed.lines.back().place.line, 1);
    EXPECT_EQ(failed.lines.back().place.column, 2);
}

std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for_each_line(text, [&](std::size_t begin, std::size_t end) { lines.push_back(text.substr(begin, end - begin)); });
    return lines;
}

TEST(SourceLines, SplitsAtEveryLineBreakStyle)
{
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(split_lines(""), Lines {});
    EXPECT_EQ(split_lines("a\nb\n"), (Lines { "a", "b" }));
    EXPECT_EQ(split_lines("a\nb"), (Lines { "a", "b" }));
    EXPECT_EQ(split_lines("a\n\n"), (Lines { "a", "" }));
    EXPECT_EQ(split_lines("a\r\nb\rc"), (Lines { "a", "b", "c" }));
    EXPECT_EQ(split_lines("\n"), (Lines { "" }));
}

} // namespace
} // namespace tarvik
