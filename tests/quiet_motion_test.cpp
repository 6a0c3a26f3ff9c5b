// A host that needs only a motion's newest steps told (the page's trace table
// keeps only its newest rows) gets the same table, console and variables as
// one told of every step: the motion runs quietly and tells its newest steps
// where it pauses, ends, or another command comes.
#include "trace/step_controller.h"
#include "trace/trace_rows.h"
#include "trace/trace_table.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using State = StepController::State;

constexpr std::size_t rows_kept = 7;
constexpr HistoryLimits history { 40, 4 };

// The trace table and the console as the page keeps them: the newest rows.
class TableHost final : public StepHost {
public:
    TableHost(const CheckReport& report, std::uint64_t told)
        : table(report, TraceTable::Columns::with_calculation), rows({ rows_kept, 1u << 20 }), told_(told)
    {
    }

    void append_line(std::string_view text) override { console.emplace_back(text); }
    void step_done(const StepDone& done) override
    {
        ++told;
        rows.skip_to(done.event.number);
        table.fill_row(done.event, done.store, done.lines, row_, done.calculation);
        rows.append(row_);
    }
    void input_replayed(std::string_view line) override { console.push_back("<" + std::string(line) + ">"); }
    void went_back(std::uint64_t steps, std::size_t lines) override
    {
        rows.cut_back(steps);
        console.resize(lines);
    }
    std::uint64_t steps_to_tell() const override { return told_; }

    TraceTable table;
    TraceRows rows;
    std::vector<std::string> console;
    std::uint64_t told { 0 }; // steps told

private:
    std::vector<std::string> row_;
    std::uint64_t told_;
};

// One run, stepped by a host; `told`: how many of a motion's newest steps it needs told.
struct SteppedRun {
    SteppedRun(const CheckReport& report, const Program& program, std::uint64_t told, std::vector<std::string> typed)
        : host(report, told), controller(report, program, host, history), input(typed.begin(), typed.end())
    {
    }

    // Carries the motion out in slices of `slice` steps, `slices` of them at
    // most (0: to its pause), typing the input when a cin waits.
    void carry_out(std::int64_t slice, int slices = 0)
    {
        for (int k = 0; slices == 0 || k < slices; ++k) {
            const State state = controller.advance(slice);
            if (state == State::needs_input && !input.empty()) {
                controller.provide_input(input.front());
                input.pop_front();
            } else if (state != State::moving) {
                return;
            }
        }
    }

    // What the host shows: the state, the variables, the next step, the
    // console and the trace table with its calculations.
    std::string view(const CheckReport& report) const
    {
        std::string text = std::to_string(static_cast<int>(controller.state())) + " steps " + std::to_string(controller.steps_done())
                           + " next " + (controller.next_site() ? std::to_string(controller.next_site()->span.first) : "none")
                           + " calculation " + controller.calculation() + "\n";
        for (const Symbol symbol : report.symbols.in_order())
            text += report.symbols.name(symbol) + "="
                    + (controller.store().type_now(symbol) == type_none ? "-" : format_value(symbol, controller.store(), '.')) + " ";
        text += "set:";
        for (const Symbol symbol : controller.last_written())
            text += " " + report.symbols.name(symbol);
        text += "\n";
        for (const std::string& line : host.console)
            text += "|" + line + "\n";
        text += "dropped " + std::to_string(host.rows.dropped()) + "\n";
        return text + trace_csv(host.table.header(), host.rows);
    }

    TableHost host;
    StepController controller;
    std::deque<std::string> input;
};

enum class Command : std::uint8_t {
    to_line,       // to `line`, to its pause
    to_line_part,  // to `line`, for `slices` slices only
    to_breakpoint, // to the next breakpoint (or the end), to its pause
    to_step,       // to step `line`, to its pause
    to_step_here,  // to the step done: the motion under way ends
    step,
    back,
    stop,
};

struct Action {
    Command command;
    int line { -1 };
    int slices { 0 };
};

struct QuietCase {
    const char* name;
    std::vector<std::string> body; // of main; line 1 is the first
    std::vector<std::string> typed;
    std::vector<int> breakpoints;
    std::vector<Action> actions;
    std::int64_t slice { 5 };
};

// Lines are 0-based: line 0 is "main ( ) {".
const std::vector<std::string> printing_loop {
    "int s = 0 , i ;",
    "for ( i = 0 ; i < 30 ; i ++ ) {",
    "s += i ;",
    "if ( i < 3 ) { cout << s ; }",
    "if ( i > 25 ) {",
    "cout << i ;",
    "}",
    "}",
    "cout << \"s=\" << s ;",
};
// A cin every four steps: the newest steps told hold some.
const std::vector<std::string> quick_reading_loop {
    "int n , s = 0 ;",
    "cin >> n ;",
    "for ( int i = 0 ; i < n ; i ++ ) {",
    "int k ;",
    "cin >> k ;",
    "s = s * 2 + k ;",
    "}",
    "cout << s ;",
};
// The same with more steps between two cins than the steps told.
const std::vector<std::string> reading_loop = [] {
    std::vector<std::string> body = quick_reading_loop;
    body.insert(body.begin() + 6, "for ( int j = 0 ; j < 6 ; j ++ ) { s = s - j ; }");
    return body;
}();
const std::vector<std::string> failing_loop {
    "int i , d = 0 ;",
    "float f = 1.5 ;",
    "for ( i = 12 ; i > -5 ; i -- ) {",
    "f = f * 1.25 - i ;",
    "d = 100 / i ;",
    "}",
    "cout << d ;",
};

