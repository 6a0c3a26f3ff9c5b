/*
 * Checks the lexer in two ways and the line splitter beside it. A table gives short source texts
 * with the tokens or the error message expected, and a small model of the lexer, driven by its own
 * transition table, is run next to the real one on generated lines. Both ways turn a result into a
 * plain list of strings, tokens first and the error message last, so one comparison covers success
 * and failure. The model handles a single line, so what spans lines is left to the table of cases.
 */
#include "analysis/lexer.h"
#include "analysis/source_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace tarvik {
namespace {

// Tokens as "text" or "line:text" when not on line 0; or the error line.
std::vector<std::string> describe(const LexResult& result)
{
    std::vector<std::string> out;
    for (int k = 0; k < result.tokens.size(); ++k) {
        // Token lines count from 0, so a token of the second source line is written "1:x", while
        // the error messages count lines from 1.
        const int line = result.tokens.line(k);
        out.push_back((line ? std::to_string(line) + ":" : "") + std::string(result.tokens.text(k)));
    }
    // A failed run ends its report with the error message. It goes after the tokens finished
    // before the rejected character, so a failing case still shows how far the lexer came.
    if (!result.ok)
        out.push_back(result.lines.back().text);
    return out;
}

// One row of the case table: `expected` is in the form `describe` writes, and `name` becomes part
// of the test's name.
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

// GoogleTest finds this by argument lookup and prints the name in a failure; without it the
// message would show the raw struct.
void PrintTo(const LexCase& c, std::ostream* out) { *out << c.name; }

class LexerTable : public testing::TestWithParam<LexCase> { };

TEST_P(LexerTable, GivesTokensOrError)
{
    const LexCase& c = GetParam();
    EXPECT_EQ(describe(lex(c.source, c.separator)), c.expected);
}

// A token still being gathered when a character is rejected is lost: "1.5.2" expects just the
// error at column 4, with no "1.5" before it. An operator that is already complete stays, so
// "a==$" gives "a", "==" and then the error. The end of a line is more lenient than a blank: "7."
// ends as a token with the separator in place of the point, but in "7. " the blank at column 3 is
// rejected. Strings too end with their line, keeping their blanks.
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

// The case's name is the suffix of the test's name, so it has to be unique and hold just letters,
// digits and underscores, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Lexer, LexerTable, testing::ValuesIn(lex_cases),
                         [](const testing::TestParamInfo<LexCase>& info) { return std::string(info.param.name); });

// The report opens with the start message in both runs; the closing message comes after success,
// and the error takes its place after a failure.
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
    // The place counts lines from 0 but columns from 1: the '#' is the second character of the
    // second line, so the message says 2 and 2 while the place holds 1 and 2.
    EXPECT_EQ(failed.lines.back().place.line, 1);
    EXPECT_EQ(failed.lines.back().place.column, 2);
}

// The views point into `text`, so they last no longer than the characters it refers to. The
// callback gets offsets with `end` exclusive and the line break already left out.
std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for_each_line(text, [&](std::size_t begin, std::size_t end) { lines.push_back(text.substr(begin, end - begin)); });
    return lines;
}

// The transition table as the language defines it, run by a small model of
// the lexer, independently of the lexer's own tables. Rows: the character
// class; columns: the general states, in the order of `general_states`.
const std::array<std::string, 9> general_states {
    "between", "word", "integer", "real", "operator", "plus", "minus", "less", "greater",
};

struct TableRow {
    std::string characters; // "blank", "digit", "letter", "other", or the characters themselves
    // A cell is an action, with the next state after a blank where it changes. "add" appends the
    // character to the pending token; "new" emits that token and starts another with the
    // character; "close" appends and emits; "end" just emits; "end+1" also makes the character a
    // token of its own; "sep" appends the decimal separator.
    std::array<std::string, 9> cells;
};

// The order of rows matters at the end: "other" accepts whatever reaches it, so a new row must
// stand before it. Two paths show the minus rule. In "a-1" the '-' in state word is "new minus",
// and '1' in state minus is "add integer", giving "-1". In "a--1" the second '-' is "close", which
// emits "--" and returns to between, so '1' starts a number without a sign.
const TableRow general_table[] = {
    { "blank", { "skip", "end", "end", "end", "end", "end", "end", "end", "end" } },
    { "!", { "add bang", "new bang", "new bang", "new bang", "new bang", "new bang",
             "new bang", "new bang", "new bang" } },
    { "\"", { "add string", "error", "error", "error", "error", "error", "error", "error", "error" } },
    { "(),;{}", { "close", "end+1", "end+1", "end+1", "end+1", "end+1", "end+1", "end+1", "end+1" } },
    { "*/", { "add operator", "new operator", "new operator", "new operator", "new operator", "new operator", "new operator",
              "new operator", "new operator" } },
    { "=", { "add operator", "new operator", "new operator", "new operator", "close", "close", "close", "close", "close" } },
    { "+", { "add plus", "new plus", "new plus", "new plus", "new plus", "close", "new plus", "new plus", "new plus" } },
    { "-", { "add minus", "new minus", "new minus", "new minus", "new minus", "new minus", "close", "new minus", "new minus" } },
    { "digit", { "add integer", "add", "add", "add", "new integer", "new integer", "add integer", "new integer", "new integer" } },
    { ".", { "error", "error", "sep", "error", "error", "error", "error", "error", "error" } },
    { "<", { "add less", "new less", "new less", "new less", "new less",
             "new less", "new less", "close", "new less" } },
    { ">", { "add greater", "new greater", "new greater", "new greater", "new greater", "new greater",
             "new greater", "new greater", "close" } },
    { "letter", { "add word", "add", "error", "error", "new word", "new word", "new word", "new word", "new word" } },
    { "_", { "error", "add", "error", "error", "new word", "error", "error", "new word", "new word" } },
    { "other", { "error", "error", "error", "error", "error", "error", "error", "error", "error" } },
};

// Compares ASCII ranges rather than asking the locale, so the bytes of a Polish letter fall to the
// row "other".
bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

bool in_row(const TableRow& row, unsigned char c)
{
    // Only the space is a blank; a tab falls through to "other" and is rejected.
    if (row.characters == "blank")
        return c == ' ';
    if (row.characters == "digit")
        return is_digit(c);
    if (row.characters == "letter")
        return is_letter(c);
    if (row.characters == "other")
        return true; // the last row: every character no other row names
    return row.characters.find(static_cast<char>(c)) != std::string::npos;
}

const TableRow& row_of(unsigned char c)
{
    // The last row matches any character, so the search cannot come back with the end iterator,
    // which must not be dereferenced.
    return *std::find_if(std::begin(general_table), std::end(general_table), [c](const TableRow& row) { return in_row(row, c); });
}

// Three states stand outside the table because few characters have a meaning there: after a point
// a digit must follow, after '!' only '=' is accepted, and a string has its own list of
// characters.
std::string cell(const std::string& state, unsigned char c)
{
    if (state == "point")
        return is_digit(c) ? "add real" : "error";
    if (state == "bang")
        return c == '=' ? "close" : "error";
    if (state == "string") {
        // What a string accepts besides letters, digits and the closing quote. A semicolon, '*'
        // and '!' are not in it, so "a;b" inside quotes fails at the semicolon.
        const std::string allowed = " ()+,-./:<=>?\\_";
        if (c == '"')
            return "close";
        return is_letter(c) || is_digit(c) || allowed.find(static_cast<char>(c)) != std::string::npos ? "add" : "error";
    }
    // The position in `general_states` picks the cell, so the names there and the cells of each
    // row must keep one order. A state missing from the list would give an index past the row's
    // end.
    const auto column = std::find(general_states.begin(), general_states.end(), state) - general_states.begin();
    return row_of(c).cells[static_cast<std::size_t>(column)];
}

// One line through the model: the tokens, then the error line if a character
// was rejected, as `describe` writes a lexer result.
struct ModelRun {
    std::vector<std::string> tokens;
    std::string state { "between" };
    // The token being gathered; it is empty whenever the state is "between".
    std::string pending;

    void emit()
    {
        // The line's end calls this in any state, so after an empty line or a trailing blank there
        // is nothing to write, and an empty token must not appear.
        if (!pending.empty())
            tokens.push_back(pending);
        pending.clear();
    }

    // False when the character was rejected.
    bool handle(unsigned char c, char separator)
    {
        const std::string action = cell(state, c);
        const std::string kind = action.substr(0, action.find(' '));
        // An action without a second word keeps the state: "add" in state word stays in word,
        // while "add integer" moves to integer.
        const std::string next = action.find(' ') == std::string::npos ? state : action.substr(action.find(' ') + 1);
        // Returns before anything is emitted, so the pending token is dropped together with the
        // rejected character.
        if (kind == "error")
            return false;
        if (kind == "add") {
            pending += static_cast<char>(c);
            state = next;
        } else if (kind == "new") {
            // The old token has to go out before `pending` is overwritten by the character that
            // starts the next one.
            emit();
            pending = std::string(1, static_cast<char>(c));
            state = next;
        } else if (kind == "close") {
            pending += static_cast<char>(c);
            emit();
            state = "between";
        } else if (kind == "end" || kind == "end+1") {
            emit();
            if (kind == "end+1")
                tokens.emplace_back(1, static_cast<char>(c));
            state = "between";
        } else if (kind == "sep") {
            // Writes the chosen separator, not the point that was read, so "1.5" becomes "1,5"
            // under a comma. State point then insists on a digit.
            pending += separator;
            state = "point";
        } else {
            // A blank between tokens changes nothing. Any other word here is a misspelt action in
            // the table, and the test fails instead of passing over it.
            EXPECT_EQ(kind, "skip");
        }
        return true;
    }
};

