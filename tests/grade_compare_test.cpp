/*
 * Tests how two outputs are compared and how a long output is cut down around one line. The
 * comparison is driven by a table: each row becomes a test of its own that runs first_difference
 * in the row's mode and checks the line number and both shown texts. The excerpt tests run over
 * numbered lines whose byte lengths are known, so the expected windows can be worked out by hand.
 */
#include "text/compare.h"
#include "grade/excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

struct CompareCase {
    const char* name;
    CompareMode mode;
    std::string expected;
    std::string actual;
    // Empty when the two texts count as equal in this mode.
    std::optional<Difference> difference;
};

std::optional<Difference> at(int line, std::string expected, std::string actual)
{
    return Difference { line, std::move(expected), std::move(actual) };
}

constexpr auto trailing = CompareMode::trailing;
constexpr auto exact = CompareMode::exact;
constexpr auto whitespace = CompareMode::whitespace;

const CompareCase compare_cases[] = {
    { "TrailingIgnoresBlanksAtLineEnds", trailing, "a \t\nb\n", "a\nb  \n", std::nullopt },
    { "TrailingTakesCrLfAsLf", trailing, "a\r\nb\r\n", "a\nb\n", std::nullopt },
    { "TrailingIgnoresEmptyLinesAtTheEnd", trailing, "a\n\n \n", "a", std::nullopt },
    { "TrailingKeepsBlanksInside", trailing, "a b\n", "a  b\n", at(1, "a b", "a  b") },
    { "TrailingKeepsLeadingBlanks", trailing, "x\n a\n", "x\na\n", at(2, " a", "a") },
    { "TrailingKeepsInnerEmptyLines", trailing, "a\n\nb\n", "a\nb\n", at(2, "", "b") },
    { "TrailingShowsTheLineAsWritten", trailing, "a\n1 \n", "a\n2\n", at(2, "1 ", "2") },
    { "TrailingMissingLine", trailing, "a\nb\n", "a\n", at(2, "b", "") },
    { "TrailingExtraLine", trailing, "a\n", "a\nc\n", at(2, "", "c") },
    { "ExactSameBytes", exact, "a \r\n\n", "a \r\n\n", std::nullopt },
    { "ExactBlankAtLineEnd", exact, "a \n", "a\n", at(1, "a ", "a") },
    { "ExactCrLf", exact, "a\r\nb\r\n", "a\nb\n", at(1, "a\r", "a") },
    { "ExactFinalLineBreak", exact, "x\na", "x\na\n", at(2, "a", "a") },
    { "ExactEmptyLineAtTheEnd", exact, "a\n", "a\n\n", at(2, "", "") },
    { "WhitespaceIgnoresEveryBlankAndTab", whitespace, "S u m a\t=\t6\n", "Suma = 6", std::nullopt },
    { "WhitespaceIgnoresEmptyLines", whitespace, "a\n\n \nb\n", "\na\nb\n\n\n", std::nullopt },
    { "WhitespaceTakesCrLfAsLf", whitespace, "a\r\n", "a\n", std::nullopt },
    { "WhitespaceKeepsLineBreaksInside", whitespace, "ab\n", "a\nb\n", at(1, "ab", "a") },
    { "WhitespaceNumbersTheExpectedLine", whitespace, "x\n\n\ny\n", "x\nz\n", at(4, "y", "z") },
    { "WhitespaceNumbersAnExtraActualLine", whitespace, "x\n", "x\n\nz\n", at(3, "", "z") },
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CompareCase; otherwise failures would show the raw bytes of the struct.
void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.name; }

class CompareTest : public testing::TestWithParam<CompareCase> { };

TEST_P(CompareTest, FindsTheFirstDifferingLine)
{
    const CompareCase& c = GetParam();
    const std::optional<Difference> difference = first_difference(c.expected, c.actual, c.mode);
    // Guards the dereferences below: past this point both sides hold a difference or neither does.
    ASSERT_EQ(difference.has_value(), c.difference.has_value());
    if (!difference)
        return;
    EXPECT_EQ(difference->line, c.difference->line);
    EXPECT_EQ(difference->expected, c.difference->expected);
    EXPECT_EQ(difference->actual, c.difference->actual);
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, CompareTest, testing::ValuesIn(compare_cases),
                         [](const testing::TestParamInfo<CompareCase>& info) { return info.param.name; });

TEST(Compare, CutsLongLinesBetweenCharacters)
{
    // One byte short of the limit, so the two-byte ą would straddle it. The cut has to fall before
    // that character, and the ellipsis is added on top of the limit.
    const std::string prefix(max_shown_line_bytes - 1, 'a');
    const std::string expected = prefix + "ąęó\n";
    const std::optional<Difference> difference = first_difference(expected, "b\n", CompareMode::trailing);
    ASSERT_TRUE(difference);
    EXPECT_EQ(difference->expected, prefix + "…");
    EXPECT_EQ(difference->actual, "b");
}

// What the window keeps of a long output: whole lines around the difference.
TEST(Excerpt, KeepsWholeLinesAroundTheLineWithinTheBound)
{
    // Comes to 792 bytes: 9 lines of 7, 90 of 8 and one of 9.
    std::string text;
    for (int k = 1; k <= 100; ++k)
        text += "line " + std::to_string(k) + "\n"; // 7 to 9 bytes a line
    const struct {
        int line;
        std::size_t max_bytes;
        int first_line;
        std::string_view starts;
        std::string_view ends;
        bool cut;
    } cases[] = {
        { 1, 10000, 1, "line 1\n", "line 100\n", false }, // all of it
        { 1, 40, 1, "line 1\n", "line 5\n", true },       // from the start, cut at a line break
        { 50, 40, 49, "line 49\n", "line 53\n", true },   // a quarter of the room before the line
        { 500, 40, 100, "line 100\n", "line 100\n", true }, // past the end: the last line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " " + std::to_string(c.max_bytes));
        const Excerpt excerpt = excerpt_around(text, c.line, c.max_bytes);
        EXPECT_LE(excerpt.text.size(), c.max_bytes);
        EXPECT_EQ(excerpt.first_line, c.first_line);
        EXPECT_EQ(excerpt.text.substr(0, c.starts.size()), c.starts);
        EXPECT_EQ(excerpt.text.substr(excerpt.text.size() - c.ends.size()), c.ends);
        EXPECT_EQ(excerpt.cut, c.cut);
    }
    // One line longer than the bound: cut between characters.
    const Excerpt long_line = excerpt_around(std::string(9, 'a') + "ąąą", 1, 10);
    // Nine bytes are used and the next character needs two, which would make 11, over the bound of
    // 10. Unlike the shown lines of a difference, the excerpt gets no ellipsis; only the cut flag
    // tells.
    EXPECT_EQ(long_line.text, std::string(9, 'a'));
    EXPECT_TRUE(long_line.cut);
}

} // namespace
} // namespace tarvik