const QuietCase quiet_cases[] = {
    { "ToALineAfterALoopThatPrints", printing_loop, {}, {}, { { Command::to_line, 9 } } },
    { "ToALineInTheLoopAgainAndAgain", printing_loop, {}, {},
      { { Command::to_line, 5 }, { Command::to_line, 5 }, { Command::to_line, 5 }, { Command::step }, { Command::to_line, 9 } } },
    { "InOneSlice", printing_loop, {}, {}, { { Command::to_line, 9 } }, StepController::unlimited },
    { "ToALineNeverReached", printing_loop, {}, {}, { { Command::to_line, 8 } } },
    { "StoppedOnTheWay", printing_loop, {}, {}, { { Command::to_line_part, 9, 9 }, { Command::stop } } },
    { "SteppedBackOnTheWay", printing_loop, {}, {},
      { { Command::to_line_part, 9, 9 }, { Command::back }, { Command::back }, { Command::to_line, 9 } } },
    { "AStepOnTheWay", printing_loop, {}, {}, { { Command::to_line_part, 9, 9 }, { Command::step }, { Command::step } } },
    { "ToBreakpointsInTheLoop", printing_loop, {}, { 6 },
      { { Command::to_breakpoint }, { Command::to_breakpoint }, { Command::back }, { Command::to_breakpoint } } },
    { "CinsThatWaitOnTheWay", reading_loop, { "9", "1", "0", "1", "1", "0", "0", "1", "1", "0" }, {}, { { Command::to_line, 9 } } },
    // Back over cins that read: going forward again gives them their lines.
    { "CinsThatReadAgain", quick_reading_loop, { "9", "1", "0", "1", "1", "0", "0", "1", "1", "0" }, {},
      { { Command::to_line, 8 }, { Command::back }, { Command::back }, { Command::back }, { Command::back },
        { Command::back }, { Command::back }, { Command::back }, { Command::back }, { Command::back },
        { Command::back }, { Command::back }, { Command::back }, { Command::back }, { Command::to_breakpoint } } },
    { "ARunTimeErrorOnTheWay", failing_loop, {}, {}, { { Command::to_line, 7 } } },
    { "ToStepsAheadAndBack", printing_loop, {}, {},
      { { Command::to_step, 150 }, { Command::to_step, 120 }, { Command::to_step, 155 }, { Command::to_line_part, 9, 3 },
        { Command::to_step, 100 }, { Command::to_line_part, 9, 4 }, { Command::to_step_here } } },
    { "FromFarIntoTheRun", printing_loop, {}, {}, { { Command::to_line_part, 9, 12 }, { Command::to_line, 9 } } },
};

class QuietMotions : public testing::TestWithParam<QuietCase> { };

std::string source(const std::vector<std::string>& body)
{
    std::string text = "main ( ) {\n";
    for (const std::string& line : body)
        text += line + "\n";
    return text + "}\n";
}

void act(SteppedRun& run, const Action& action, std::int64_t slice)
{
    switch (action.command) {
    case Command::to_line: run.controller.run_to_line(action.line); break;
    case Command::to_line_part: run.controller.run_to_line(action.line); break;
    case Command::to_breakpoint: run.controller.run_to_breakpoint(); break;
    case Command::to_step: run.controller.go_to_step(static_cast<std::uint64_t>(action.line)); break;
    case Command::to_step_here: run.controller.go_to_step(run.controller.steps_done()); return;
    case Command::step: run.controller.step(); break;
    case Command::back: run.controller.step_back(); return;
    case Command::stop: run.controller.stop(); return;
    }
    run.carry_out(slice, action.command == Command::to_line_part ? action.slices : 0);
}

TEST_P(QuietMotions, ShowWhatEveryStepToldShows)
{
    const QuietCase& c = GetParam();
    const CheckReport report = check_source(source(c.body), '.');
    ASSERT_TRUE(report.passed) << report.lines.back().text;
    const Program program = resolve(report);
    SteppedRun every(report, program, StepHost::all_steps, c.typed);
    SteppedRun newest(report, program, rows_kept, c.typed);
    for (SteppedRun* run : { &every, &newest })
        for (const int line : c.breakpoints)
            run->controller.set_breakpoint(line, true);
    for (std::size_t k = 0; k < c.actions.size(); ++k) {
        SCOPED_TRACE("after action " + std::to_string(k));
        act(every, c.actions[k], c.slice);
        act(newest, c.actions[k], c.slice);
        // A motion under way tells its steps when it pauses.
        if (every.controller.state() != State::moving)
            ASSERT_EQ(newest.view(report), every.view(report));
        ASSERT_EQ(newest.controller.state(), every.controller.state());
    }
    // The page's table kept its rows only: the run went quietly past most steps.
    EXPECT_LT(newest.host.told, every.host.told);
}

INSTANTIATE_TEST_SUITE_P(Motions, QuietMotions, testing::ValuesIn(quiet_cases),
                         [](const testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik
