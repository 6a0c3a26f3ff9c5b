/*
 * Fills a store of text rows that drops its oldest rows once a line or byte limit is passed and
 * can be cut back to an earlier count. Most rows come from row_of, whose cells depend only on the
 * step number, so content alone tells which rows survived. They are read back through filled,
 * which calls fill, or directly through cell. Counts passed to cut_back are of rows added since
 * the start, so they stay meaningful after old rows have been dropped.
 */
#include "trace/trace_rows.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Step 3 gives "3", "", "x = 3", "": the empty cells inside and at the end must survive storage
// too.
std::vector<std::string> row_of(std::uint64_t step) { return { std::to_string(step), "", "x = " + std::to_string(step), "" }; }

std::vector<std::string> filled(const TraceRows& rows, std::size_t row)
{
    // A leftover element shows whether fill replaces the old contents instead of adding to them.
    std::vector<std::string> cells { "stale" };
    rows.fill(row, 4, cells);
    return cells;
}

TEST(TraceRows, KeepsTheCellsOfEachRow)
{
    TraceRows rows;
    rows.append(std::vector<std::string> { "1", "", "a", "b" });
    rows.append(std::vector<std::string> { "", "", "", "" });
    rows.append(std::vector<std::string> { "", "only", "", "" });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.cell(0, 0), "1");
    EXPECT_EQ(rows.cell(0, 1), "");
    EXPECT_EQ(rows.cell(0, 3), "b");
    EXPECT_EQ(rows.cell(1, 2), "");
    EXPECT_EQ(rows.cell(2, 1), "only");
    // Column 7 lies past the four cells appended and reads as empty.
    EXPECT_EQ(rows.cell(2, 7), "");
    EXPECT_EQ(filled(rows, 0), (std::vector<std::string> { "1", "", "a", "b" }));
    EXPECT_EQ(filled(rows, 1), (std::vector<std::string> { "", "", "", "" }));
}

TEST(TraceRows, CutBackKeepsTheFirstRowsAdded)
{
    TraceRows rows;
    for (std::uint64_t step = 1; step <= 5; ++step)
        rows.append(row_of(step));
    // More than the five rows held, so nothing is removed.
    rows.cut_back(9);
    EXPECT_EQ(rows.size(), 5u);
    rows.cut_back(2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(filled(rows, 1), row_of(2));
    rows.append(row_of(3));
    EXPECT_EQ(filled(rows, 2), row_of(3));
    rows.cut_back(0);
    EXPECT_TRUE(rows.empty());
}

TEST(TraceRows, KeepsTheNewestRowsAndCountsTheRest)
{
    TraceRows rows;
    // With a limit of L lines, L + 7 rows are dropped and row 0 is step L + 8.
    const std::uint64_t total = 2 * trace_row_limits.lines + 7;
    for (std::uint64_t step = 1; step <= total; ++step)
        rows.append(row_of(step));
    EXPECT_EQ(rows.size(), trace_row_limits.lines);
    EXPECT_EQ(rows.dropped(), total - trace_row_limits.lines);
    EXPECT_EQ(filled(rows, 0), row_of(rows.dropped() + 1));
    EXPECT_EQ(filled(rows, rows.size() - 1), row_of(total));

    // Takes off the three newest rows; the dropped count stays as it was.
    rows.cut_back(total - 3);
    EXPECT_EQ(filled(rows, rows.size() - 1), row_of(total - 3));
    EXPECT_EQ(rows.dropped(), total - trace_row_limits.lines);
    // Below the dropped rows nothing is kept.
    rows.cut_back(10);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(rows.added(), 10u);
    rows.append(row_of(11));
    EXPECT_EQ(rows.cell(0, 0), "11");
}

TEST(TraceRows, KeepsNoMoreBytesThanItsLimitExceptTheLastRow)
{
    TraceRows rows;
    const std::string megabyte(1024 * 1024, 'm');
    for (int k = 0; k < 100; ++k)
        rows.append(std::vector<std::string> { std::to_string(k), megabyte });
    // The number cells need bytes as well, so one row fewer than the plain quotient is accepted.
    EXPECT_LE(rows.size(), trace_row_limits.bytes / megabyte.size());
    EXPECT_GE(rows.size(), trace_row_limits.bytes / megabyte.size() - 1);
    EXPECT_EQ(rows.cell(rows.size() - 1, 0), "99");

    // One byte over the limit by itself: the newest row is kept all the same, alone, until the
    // next one pushes it out.
    const std::string huge(trace_row_limits.bytes + 1, 'h');
    rows.append(std::vector<std::string> { "big", huge });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.cell(0, 1), huge);
    rows.append(std::vector<std::string> { "after" });
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.cell(0, 0), "after");
}

} // namespace
} // namespace tarvik