std::vector<std::string> model_lex(const std::string& line, char separator)
{
    ModelRun run;
    for (std::size_t column = 0; column < line.size(); ++column) {
        if (!run.handle(static_cast<unsigned char>(line[column]), separator)) {
            run.tokens.push_back(error_at(1, static_cast<int>(column) + 1));
            return run.tokens;
        }
    }
    // The end of the line completes whatever is pending, even a lone '!', a number ending in its
    // separator or an unclosed string.
    run.emit();
    return run.tokens;
}

// The separator does not matter here, since it changes the token's text and not the state reached.
std::string model_state_after(const std::string& line)
{
    ModelRun run;
    for (const char c : line)
        run.handle(static_cast<unsigned char>(c), ',');
    return run.state;
}

std::string printable(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7f ? std::string(1, c) : "\\x" + std::to_string(byte);
    }
    return out;
}

struct StatePrefix {
    std::string state;
    std::string prefix; // a line start that leaves the lexer in `state`
};

void PrintTo(const StatePrefix& p, std::ostream* out) { *out << p.state; }

// One test per state, with the prefix that leads to it as its parameter.
class LexerTransitions : public testing::TestWithParam<StatePrefix> { };

// After the state's prefix: every byte but the line breaks, alone and followed
// by a character of every class (and of every kind a string tells apart), so
// that both the action and the state it leads to are seen.
TEST_P(LexerTransitions, EveryCellActsAsTheTableSays)
{
    const StatePrefix& p = GetParam();
    // Confirms that the prefix really reaches the state under test; otherwise the loop would check
    // another column of the table under this one's name.
    ASSERT_EQ(model_state_after(p.prefix), p.state);
    // The empty probe shows what the end of the line makes of the state reached. The colon is
    // there because a string accepts it while it belongs to "other" elsewhere; "$" is refused in
    // both.
    const std::string probes[] = { "", " ", "!", "\"", "(", ";", "*", "/", "=", "+", "-", "7", ".", "<", ">", "q", "_", "$", ":" };
    for (int byte = 0; byte < 256; ++byte) {
        // The lexer would split the text at these two bytes, and the model knows a single line.
        if (byte == '\n' || byte == '\r')
            continue;
        for (const std::string& probe : probes) {
            const std::string line = p.prefix + static_cast<char>(byte) + probe;
            SCOPED_TRACE(printable(line));
            // The comma as separator differs from the point in the source, so a real number that
            // kept its point would show as a difference.
            EXPECT_EQ(describe(lex({ line }, ',')), model_lex(line, ','));
        }
    }
}

// Each prefix is the shortest kind of start for its state. "x " reaches between with one token
// already out, so the comparison also sees that earlier tokens are kept.
const StatePrefix state_prefixes[] = {
    { "between", "x " }, { "word", "ab" }, { "integer", "12" }, { "real", "1.5" }, { "operator", "*" },
    { "plus", "+" }, { "minus", "-" }, { "less", "<" }, { "greater", ">" }, { "point", "1." },
    { "bang", "!" }, { "string", "\"a" },
};

INSTANTIATE_TEST_SUITE_P(Lexer, LexerTransitions, testing::ValuesIn(state_prefixes),
                         [](const testing::TestParamInfo<StatePrefix>& info) { return info.param.state; });

TEST(SourceLines, SplitsAtEveryLineBreakStyle)
{
    using Lines = std::vector<std::string_view>;
    // A break ends a line and does not start another: "a\nb\n" has two lines, the same as "a\nb",
    // and a lone "\n" is one empty line. "\r\n" counts as a single break.
    EXPECT_EQ(split_lines(""), Lines {});
    EXPECT_EQ(split_lines("a\nb\n"), (Lines { "a", "b" }));
    EXPECT_EQ(split_lines("a\nb"), (Lines { "a", "b" }));
    EXPECT_EQ(split_lines("a\n\n"), (Lines { "a", "" }));
    EXPECT_EQ(split_lines("a\r\nb\rc"), (Lines { "a", "b", "c" }));
    EXPECT_EQ(split_lines("\n"), (Lines { "" }));
}

} // namespace
} // namespace tarvik
