/*
 * Tests the calculation written beside each step of a run: the expression with its values filled
 * in, then its stages up to the result, joined by arrows. The parameterised cases drive a
 * TracedRun, collect its table rows and compare them with the expected text, once with a large
 * budget and once one step at a time. The remaining tests drive a StepController, forward and
 * back, and read the calculation from it after each step.
 */
#include "main_body.h"
#include "trace/step_controller.h"
#include "trace/traced_run.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace tarvik {
namespace {

// Positions in a trace row, counted from 0. The header check in calculations guards the second one
// against a change of columns.
constexpr std::size_t instruction_column = 2;
constexpr std::size_t calculation_column = 4;

// The cases fill these fields by position, so a new field belongs at the end and needs a default.
struct CalculationCase {
    const char* name;
    std::vector<std::string> body; // the lines of main
    // Per step: its instruction, then " | " and its calculation where it has one.
    std::vector<std::string> expected;
    // The body is written with a decimal point in any case; the expected text uses this separator,
    // so "1.5" in the source is expected as "1,5".
    char separator { '.' };
    std::vector<std::string> input {};
};

// GoogleTest finds this by its name and argument, and shows the case's name in a failure instead
// of its raw bytes.
void PrintTo(const CalculationCase& c, std::ostream* out) { *out << c.name; }

// The steps of a traced run, `budget` steps at a time.
std::vector<std::string> calculations(const CalculationCase& c, std::int64_t budget)
{
    const CheckReport report = check_source(program_with_body(c.body), c.separator);
    EXPECT_TRUE(report.passed) << report.lines.back().text;
    const Program program = resolve(report);
    std::vector<std::string> steps;
    TracedRun run(
        report, program,
        [&](std::span<const std::string> row) {
            std::string step = row[instruction_column];
            // The bar is added only when there is a calculation, so a step without one must match
            // its bare instruction.
            if (!row[calculation_column].empty())
                step += " | " + row[calculation_column];
            steps.push_back(step);
        },
        TraceTable::Columns::with_calculation);
    EXPECT_EQ(run.header()[calculation_column], "obliczenie");
    std::deque<std::string> input(c.input.begin(), c.input.end());
    for (;;) {
        const Pause pause = run.step(budget);
        if (pause == Pause::finished)
            break;
        // Any other pause, such as a spent budget, only calls for the next slice.
        if (pause != Pause::needs_input)
            continue;
        // With no line left the input is ended, and stepping goes on until the run reports that it
        // has finished.
        if (input.empty()) {
            run.run().end_input();
            continue;
        }
        run.run().provide_input(input.front());
        input.pop_front();
    }
    return steps;
}

class StepCalculations : public testing::TestWithParam<CalculationCase> { };

// The budget is far above the length of any case here, so slices do not cut these runs short.
TEST_P(StepCalculations, AreWrittenAsAPupilWritesThem)
{
    EXPECT_EQ(calculations(GetParam(), 1'000'000), GetParam().expected);
}

// A step the budget stops before has its calculation too.
TEST_P(StepCalculations, DoNotDependOnTheSlicesARunIsSteppedIn)
{
    EXPECT_EQ(calculations(GetParam(), 1), GetParam().expected);
}

const CalculationCase cases[] = {
    { "int_chain_with_precedence",
      { "int s = 0 , i = 1 ;", "s = s + i - i / 2 * 2 ;", "s = i * 3 ;", "s = i ;", "s = 7 ;", "s = 2 + 3 * 4 ;" },
      {
          "int s = 0 , i = 1 ;",
          "s = s + i - i / 2 * 2 ; | 0 + 1 - 1 / 2 * 2 → 0 + 1 - 0 → 1",
          "s = i * 3 ; | 1 * 3 → 3",
          "s = i ; | 1 → 1",
          "s = 7 ;",
          "s = 2 + 3 * 4 ; | 2 + 3 * 4 → 2 + 12 → 14",
      } },
    { "int_wrap_around_and_truncation",
      { "int i = 2147483647 , s = 0 , m = -7 ;", "s = i * 2 ;", "i ++ ;", "i -- ;", "s = m / 2 + 1 ;",
        "s = 1 - m / 2 ;" },
      {
          "int i = 2147483647 , s = 0 , m = -7 ;",
          "s = i * 2 ; | 2147483647 * 2 → -2",
          "i ++ ; | 2147483647 + 1 → -2147483648",
          "i -- ; | -2147483648 - 1 → 2147483647",
          "s = m / 2 + 1 ; | -7 / 2 + 1 → -3 + 1 → -2",
          "s = 1 - m / 2 ; | 1 - (-7) / 2 → 1 - (-3) → 4",
      } },
    { "negative_values_after_an_operator",
      { "int s = 0 , a = 5 ;", "s = 5 - -3 ;", "s = a * -1 ;", "s = a -3 ;", "s -= -2 ;" },
      {
          "int s = 0 , a = 5 ;",
          "s = 5 - -3 ; | 5 - (-3) → 8",
          "s = a * -1 ; | 5 * (-1) → -5",
          "s = a -3 ; | 5 + (-3) → 2",
          "s -= -2 ; | 2 - (-2) → 4",
      } },
    { "float_chain_in_single_precision_with_the_separator",
      { "int a = 3 ;", "float f = 1.5 , g ;", "g = f * 2 + a / 2 ;", "g = 1 / 3 ;", "g += 0.1 ;", "g /= a ;",
        "f = f / 0 ;" },
      {
          "int a = 3 ;",
          "float f = 1,5 , g ;",
          "g = f * 2 + a / 2 ; | 1,5 * 2 + 3 / 2 → 3 + 1,5 → 4,5",
          "g = 1 / 3 ; | 1 / 3 → 0,333333343267441",
          "g += 0,1 ; | 0,333333343267441 + 0,1 → 0,433333337306976",
          "g /= a ; | 0,433333337306976 / 3 → 0,144444450736046",
          "f = f / 0 ; | 1,5 / 0 → inf",
      },
      ',' },
    { "conditions_in_floating_point",
      { "int a = 3 , n = 2 ;", "bool b = false ;", "if ( 1 < a / 2 ) n = 0 ;", "if ( a == n ) n = 1 ;",
        "if ( b == true ) n = 2 ;", "if ( b ) n = 3 ;", "if ( a > n - 4 * 2 ) { }" },
      {
          "int a = 3 , n = 2 ;",
          "bool b = false ;",
          "if ( 1 < a / 2 ) | 1 < 3 / 2 → 1 < 1.5 → prawda",
          "n = 0 ;",
          "if ( a == n ) | 3 == 0 → fałsz",
          "if ( b == true ) | false == true → fałsz",
          "if ( b ) | false → fałsz",
          "if ( a > n - 4 * 2 ) | 3 > 0 - 4 * 2 → 3 > (-8) → prawda",
      } },
    { "for_header",
      { "int s = 0 , n = 2 ;", "for ( int i = 0 ; i < n ; i += 2 ) s = s + i ;", "for ( float x = 1 ; x > 0 ; x -- ) { }",
        "for ( int k = 0 ; k < 2 ; k += 1.5 ) { }" },
      {
          "int s = 0 , n = 2 ;",
          "int i = 0",
          "i < n | 0 < 2 → prawda",
          "s = s + i ; | 0 + 0 → 0",
          "i += 2 | 0 + 2 → 2",
          "i < n | 2 < 2 → fałsz",
          "float x = 1",
          "x > 0 | 1 > 0 → prawda",
          "x -- | 1 - 1 → 0",
          "x > 0 | 0 > 0 → fałsz",
          "int k = 0",
          "k < 2 | 0 < 2 → prawda",
          "k += 1.5 | 0 + 1.5 → 1",
          "k < 2 | 1 < 2 → prawda",
          "k += 1.5 | 1 + 1.5 → 2",
          "k < 2 | 2 < 2 → fałsz",
      } },
    { "steps_without_a_calculation",
      { "int n ;", "bool t ;", "t = true ;", "cin >> n ;", "cout << n ;" },
      { "int n ;", "bool t ;", "t = true ;", "cin >> n ;", "cout << n ;" },
      '.',
      { "4" } },
    // The error ends the run: the block is left, and so is main.
    { "reported_error",
      { "int s = 1 , z = 0 ;", "if ( z == 0 ) { s = s / z + 1 ; s = 0 ; }", "s = s * 2 ;" },
      {
          "int s = 1 , z = 0 ;",
          "if ( z == 0 ) | 0 == 0 → prawda",
          "s = s / z + 1 ; | 1 / 0 + 1 → błąd",
      } },
    { "abandoned_run",
      { "int z = 0 ;", "for ( int i = 4 ; i > 0 ; i /= z ) { }" },
      {
          "int z = 0 ;",
          "int i = 4",
          "i > 0 | 4 > 0 → prawda",
          "i /= z | 4 / 0 → błąd",
      } },
};

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Steps, StepCalculations, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<CalculationCase>& info) { return std::string(info.param.name); });

