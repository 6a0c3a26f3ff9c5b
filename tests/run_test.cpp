/*
 * Drives runs by hand to pin how they pause, count their steps, take input, fail and end. A source
 * is checked, resolved into a program and given to a run together with an output that collects its
 * lines. Calling step moves a stepped run on and can report to an observer, calling advance moves
 * a plain one, and both return the reason for the pause. Several tests put one program through
 * both modes and expect the same end, so a change to how one mode counts or fails has to hold for
 * the other too.
 */
#include "analysis/check_source.h"
#include "interp/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// Turns each view into a string of its own, so the lines can be compared after the run has moved
// on.
class Lines final : public RunOutput {
public:
    void append_line(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

// Writes each step as "tokens [= condition] [<input] [names set]".
class Recorder final : public StepObserver {
public:
    // Keeps only a reference, so the report must outlive the recorder.
    explicit Recorder(const CheckReport& report) : report_(report) { }

    void after_step(const StepEvent& event) override
    {
        std::string row;
        // The span includes its last token, hence <=. For the loop test "i < 2" the three tokens
        // are joined by single spaces and the outcome follows: "i < 2 = true".
        for (int k = event.site.span.first; k <= event.site.span.last; ++k)
            row += (k > event.site.span.first ? " " : "") + std::string(report_.tokens.text(k));
        if (event.condition)
            row += *event.condition ? " = true" : " = false";
        if (event.input)
            row += " <" + *event.input;
        // The names set come after the tokens, so "int a = 1 , b ;" gives the row "int a = 1 , b ;
        // a b": b counts as set although it has no initial value.
        for (const Symbol symbol : event.written)
            row += " " + report_.symbols.name(symbol);
        rows.push_back(row);
    }

    std::vector<std::string> rows;

private:
    const CheckReport& report_;
};

// Holds all that a stepped run needs for one body. The order of the members matters, because they
// are initialised in the order declared: program is resolved from report, and run is built from
// program and output, so run has to stay last.
struct Stepped {
    CheckReport report;
    Program program;
    Lines output;
    Run run;

    explicit Stepped(const std::string& body)
        : report(check_source("main ( ) { " + body + " }", '.')), program(resolve(report)), run(program, output, RunMode::stepped)
    {
    }
};

TEST(SteppedRun, EveryExecutedStatementAndLoopPartIsOneStep)
{
    Stepped s("int a = 1 , b ; for ( int i = 0 ; i < 2 ; i ++ ) a += i ; if ( a > 1 ) { cout << a ; } "
              "if ( a == 5 ) { b = 1 ; } bool t ; cin >> b ;");
    ASSERT_TRUE(s.report.passed);
    Recorder recorder(s.report);
    // The budget is far above the work of this program, so the pause comes from cin and not from
    // the budget.
    EXPECT_EQ(s.run.step(100, &recorder), Pause::needs_input);
    s.run.provide_input("7");
    EXPECT_EQ(s.run.step(100, &recorder), Pause::finished);
    EXPECT_EQ(recorder.rows, (std::vector<std::string> {
                                 "int a = 1 , b ; a b",
                                 "int i = 0 i",
                                 "i < 2 = true",
                                 "a += i ; a",
                                 "i ++ i",
                                 "i < 2 = true",
                                 "a += i ; a",
                                 "i ++ i",
                                 "i < 2 = false",
                                 "if ( a > 1 ) = true",
                                 "cout << a ;",
                                 "if ( a == 5 ) = false",
                                 "bool t ; t",
                                 "cin >> b ; <7 b",
                             }));
    // The loop adds 0 and then 1 to the initial 1, so a is 2: the first if is taken and prints it,
    // the second is not.
    EXPECT_EQ(s.output.lines, std::vector<std::string> { "2" });
    EXPECT_EQ(s.run.steps_done(), 14u);
}

TEST(SteppedRun, StatementsSkippedAfterAnErrorAreNoSteps)
{
    // The error stops the blocks around it; the next pass of a loop goes on.
    Stepped s("int a = 0 , b ; for ( int i = 0 ; i < 2 ; i ++ ) { b = 1 / a ; b = 2 ; } a = 3 ;");
    Recorder recorder(s.report);
    EXPECT_EQ(s.run.step(100, &recorder), Pause::finished);
    // The failing division is still a step and still sets b, while "b = 2 ;" behind it leaves no
    // row. The loop's update and test go on, so the second pass fails in the same way, and after
    // the loop "a = 3 ;" is skipped.
    EXPECT_EQ(recorder.rows, (std::vector<std::string> { "int a = 0 , b ; a b", "int i = 0 i", "i < 2 = true", "b = 1 / a ; b",
                                                         "i ++ i", "i < 2 = true", "b = 1 / a ; b", "i ++ i", "i < 2 = false" }));
    EXPECT_TRUE(s.run.outcome().error_reported);
}

TEST(SteppedRun, BudgetAndObserverPauseBetweenSteps)
{
    struct BreakAtSecond final : StepObserver {
        // Returning false asks the run to pause before the step in question; here that is the
        // second time it is asked.
        bool before_step(const StepSite&) override { return ++seen != 2; }
        int seen { 0 };
    };
    Stepped s("int a = 1 ; cout << a ; a = 2 ; cout << a ;");
    EXPECT_EQ(s.run.step(1), Pause::running);
    EXPECT_EQ(s.run.steps_done(), 1u);
    // While a run is paused, next_site tells which step comes next, here the cout after the
    // declaration.
    ASSERT_NE(s.run.next_site(), nullptr);
    EXPECT_EQ(s.report.tokens.text(s.run.next_site()->span.first), "cout");
    BreakAtSecond observer;
    EXPECT_EQ(s.run.step(100, &observer), Pause::running);
    // Asked before "a = 2 ;" and the second cout, not before the step it resumed at.
    EXPECT_EQ(observer.seen, 2);
    EXPECT_EQ(s.output.lines, std::vector<std::string> { "1" });
    // One step from the first call and two from the second: the cout it resumed at and "a = 2 ;".
    // The second cout is still to come, which is why only "1" has been printed.
    EXPECT_EQ(s.run.steps_done(), 3u);
    // Going on from the pause runs the step it paused before, without asking again.
    EXPECT_EQ(s.run.step(100, &observer), Pause::finished);
    EXPECT_EQ(s.output.lines, (std::vector<std::string> { "1", "2" }));
}

// A step's weight in the budget is its work: a slice of steps stays short
// however long a chain is.
TEST(SteppedRun, AChainWeighsItsLengthInTheBudget)
{
    std::string chain = "a = a";
    // The 200 terms of 1 make the chain heavier than the budget of 100 used below, and give a the
    // value 200.
    for (int k = 0; k < 200; ++k)
        chain += " + 1";
    Stepped s("int a = 0 ; " + chain + " ; a = 1 ; a = 2 ;");
    EXPECT_EQ(s.run.step(100), Pause::running); // the declaration, then the chain, which uses up the rest
    EXPECT_EQ(s.run.steps_done(), 2u);
    // Index 0 is the int declared first, here a.
    EXPECT_EQ(s.run.store().int_values[0], 200);
    EXPECT_EQ(s.run.step(1), Pause::running); // one step at least, whatever it weighs
    EXPECT_EQ(s.run.steps_done(), 3u);
    EXPECT_EQ(s.run.step(100), Pause::finished);
    EXPECT_EQ(s.run.steps_done(), 4u);
}

TEST(SteppedRun, InputWaitInsideAStepCountsItOnce)
{
    Stepped s("int a ; cin >> a ; cout << a ;");
    Recorder recorder(s.report);
    EXPECT_EQ(s.run.step(100, &recorder), Pause::needs_input);
    // Asking again without giving input returns the same pause and must add neither a row nor a
    // step.
    EXPECT_EQ(s.run.step(100, &recorder), Pause::needs_input);
    s.run.provide_input("12");
    EXPECT_EQ(s.run.step(100, &recorder), Pause::finished);
    EXPECT_EQ(recorder.rows, (std::vector<std::string> { "int a ; a", "cin >> a ; <12 a", "cout << a ;" }));
    EXPECT_EQ(s.output.lines, std::vector<std::string> { "12" });
    EXPECT_EQ(s.run.steps_done(), 3u);
}

TEST(SteppedRun, RestoredSnapshotGoesOnAsBefore)
{
    Stepped s("int a = 0 ; for ( int i = 0 ; i < 5 ; i ++ ) { a += i ; cout << a ; }");
    // Six steps end inside the loop, after its first pass: the declaration, "int i = 0", the test,
    // "a += i ;", the cout and "i ++".
    for (int k = 0; k < 6; ++k)
        s.run.step(1);
    const auto snapshot = s.run.snapshot();
    Recorder first(s.report);
    EXPECT_EQ(s.run.step(1000, &first), Pause::finished);
    const std::int32_t a = s.run.store().int_values[0];
    // The run has finished by now, so restoring must also undo the end and set the step count back
    // to 6. The second recorder then has to see the same rows as the first.
    s.run.restore(*snapshot);
    EXPECT_FALSE(s.run.finished());
    EXPECT_EQ(s.run.steps_done(), 6u);
    Recorder second(s.report);
    EXPECT_EQ(s.run.step(1000, &second), Pause::finished);
    EXPECT_EQ(second.rows, first.rows);
    EXPECT_EQ(s.run.store().int_values[0], a);
    // The sum of 0 to 4. Comparing with a number as well shows that the two runs did not merely
    // agree on a wrong result.
    EXPECT_EQ(a, 10);
}

TEST(PlainRun, SlicesGiveTheSameRunAsOneGo)
{
    // The term i - i / 2 * 2 is the remainder of i by 2, so s counts the odd numbers below 300000,
    // which makes 150000.
    const CheckReport report = check_source(
        "main ( ) { int s = 0 ; for ( int i = 0 ; i < 300000 ; i ++ ) { s = s + i - i / 2 * 2 ; } cout << s ; }", '.');
    const Program program = resolve(report);
    Lines whole, sliced;
    // The name is qualified because a test body is a member of a class derived from testing::Test,
    // whose own member Run would be found first.
    tarvik::Run one(program, whole);
    EXPECT_EQ(one.advance(INT64_MAX), Pause::finished);
    tarvik::Run many(program, sliced);
    int slices = 0;
    while (many.advance(1000) == Pause::running)
        ++slices;
    // Guards the test itself: if the whole loop fitted into a few slices, equal output would say
    // little about pausing.
    EXPECT_GT(slices, 100);
    EXPECT_EQ(sliced.lines, whole.lines);
    EXPECT_EQ(whole.lines, std::vector<std::string> { "150000" });
}

TEST(PlainRun, StopAndEndOfInputEndTheRun)
{
    const CheckReport report = check_source("main ( ) { int a ; cin >> a ; cout << a ; }", '.');
    const Program program = resolve(report);
    Lines stopped_lines, ended_lines;
    tarvik::Run stopped(program, stopped_lines);
    ASSERT_EQ(stopped.advance(1000), Pause::needs_input);
    // Stopping a run that waits for input ends it at once and prints a line about it, whereas
    // end_input further down ends it with a status of its own and prints nothing.
    stopped.stop();
    EXPECT_EQ(stopped.outcome().status, RunOutcome::Status::stopped);
    EXPECT_EQ(stopped_lines.lines, std::vector<std::string> { "Wykonywanie programu przerwane." });
    EXPECT_EQ(stopped.advance(1000), Pause::finished);
    tarvik::Run ended(program, ended_lines);
    ASSERT_EQ(ended.advance(1000), Pause::needs_input);
    ended.end_input();
    EXPECT_EQ(ended.outcome().status, RunOutcome::Status::input_ended);
    EXPECT_TRUE(ended_lines.lines.empty());
}

// How a run driven up to a step limit ended, with the lines it printed.
struct LimitedEnd {
    bool at_limit { false };
    RunOutcome::Status status { RunOutcome::Status::finished };
    std::string error;
    std::vector<std::string> lines;
    bool operator==(const LimitedEnd&) const = default;
};

// Drives one run until it finishes or has done limit steps, giving it the input one value at a
// time and ending the input when none is left. The list is taken by value because it is used up on
// the way.
LimitedEnd run_to_limit(const Program& program, std::uint64_t limit, RunMode mode, std::vector<std::string> input)
{
    Lines output;
    tarvik::Run run(program, output, mode);
    LimitedEnd end;
    for (;;) {
        // A small budget of work, so that counted runs pause between slices too.
        const Pause pause = mode == RunMode::stepped ? run.step(static_cast<std::int64_t>(limit - run.steps_done()))
                                                     : run.advance(3, limit);
        // Tested before the limit, so a run whose last step is also the last one allowed counts as
        // finished and not as stopped at the limit.
        if (pause == Pause::finished)
            break;
        if (pause == Pause::running && run.steps_done() >= limit) {
            end.at_limit = true;
            break;
        }
        // Ending the input does not leave the loop; the next call returns finished, and the status
        // is read after that.
        if (pause == Pause::needs_input && input.empty())
            run.end_input();
        else if (pause == Pause::needs_input) {
            run.provide_input(input.front());
            input.erase(input.begin());
        }
    }
    end.status = run.outcome().status;
    end.error = run.outcome().error_text;
    end.lines = output.lines;
    return end;
}

// A plain run counting its steps stops where a stepped run stops, at every
// limit: N steps are enough for a run of N steps, N - 1 are not.
TEST(CountedRun, StopsWhereASteppedRunStops)
{
    // Some cases do not end normally, so that status and error text are compared as well: one loop
    // divides its counter by 0 in the update, and another reads three times with only two values
    // to give.
    const struct {
        const char* body;
        std::vector<std::string> input;
    } cases[] = {
        { "int a = 1 ; cout << a ; a = a * 3 + 1 ; cout << a ;", {} },
        { "int s = 0 ; for ( int i = 0 ; i < 4 ; i ++ ) { s = s + i ; cout << s ; }", {} },
        { "int s = 0 , n = 0 ; for ( int i = 3 ; i >= n ; i -- ) s += i ; cout << s ;", {} },
        { "float f = 0 ; for ( f = 0.5 ; f < 3 ; f += 0.75 ) { cout << f ; }", {} },
        { "int z = 0 ; for ( int i = 1 ; i < 9 ; i /= z ) { cout << i ; }", {} },
        { "int a = 0 , b ; for ( int i = 0 ; i < 2 ; i ++ ) { b = 1 / a ; cout << b ; } cout << a ;", {} },
        { "int a , b = 0 ; cin >> a ; if ( a > 2 ) { b = a * a ; } if ( b > a * 2 + 1 ) b ++ ; cout << b ;", { "5" } },
        { "int a ; for ( int i = 0 ; i < 3 ; i ++ ) { cin >> a ; cout << a ; }", { "1", "2" } },
        // Conditions whose right side is one term, computed before the test.
        { "int c = 0 ; for ( int i = 0 ; i < 5 ; i ++ ) { if ( 9 > i * i ) c ++ ; if ( c != i / 2 * 3 ) { cout << c ; } }"
          " float f = 2 ; if ( f <= c * 0.5 ) { cout << f ; }",
          {} },
        // The same with a body that increases an int, for each kind of left side.
        { "int c = 5 , k = 2 ; float f = 1.5 ; for ( int i = 0 ; i < 6 ; i ++ ) { if ( k <= i * 1 ) c -= 2 ;"
          " if ( f > i / 2 * 0.5 ) c ++ ; if ( 3 == i * 3 ) c += 7 ; } cout << c ;",
          {} },
        // Chains whose last term of one operand is stored with it.
        { "int a = 3 , b ; float x = 1 ; b = a * 2 + 1 ; x = x * 2 - a ; b = b - a ; cout << b << x ;", {} },
        // Chains that begin with two int variables.
        { "int s = 0 , b = 7 ; for ( int i = 0 ; i < 5 ; i ++ ) { s = s + i - i / 2 * 2 ; b = b - s + 1 ; } cout << s << b ;", {} },
        // Passes that end with a store or an increase, which go on with the next pass at once.
        { "int s = 0 , c = 0 , r = 0 ; for ( int i = 0 ; i < 4 ; i ++ ) { for ( int j = 0 ; j <= i ; j ++ ) c ++ ; s = s + i ;"
          " r = i - i / 2 * 2 ; } cout << s << c << r ;",
          {} },
        { "int r = 0 , n = 7 ; float f = 0 ; for ( int d = 0 ; d <= 3 ; d ++ ) { r = n - n / d * d ; f = f + r ; } cout << f ;", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const CheckReport report = check_source("main ( ) { " + std::string(c.body) + " }", '.');
        ASSERT_TRUE(report.passed) << report.lines.back().text;
        const Program program = resolve(report);
        Lines output;
        tarvik::Run whole(program, output, RunMode::stepped);
        std::vector<std::string> input = c.input;
        // This first run goes to the end without a limit, only to learn how many steps the program
        // has.
        while (whole.step(INT64_MAX) == Pause::needs_input) {
            if (input.empty())
                whole.end_input();
            else {
                whole.provide_input(input.front());
                input.erase(input.begin());
            }
        }
        const std::uint64_t steps = whole.steps_done();
        ASSERT_GT(steps, 2u);
        // Runs from no step at all to one more than needed. The first case has 4 steps, so limits
        // 0 to 3 must stop it and limits 4 and 5 must let it finish.
        for (std::uint64_t limit = 0; limit <= steps + 1; ++limit) {
            SCOPED_TRACE(limit);
            const LimitedEnd stepped = run_to_limit(program, limit, RunMode::stepped, c.input);
            // The two ends are compared field by field, the lines printed so far included, so a
            // plain run that does one step too many shows here as soon as that step prints.
            EXPECT_EQ(run_to_limit(program, limit, RunMode::plain, c.input), stepped);
            EXPECT_EQ(stepped.at_limit, limit < steps);
        }
    }
}

// The code of bodies nested far deeper than any stack would take in
// recursion, built by hand: ifs inside ifs, then a loop, around one cout.
TEST(Run, NestingCostsTheLoweringNoRecursion)
{
    constexpr std::uint32_t depth = 200000;
    Program program;
    // A pair of first node and number of nodes: main holds node 0 alone. The bodies below are
    // written in the same way.
    program.main = { 0, 1 };
    // Node k is an if that uses entry k of ifs, and its body, entry k of bodies, holds just node k
    // + 1. The three lists must grow together, since they refer to each other by position.
    for (std::uint32_t k = 0; k < depth; ++k) {
        program.nodes.push_back({ Node::if_statement, k, {} });
        IfStatement s;
        s.form = IfStatement::constant;
        s.constant_outcome = true;
        s.body = { Body::block, k };
        program.ifs.push_back(s);
        program.bodies.push_back({ k + 1, 1 });
    }
    // This is node number depth, the one that the body of the innermost if names. The loop's own
    // body is entry depth of bodies and holds the next node, the cout.
    program.nodes.push_back({ Node::for_statement, 0, {} });
    ForStatement loop;
    loop.init_kind = ForStatement::declare_int;
    loop.init_var = loop.left = loop.update_var = { type_int, 0 };
    loop.comparison = Comparison::less;
    // The bound is set in both its forms, and they have to agree. Counting from 0 while less than
    // 2 makes two passes, hence two lines "x".
    loop.bound_number = 2;
    loop.int_bound = 2;
    loop.body = { Body::block, depth };
    program.fors.push_back(loop);
    program.bodies.push_back({ depth + 1, 1 });
    program.nodes.push_back({ Node::cout, 0, {} });
    program.couts.push_back({ { { true, "x", {} } } });
    for (const RunMode mode : { RunMode::plain, RunMode::stepped }) {
        Lines output;
        tarvik::Run run(program, output, mode);
        EXPECT_EQ(mode == RunMode::plain ? run.advance(INT64_MAX) : run.step(INT64_MAX), Pause::finished);
        EXPECT_EQ(output.lines, (std::vector<std::string> { "x", "x" }));
    }
}

// A division that cannot be made leaves its term as it was, and the chain
// goes on to its store.
TEST(Run, FailedDivisionKeepsTheTerm)
{
    // With a = 7 and y = 0, "a / y + 1" keeps 7 and stores 8, and "a - a / y * a" gives 7 - 7 * 7
    // = -42. Dividing low by -1 fails too, as 2147483648 does not fit an int, so the term stays
    // INT32_MIN; doubled, it wraps to 0.
    const struct {
        const char* assignment;
        std::int32_t stored;
    } cases[] = {
        { "x = a / y + 1 ;", 8 },  { "x = 5 / y * 2 ;", 10 }, { "x = 1 + a * 2 / y ;", 15 },
        { "x = a / 0 - 1 ;", 6 },  { "x = low / m ;", INT32_MIN }, { "x = low / -1 + 1 ;", INT32_MIN + 1 },
        { "x = a - a / y * a ;", -42 }, { "x = a / y * a ;", 49 }, { "x = low / m * 2 ;", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assignment);
        const CheckReport report
            = check_source("main ( ) { int x , a = 7 , y = 0 , m = -1 , low = -2147483648 ; " + std::string(c.assignment) + " }", '.');
        ASSERT_TRUE(report.passed) << report.lines.back().text;
        const Program program = resolve(report);
        for (const RunMode mode : { RunMode::plain, RunMode::stepped }) {
            Lines output;
            tarvik::Run run(program, output, mode);
            EXPECT_EQ(mode == RunMode::plain ? run.advance(INT64_MAX) : run.step(INT64_MAX), Pause::finished);
            EXPECT_TRUE(run.outcome().error_reported);
            // x is declared first and so has index 0. The error is reported and the value is
            // stored all the same.
            EXPECT_EQ(run.store().int_values[0], c.stored);
        }
    }
}

// Joins the tokens of a span with single spaces, its last token included, which matches the source
// as the cases write it. A run without an error has no span and gives "none".
std::string span_text(const CheckReport& report, std::optional<TokenSpan> span)
{
    if (!span)
        return "none";
    std::string text;
    for (int k = span->first; k <= span->last; ++k)
        text += (k > span->first ? " " : "") + std::string(report.tokens.text(k));
    return text;
}

TEST(Run, TellsWhereTheFirstErrorHappened)
{
    // The statement expected is the first to fail, even when another error stands behind it, as in
    // the cin case. An error in a loop's update names only the update, without a semicolon.
    const struct {
        const char* body;
        const char* input;
        const char* statement;
    } cases[] = {
        { "int a = 0 , b ; b = 1 ; b = 5 / a ;", "", "b = 5 / a ;" },
        { "int a ; cin >> a ; a = 1 / 0 ;", "x", "cin >> a ;" },
        { "int a = 0 , b = 1 ; b /= a ;", "", "b /= a ;" },
        { "int a = 0 ; float f ; for ( int i = 0 ; i < 3 ; i /= a ) { }", "", "i /= a" },
        { "for ( int i = 0 ; i < 3 ; i ++ ) { int q ; if ( i > 1 ) { q = 1 / 0 ; } }", "", "q = 1 / 0 ;" },
        { "if ( false ) { int k ; } for ( int i = 0 ; i < 3 ; i += k ) { }", "", "i += k" },
        { "int a = 1 ; cout << a ;", "", "none" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const CheckReport report = check_source("main ( ) { " + std::string(c.body) + " }", '.');
        ASSERT_TRUE(report.passed) << report.lines.back().text;
        const Program program = resolve(report);
        for (const RunMode mode : { RunMode::plain, RunMode::stepped }) {
            Lines output;
            tarvik::Run run(program, output, mode);
            Pause pause = mode == RunMode::plain ? run.advance(INT64_MAX) : run.step(INT64_MAX);
            // One answer is enough, because no case reads more than once; the cases without a cin
            // leave their empty input unused.
            if (pause == Pause::needs_input) {
                run.provide_input(c.input);
                pause = mode == RunMode::plain ? run.advance(INT64_MAX) : run.step(INT64_MAX);
            }
            EXPECT_EQ(pause, Pause::finished);
            EXPECT_EQ(span_text(report, run.error_span()), c.statement);
        }
    }
}

} // namespace
} // namespace tarvik
