/*
 * Checks make_worksheet, mainly against the run that a worksheet describes. traced_rows steps the
 * source through a TracedRun on its own, and its rows are compared with those of the filled
 * worksheet (the key) and the unfilled one (the sheet). sheet_of builds both from the same source
 * and input, so that only the filled flag sets them apart. The other tests cover the questions,
 * runs longer than the row limit and a source that fails its check.
 */
#include "trace/traced_run.h"
#include "worksheet/worksheet.h"

#include <gtest/gtest.h>

#include <regex>

namespace tarvik {
namespace {

// Reads n, sums 1..n in a loop, and writes the sum in two lines.
constexpr const char* summing = "main ( ) {\n"
                                "  int n , s = 0 ;\n"
                                "  cin >> n ;\n"
                                "  for ( int i = 1 ; i <= n ; i ++ ) {\n"
                                "    s += i ;\n"
                                "  }\n"
                                "  cout << \"Suma:\" ;\n"
                                "  cout << s ;\n"
                                "}\n";

// Lives as long as the tests run, which the default argument of sheet_of relies on: a span only
// refers to the strings.
const std::vector<std::string> input_three { "3" };

Worksheet sheet_of(const char* source, bool filled, std::size_t questions = 0, std::span<const std::string> input = input_three)
{
    return make_worksheet("suma.cpp", source, '.', input, { filled, questions });
}

// The trace's rows, as a stepped run gives them.
std::vector<std::vector<std::string>> traced_rows(const char* source, std::span<const std::string> input)
{
    const CheckReport report = check_source(source, '.');
    const Program program = resolve(report);
    std::vector<std::vector<std::string>> rows;
    // Each row is copied, since the span it comes in does not own its strings.
    TracedRun traced(report, program, [&](std::span<const std::string> row) { rows.emplace_back(row.begin(), row.end()); });
    std::size_t next = 0;
    // Steps until the run is finished, however many pauses that takes. A pause for input gets the
    // next line, or the end of input once all lines are used; after another kind of pause the run
    // is just stepped on.
    for (Pause pause = traced.step(1 << 20); pause != Pause::finished; pause = traced.step(1 << 20))
        if (pause == Pause::needs_input)
            next < input.size() ? traced.run().provide_input(input[next++]) : traced.run().end_input();
    return rows;
}

std::size_t column_of(const Worksheet& sheet, const std::string& name)
{
    // A name that is not in the header gives header.size(), which is no column, so callers must
    // pass one the header holds.
    return static_cast<std::size_t>(std::find(sheet.header.begin(), sheet.header.end(), name) - sheet.header.begin());
}

TEST(Worksheet, KeyHoldsTheTraceRowsAndTheSheetTheStepNumbers)
{
    const Worksheet key = sheet_of(summing, true);
    const Worksheet sheet = sheet_of(summing, false);
    const auto rows = traced_rows(summing, input_three);
    ASSERT_TRUE(key.passed());
    // The source ends with a line break, and that must not count as a tenth, empty line.
    EXPECT_EQ(key.program_lines.size(), 9u);
    EXPECT_EQ(key.program_lines[4], "    s += i ;");
    EXPECT_FALSE(key.flowchart_svg.empty());
    // Must hold before the loop, which indexes the worksheet's rows by those of the trace.
    ASSERT_EQ(key.rows.size(), rows.size());
    EXPECT_FALSE(key.rows_cut);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        for (std::size_t column = 0; column < rows[k].size(); ++column) {
            // A worksheet cell is a single line: a traced value "a\nb" is expected as "a / b".
            const std::string shown = std::regex_replace(rows[k][column], std::regex("\n"), " / ");
            EXPECT_EQ(key.rows[k][column], shown) << k << ' ' << column;
            // The sheet keeps column 0, the step number, and leaves the other cells empty for the
            // pupil to fill in.
            EXPECT_EQ(sheet.rows[k][column], column == 0 ? shown : "") << k << ' ' << column;
        }
    }
    // For the input 3 the sum is 1 + 2 + 3 = 6.
    EXPECT_EQ(key.rows.back().back(), "6");
}

TEST(Worksheet, QuestionsAskWhatTheRunShows)
{
    const Worksheet key = sheet_of(summing, true, 4);
    ASSERT_EQ(key.questions.size(), 4u);
    EXPECT_EQ(key.questions[0].question, "Co wypisze program dla danych 3?");
    EXPECT_EQ(key.questions[0].answer, "Suma: / 6");
    // The first group is the variable's name, the second the step after which its value is asked
    // for.
    const std::regex value_question("Jaka będzie wartość (\\w+) po kroku (\\d+)\\?");
    std::set<std::string> asked;
    for (std::size_t k = 1; k < key.questions.size(); ++k) {
        std::smatch found;
        ASSERT_TRUE(std::regex_match(key.questions[k].question, found, value_question)) << key.questions[k].question;
        const std::size_t step = std::stoul(found[2]);
        ASSERT_LE(step, key.rows.size());
        // Steps count from 1 and rows from 0, so the value after step 5 is in rows[4], under the
        // variable's header.
        EXPECT_EQ(key.questions[k].answer, key.rows[step - 1][column_of(key, found[1])]) << key.questions[k].question;
        asked.insert(key.questions[k].question);
    }
    // Questions 1 to 3 went into the set, so a size of 3 means that none was repeated.
    EXPECT_EQ(asked.size(), 3u) << "the questions differ";

    // The unfilled sheet must ask the same questions in the same order, or the key would not fit
    // it.
    const Worksheet sheet = sheet_of(summing, false, 4);
    ASSERT_EQ(sheet.questions.size(), 4u);
    for (std::size_t k = 0; k < sheet.questions.size(); ++k) {
        EXPECT_EQ(sheet.questions[k].question, key.questions[k].question);
        EXPECT_EQ(sheet.questions[k].answer, "");
    }
    // No more questions than the run has values to ask about.
    EXPECT_EQ(sheet_of("main ( ) {\n  int a = 1 ;\n}\n", true, 5).questions.size(), 1u);
    // Without input the question leaves out the part about the data.
    EXPECT_EQ(sheet_of("main ( ) {\n  cout << \"x\" ;\n}\n", true, 5, {}).questions.front().question, "Co wypisze program?");
}

TEST(Worksheet, LongRunKeepsTheFirstRows)
{
    // A long loop, and one that never ends (the run stops at its step limit).
    const char* looping = "main ( ) {\n  int s = 0 ;\n  for ( int i = 0 ; i < 1000 ; i ++ ) {\n    s += i ;\n  }\n}\n";
    // The loop's last part sets i back to 0, so i < 1 holds on every turn.
    const char* endless = "main ( ) {\n  int s = 0 ;\n  for ( int i = 0 ; i < 1 ; i = 0 ) {\n    s ++ ;\n  }\n}\n";
    for (const char* source : { looping, endless }) {
        ASSERT_TRUE(check_source(source, '.').passed) << source;
        const Worksheet key = sheet_of(source, true, 2);
        EXPECT_EQ(key.rows.size(), Worksheet::max_rows);
        EXPECT_TRUE(key.rows_cut);
        // The last row kept is step 40. Had the newest rows been kept, the loop of 1000 turns
        // would end with a far higher number.
        EXPECT_EQ(key.rows.back().front(), "40");
    }
}

TEST(Worksheet, FailedCheckGivesTheProgramAndTheReport)
{
    // The semicolon after x = 1 is missing. A key and three questions are asked for, yet without a
    // run there is nothing to fill them with.
    const Worksheet key = sheet_of("main ( ) {\n  int x = 1\n}\n", true, 3);
    EXPECT_FALSE(key.passed());
    EXPECT_EQ(key.check_report, check_source("main ( ) {\n  int x = 1\n}\n", '.').texts());
    EXPECT_EQ(key.program_lines.size(), 3u);
    EXPECT_TRUE(key.flowchart_svg.empty());
    EXPECT_TRUE(key.rows.empty());
    EXPECT_TRUE(key.header.empty());
    EXPECT_TRUE(key.questions.empty());
}

} // namespace
} // namespace tarvik