// The window and the page: the controller's calculation of each step, after
// a pause at a goal and after a step back alike.
struct SteppedCalculations final : private StepHost {
    // The object is its own host; the base is private, but the conversion is allowed here, inside
    // the struct.
    explicit SteppedCalculations(const char* source)
        : report(check_source(source, '.')), program(resolve(report)), controller(report, program, *this)
    {
        EXPECT_TRUE(report.passed);
    }

    std::string step()
    {
        // This only sets the aim; advance carries the step out, and the calculation read
        // afterwards belongs to that step.
        controller.step();
        controller.advance();
        return controller.calculation();
    }

    // The order of these three matters: program is resolved from report, and controller is built
    // from both.
    CheckReport report;
    Program program;
    StepController controller;

private:
    // Console output is dropped, as these tests look only at the calculations.
    void append_line(std::string_view) override { }
};

// Nine steps are expected: two declarations without a calculation, then test, body and update for
// i = 0 and for i = 1, and the test that ends the loop. The value of s goes from 1 to 3 and then
// to 8.
TEST(StepCalculationsWhileStepping, AreGivenForEachStepTakenOneByOne)
{
    SteppedCalculations run("main ( ) {\n int s = 1 ;\n for ( int i = 0 ; i < 2 ; i ++ ) s = s * 3 - i ;\n}\n");
    std::vector<std::string> forward;
    while (run.controller.state() != StepController::State::finished)
        forward.push_back(run.step());
    const std::vector<std::string> expected { "", "", "0 < 2 → prawda", "1 * 3 - 0 → 3 - 0 → 3", "0 + 1 → 1", "1 < 2 → prawda",
                                              "3 * 3 - 1 → 9 - 1 → 8", "1 + 1 → 2", "2 < 2 → fałsz" };
    EXPECT_EQ(forward, expected);
}

// After three steps s is 5. Two steps back leave only the declaration done and s at 2 again, so
// the same two calculations must come out a second time. The final subtraction was not reached
// before going back, which shows that the run also continues past the repeated steps.
TEST(StepCalculationsWhileStepping, FollowTheRunBackAndForth)
{
    SteppedCalculations run("main ( ) {\n int s = 2 ;\n s = s * s ;\n s = s + 1 ;\n s = s - 3 ;\n}\n");
    run.step();
    EXPECT_EQ(run.step(), "2 * 2 → 4");
    EXPECT_EQ(run.step(), "4 + 1 → 5");
    // Asserted, since the calculations below hold only if both steps back took place.
    ASSERT_TRUE(run.controller.step_back());
    ASSERT_TRUE(run.controller.step_back());
    EXPECT_EQ(run.step(), "2 * 2 → 4");
    EXPECT_EQ(run.step(), "4 + 1 → 5");
    EXPECT_EQ(run.step(), "5 - 3 → 2");
}

} // namespace
} // namespace tarvik
