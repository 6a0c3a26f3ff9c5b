/*
 * Checks a console buffer that keeps the newest lines within a limit of lines and a limit of
 * bytes. The tests follow three counts, the lines kept, dropped and added, where added is the sum
 * of the other two, through appending, replacing, cutting back and clearing.
 */
#include "console/console_limits.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

constexpr std::size_t max_lines = window_console_limits.lines;

TEST(BoundedLines, KeepsTheNewestLinesAndCountsTheRest)
{
    BoundedLines text { window_console_limits };
    for (std::size_t k = 0; k < 3 * max_lines + 7; ++k)
        text.append(std::to_string(k));
    EXPECT_EQ(text.size(), max_lines);
    EXPECT_EQ(text.dropped(), 2 * max_lines + 7);
    EXPECT_EQ(text.added(), 3 * max_lines + 7);
    EXPECT_EQ(text.line(0), std::to_string(2 * max_lines + 7));
    EXPECT_EQ(text.back(), std::to_string(3 * max_lines + 6));
    text.replace_last("typed");
    EXPECT_EQ(text.back(), "typed");
    EXPECT_EQ(text.line(max_lines - 2), std::to_string(3 * max_lines + 5));
    EXPECT_EQ(text.size(), max_lines);
}

TEST(BoundedLines, KeepsNoMoreBytesThanItsLimitExceptTheLastLine)
{
    BoundedLines text { window_console_limits };
    // Here the byte limit acts first; 40 MiB must reach it for the expected size to hold.
    const std::string megabyte(1024 * 1024, 'm');
    for (int k = 0; k < 40; ++k)
        text.append(megabyte);
    EXPECT_EQ(text.size(), window_console_limits.bytes / megabyte.size());
    EXPECT_EQ(text.dropped(), 40 - text.size());

    // One byte over the limit: the line stays whole while it is last and goes with the next
    // append.
    const std::string huge(window_console_limits.bytes + 1, 'h');
    text.append("short");
    text.replace_last(huge);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text.back(), huge);
    text.append("after");
    EXPECT_EQ(text.lines(), std::vector<std::string> { "after" });
}

// Lines are counted from the last clear, the dropped ones included.
TEST(BoundedLines, CutBackKeepsTheFirstLinesAdded)
{
    BoundedLines text { window_console_limits };
    for (const char* line : { "a", "b", "c" })
        text.append(line);
    // A cut beyond the three lines added changes nothing.
    text.cut_back(5);
    EXPECT_EQ(text.lines(), (std::vector<std::string> { "a", "b", "c" }));
    text.cut_back(1);
    EXPECT_EQ(text.lines(), std::vector<std::string> { "a" });
    text.append("d");
    EXPECT_EQ(text.lines(), (std::vector<std::string> { "a", "d" }));
    text.cut_back(0);
    EXPECT_TRUE(text.empty());

    for (std::size_t k = 0; k < max_lines + 10; ++k)
        text.append(std::to_string(k));
    ASSERT_EQ(text.dropped(), 10u);
    text.cut_back(max_lines + 5);
    EXPECT_EQ(text.size(), max_lines - 5);
    EXPECT_EQ(text.line(0), "10");
    EXPECT_EQ(text.back(), std::to_string(max_lines + 4));
    // Below the dropped lines nothing is kept, and they are counted as far as the cut.
    text.cut_back(4);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.dropped(), 4u);
    EXPECT_EQ(text.added(), 4u);
    text.append("next");
    EXPECT_EQ(text.lines(), std::vector<std::string> { "next" });
    EXPECT_EQ(text.added(), 5u);
}

TEST(BoundedLines, SmallCostPerLineAndMemoryGivenBackByClear)
{
    BoundedLines text { window_console_limits };
    for (std::size_t k = 0; k < 10 * max_lines; ++k)
        text.append("0");
    EXPECT_LT(text.memory(), 32 * max_lines); // less than one std::string per line
    // Clearing releases the storage too, not just the lines, and starts the counts again.
    text.clear();
    EXPECT_LT(text.memory(), 64u);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.dropped(), 0u);
    text.append("new");
    EXPECT_EQ(text.lines(), std::vector<std::string> { "new" });
}

} // namespace
} // namespace tarvik
