#include "grade/compare.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

struct CompareCase {
    const char* name;
    CompareMode mode;
    std::string expected;
    std::string actual;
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

void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.name; }

class CompareTest : public testing::TestWithParam<CompareCase> { };

TEST_P(CompareTest, FindsTheFirstDifferingLine)
{
    const CompareCase& c = GetParam();
    const std::optional<Difference> difference = first_difference(c.expected, c.actual, c.mode);
    ASSERT_EQ(difference.has_value(), c.difference.has_value());
    if (!difference)
        return;
    EXPECT_EQ(difference->line, c.difference->line);
    EXPECT_EQ(difference->expected, c.difference->expected);
    EXPECT_EQ(difference->actual, c.difference->actual);
}

INSTANTIATE_TEST_SUITE_P(Modes, CompareTest, testing::ValuesIn(compare_cases),
                         [](const testing::TestParamInfo<CompareCase>& info) { return info.param.name; });

TEST(Compare, CutsLongLinesBetweenCharacters)
{
    const std::string prefix(max_shown_line_bytes - 1, 'a');
    const std::string expected = prefix + "ąęó\n";
    const std::optional<Difference> difference = first_difference(expected, "b\n", CompareMode::trailing);
    ASSERT_TRUE(difference);
    EXPECT_EQ(difference->expected, prefix + "…");
    EXPECT_EQ(difference->actual, "b");
}

} // namespace
} // namespace tarvik
