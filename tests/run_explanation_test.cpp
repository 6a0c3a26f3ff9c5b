/*
 * Checks, runs and explains small programs that fail while running, and compares the explanation
 * with the expected message, place and words. The table holds one program per row; where a row
 * says the example is built on the learner's own statement, that example is put back into the
 * source and the result must run to its end without an error. Separate tests cover which of
 * several errors is explained, an error that has no statement to point at, and runs that need no
 * explanation.
 */
#include "analysis/check_source.h"
#include "interp/run.h"
#include "interp/run_explanation.h"
#include "scripted_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

struct Explained {
    CheckReport report;
    RunOutcome outcome;
    std::optional<Explanation> explanation;
};

// Takes the source through check, resolve, run and explain. The span links the last two: the run
// receives its address, and the explanation then reads the place of the error from it. The input
// is taken by value, so a caller can use the same list for a second run.
Explained run_and_explain(const std::string& source, std::vector<std::string> input = {}, char separator = '.')
{
    Explained result { check_source(source, separator), {}, {} };
    // EXPECT and not ASSERT, since a fatal assertion can only return from a void function. After a
    // failed check the run is therefore still tried, and the checker's last line shows in the
    // test's output.
    EXPECT_TRUE(result.report.passed) << result.report.lines.back().text;
    ScriptedHost host(std::move(input));
    std::optional<TokenSpan> span;
    result.outcome = run_program(resolve(result.report), host, &span);
    result.explanation = explain_run(source, result.report, span, result.outcome);
    return result;
}

// One failing program with the input it reads and what its explanation must say. The line and
// column count from 1 and point at the start of the failing statement or loop update; the words
// may stand anywhere in the text, in any order.
struct RunCase {
    const char* name;
    std::string source;
    std::vector<std::string> input;
    Message message;
    std::int64_t line;
    std::int64_t column;
    std::vector<std::string> words;
    bool own_example { false }; // the example guards the learner's own statement
    char separator { '.' };
};

// GoogleTest finds this by its name and prints the short case name where it would otherwise dump
// the whole parameter.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class RunExplainTable : public testing::TestWithParam<RunCase> { };

TEST_P(RunExplainTable, NamesTheStatementItsLineAndTheCause)
{
    const RunCase& c = GetParam();
    const Explained run = run_and_explain(c.source, c.input, c.separator);
    ASSERT_TRUE(run.explanation.has_value());
    const Explanation& e = *run.explanation;
    SCOPED_TRACE(format_explanation(e));
    EXPECT_EQ(e.message, c.message);
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.column, c.column);
    // The lines are joined first, so that a word is found whichever line it stands on.
    std::string text;
    for (const std::string& line : e.text)
        text += line + "\n";
    for (const std::string& word : c.words)
        EXPECT_NE(text.find(word), std::string::npos) << "missing: " << word;
    EXPECT_FALSE(e.section.empty());
    // A first_line above 0 marks an example made from the program itself. The comparison works
    // both ways: a case without own_example fails if it gets one.
    EXPECT_EQ(e.example.first_line > 0, c.own_example);
    if (c.own_example) {
        // The statement guarded runs without the error.
        const Explained corrected = run_and_explain(with_example(c.source, e.example), c.input, c.separator);
        EXPECT_FALSE(corrected.outcome.error_reported);
        EXPECT_EQ(corrected.outcome.status, RunOutcome::Status::finished);
        EXPECT_FALSE(corrected.explanation.has_value());
    }
}

std::string in_main(const std::string& body) { return "main ( ) {\n" + body + "}\n"; }

const RunCase run_cases[] = {
    { "division_by_a_variable", in_main(" int a = 6 , b = 0 , c ;\n c = a / b ;\n cout << c ;\n"), {},
      Message::runtime_error, 3, 2, { "„c = a / b ;”", "'b'", "if ( b != 0 )" }, true },
    { "division_by_zero_written", in_main(" int a = 6 , c ;\n c = a / 0 ;\n"), {}, Message::runtime_error, 3, 2,
      { "Dzielnik 0" } },
    { "one_of_two_divisions", in_main(" int a = 6 , b = 0 , d = 1 , c ;\n c = a / b / d ;\n"), {},
      Message::runtime_error, 3, 2, { "'b', 'd'" } },
    { "division_in_a_loop_body", in_main(" int a = 6 , c ;\n for ( int i = 0 ; i < 2 ; i ++ ) {\n  c = a / i ;\n }\n"),
      {}, Message::runtime_error, 4, 3, { "'i'" }, true },
    { "compound_division", in_main(" int a = 6 , b = 0 ;\n a /= b ;\n"), {}, Message::division_by_zero, 3, 2,
      { "„a /= b ;”", "'b'", "przerwano" }, true },
    { "loop_update_division", in_main(" int s = 0 ;\n for ( int i = 1 ; i < 100 ; i /= s ) s = 0 ;\n"), {},
      Message::division_by_zero, 3, 30, { "„i /= s”", "'s'", "Licznik pętli" } },
    { "int_input_not_a_number", in_main(" int a ;\n cin >> a ;\n"), { "abc" }, Message::input_not_a_number, 3, 2,
      { "„cin >> a ;”", "'a'", "int", "12" } },
    { "float_input_under_a_comma", in_main(" float x ;\n cin >> x ;\n"), { "2.5" }, Message::input_not_a_number, 3, 2,
      { "float", "2,5" }, false, ',' },
    { "float_input_under_a_point", in_main(" float x ;\n cin >> x ;\n"), { "2,5" }, Message::input_not_a_number, 3, 2,
      { "2.5" } },
    { "loop_counter_out_of_range", in_main(" float x = 3000000000.0 ;\n for ( int i = 1 ; i < 100 ; i *= x ) i ++ ;\n"),
      {}, Message::int_out_of_range, 3, 30, { "„i *= x”", "int", "float" } },
    { "update_value_never_declared",
      in_main(" int s = 0 ;\n if ( false ) { int k = 1 ; }\n for ( int i = 0 ; i < 3 ; i += k ) s ++ ;\n"), {},
      Message::not_a_number, 4, 28, { "'k'" } },
    { "brace_never_matched", "main ( ) { }\n}\nif ( true ) { { }\n", {}, Message::unmatched_brace, 3, 1,
      { "„if ( true )”", "{" } },
};
// GoogleTest builds the test names from these, so a case name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, RunExplainTable, testing::ValuesIn(run_cases), [](const auto& info) { return info.param.name; });

TEST(RunExplanation, TheFirstErrorIsExplained)
{
    // The input "x" fails as an int before the division by zero is reached, so the message must be
    // the one about input.
    const Explained run = run_and_explain(in_main(" int a = 6 , b = 0 , c ;\n cin >> c ;\n c = a / b ;\n"), { "x" });
    ASSERT_TRUE(run.explanation.has_value());
    EXPECT_EQ(run.explanation->message, Message::input_not_a_number);
}

TEST(RunExplanation, ADepthTooGreatHasNoStatementToQuote)
{
    std::string body;
    // Counting from 0 up to and including max_nesting opens max_nesting + 1 ifs, one more than the
    // limit, and the line of braces after the loop closes as many.
    for (int k = 0; k <= max_nesting; ++k)
        body += "if ( true ) {\n";
    body += std::string(static_cast<std::size_t>(max_nesting) + 1, '}') + "\n";
    const Explained run = run_and_explain(in_main(body));
    ASSERT_EQ(run.outcome.status, RunOutcome::Status::abandoned);
    ASSERT_TRUE(run.explanation.has_value());
    EXPECT_EQ(run.explanation->message, Message::nesting_too_deep);
    EXPECT_EQ(run.explanation->line, 0);
    EXPECT_FALSE(run.explanation->text.empty());
}

TEST(RunExplanation, NothingForARunWithoutARunTimeError)
{
    EXPECT_FALSE(run_and_explain(in_main(" int a = 1 ;\n cout << a ;\n")).explanation.has_value());
    // Input that ends, or a stop, is no error of the program.
    const Explained ended = run_and_explain(in_main(" int a ;\n cin >> a ;\n"));
    EXPECT_EQ(ended.outcome.status, RunOutcome::Status::input_ended);
    EXPECT_FALSE(ended.explanation.has_value());
}

} // namespace
} // namespace tarvik
