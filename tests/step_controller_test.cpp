#include "trace/step_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using State = StepController::State;

// The console and the steps as a window would keep them.
class Console final : public StepHost {
public:
    void append_line(std::string_view text) override { lines.emplace_back(text); }
    void step_done(const StepDone& done) override { steps.push_back(done.event.number); }
    void input_replayed(std::string_view line) override { replayed.emplace_back(line); }
    void went_back(std::uint64_t steps_done, std::size_t kept) override
    {
        lines.resize(kept);
        backs.push_back(steps_done);
    }

    std::vector<std::string> lines;
    std::vector<std::uint64_t> steps;
    std::vector<std::uint64_t> backs; // the steps done after each step back
    std::vector<std::string> replayed;
};

// Lines are 0-based: line 0 is "main ( ) {".
const std::vector<std::string> loop_with_input {
    "int n , s = 0 ;",
    "cin >> n ;",
    "for ( int i = 0 ; i < n ; i ++ ) {",
    "if ( i > 1 ) { cout << i ; }",
    "int k ;",
    "cin >> k ;",
    "s += k ;",
    "}",
    "cout << \"s=\" << s ;",
};
const std::vector<std::string> loop_input { "4", "1", "2", "3", "4" };
constexpr std::uint64_t loop_steps = 31;

struct Session {
    CheckReport report;
    Program program;
    Console console;
    StepController controller;
    std::deque<std::string> input;

    explicit Session(const std::vector<std::string>& body, std::vector<std::string> typed = {}, HistoryLimits limits = {})
        : report(check_source(source(body), '.')), program(resolve(report)), controller(report, program, console, limits),
          input(typed.begin(), typed.end())
    {
        EXPECT_TRUE(report.passed) << report.lines.back().text;
    }

    static std::string source(const std::vector<std::string>& body)
    {
        std::string text = "main ( ) {\n";
        for (const std::string& line : body)
            text += line + "\n";
        return text + "}\n";
    }

    // Carries the motion out in slices, typing the input when a cin waits.
    State finish_motion(std::int64_t slice = StepController::unlimited)
    {
        for (;;) {
            const State state = controller.advance(slice);
            if (state == State::moving)
                continue;
            if (state != State::needs_input || input.empty())
                return state;
            controller.provide_input(input.front());
            input.pop_front();
        }
    }

    // What a step back must bring back: the values, those the last step set,
    // the console and the next step.
    std::string picture() const
    {
        std::string text = std::to_string(controller.steps_done()) + " @";
        const StepSite* site = controller.next_site();
        text += site ? std::to_string(site->span.first) : "end";
        for (const Symbol symbol : report.symbols.in_order()) {
            const VariableStore& store = controller.store();
            const auto slot = static_cast<std::size_t>(symbol.slot);
            text += " " + report.symbols.name(symbol) + "=";
            if (store.type_now(symbol) == type_none)
                text += "-";
            else if (symbol.type == type_int)
                text += std::to_string(store.int_values[slot]);
            else if (symbol.type == type_float)
                text += std::to_string(store.float_values[slot]);
            else
                text += store.bool_values[slot] ? "true" : "false";
        }
        text += " set:";
        for (const Symbol symbol : controller.last_written())
            text += " " + report.symbols.name(symbol);
        for (const std::string& line : console.lines)
            text += " |" + line;
        return text;
    }
};

TEST(StepController, StepsOneAtATime)
{
    Session s({ "int a = 1 ;", "a = 2 ; cout << a ;" });
    EXPECT_EQ(s.controller.state(), State::paused);
    ASSERT_NE(s.controller.next_site(), nullptr);
    EXPECT_EQ(s.report.tokens.text(s.controller.next_site()->span.first), "int");
    for (const std::uint64_t done : { 1u, 2u }) {
        s.controller.step();
        EXPECT_EQ(s.controller.advance(), State::paused);
        EXPECT_EQ(s.controller.steps_done(), done);
    }
    EXPECT_EQ(s.controller.store().int_values[0], 2);
    EXPECT_TRUE(s.console.lines.empty());
    s.controller.step();
    EXPECT_EQ(s.controller.advance(), State::finished);
    EXPECT_EQ(s.console.lines, std::vector<std::string> { "2" });
    EXPECT_EQ(s.console.steps, (std::vector<std::uint64_t> { 1, 2, 3 }));
    s.controller.step();
    EXPECT_EQ(s.controller.advance(), State::finished);
    EXPECT_EQ(s.controller.steps_done(), 3u);
}

// Steps to the end, then back to the start, then forward again: every step
// back shows what that step showed going forward, and going forward again
// reads the input typed the first time without asking.
TEST(StepController, StepBackRestoresEveryStepBefore)
{
    for (const std::uint64_t interval : { 1u, 4u, 1024u }) {
        SCOPED_TRACE(interval);
        Session s(loop_with_input, loop_input, { 1'000'000, interval });
        std::vector<std::string> forward { s.picture() };
        while (s.controller.state() != State::finished) {
            s.controller.step();
            s.finish_motion();
            forward.push_back(s.picture());
        }
        ASSERT_EQ(s.controller.steps_done(), loop_steps);
        EXPECT_EQ(s.console.lines, (std::vector<std::string> { "2", "3", "s=10" }));
        for (std::uint64_t k = loop_steps; k-- > 0;) {
            ASSERT_TRUE(s.controller.step_back());
            EXPECT_EQ(s.controller.state(), State::paused);
            EXPECT_EQ(s.picture(), forward[k]);
        }
        EXPECT_FALSE(s.controller.can_step_back());
        EXPECT_FALSE(s.controller.step_back());
        EXPECT_EQ(s.controller.earliest_step(), 0u);
        for (std::uint64_t k = 1; k <= loop_steps; ++k) {
            s.controller.step();
            EXPECT_NE(s.controller.advance(), State::needs_input);
            EXPECT_EQ(s.picture(), forward[k]);
        }
        EXPECT_EQ(s.console.replayed, loop_input);
        EXPECT_EQ(s.controller.outcome().status, RunOutcome::Status::finished);
    }
}

// What a run stepped one step at a time shows after each step, to its end.
std::vector<std::string> pictures_step_by_step(const std::vector<std::string>& body, const std::vector<std::string>& typed)
{
    Session s(body, typed);
    std::vector<std::string> pictures { s.picture() };
    while (s.controller.state() != State::finished) {
        s.controller.step();
        s.finish_motion();
        pictures.push_back(s.picture());
    }
    return pictures;
}

struct JumpCase {
    const char* name;
    std::vector<std::uint64_t> targets; // go_to_step to each in turn
    std::vector<int> breakpoints {};
};

void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }

class Jumps : public testing::TestWithParam<JumpCase> { };

// Each jump lands where stepping one at a time lands, with its values, the
// console and the next step; a cin asks only for a line never typed (the
// input runs out otherwise and the motion stops short), and a jump back is
// one step back for the host, with no step told on the way.
TEST_P(Jumps, LandWhereSteppingLands)
{
    const JumpCase& c = GetParam();
    static const std::vector<std::string> stepped = pictures_step_by_step(loop_with_input, loop_input);
    ASSERT_EQ(stepped.size(), loop_steps + 1);
    for (const std::uint64_t interval : { 1u, 4u, 1024u }) {
        SCOPED_TRACE(interval);
        Session s(loop_with_input, loop_input, { 1'000'000, interval });
        for (const int line : c.breakpoints)
            s.controller.toggle_breakpoint(line);
        for (const std::uint64_t target : c.targets) {
            SCOPED_TRACE(target);
            const std::uint64_t before = s.controller.steps_done();
            const std::size_t told = s.console.steps.size();
            s.console.backs.clear();
            s.controller.go_to_step(target);
            EXPECT_EQ(s.finish_motion(1 + target % 3), target >= loop_steps ? State::finished : State::paused);
            const std::uint64_t landed = std::min(target, loop_steps);
            EXPECT_EQ(s.picture(), stepped[landed]);
            if (landed < before) {
                EXPECT_EQ(s.console.backs, std::vector<std::uint64_t> { landed });
                EXPECT_EQ(s.console.steps.size(), told);
            } else {
                EXPECT_TRUE(s.console.backs.empty());
                EXPECT_EQ(s.console.steps.size(), told + (landed - before));
            }
        }
        EXPECT_GE(s.controller.newest_step(), s.controller.steps_done());
    }
}

// Lines: 1 cin >> n (step 2), 6 cin >> k (steps 7, 13, 20, 27), 4 cout << i (steps 17, 24).
const JumpCase jump_cases[] = {
    { "back_from_the_end", { 31, 12 } },
    { "back_to_the_start", { 31, 0 } },
    { "back_then_forward_within_the_history", { 31, 3, 20, 8 } },
    { "past_the_newest_runs_on", { 10, 4, 25 } },
    { "over_each_cin_and_back", { 2, 1, 7, 6, 13, 12, 28, 1, 31 } },
    { "to_the_step_done_stays", { 0, 7, 7 } },
    { "past_the_end_finishes", { 9, 40 } },
    { "breakpoints_do_not_stop_it", { 25, 5, 30 }, { 4, 7 } },
};
INSTANTIATE_TEST_SUITE_P(Loop, Jumps, testing::ValuesIn(jump_cases), [](const auto& info) { return std::string(info.param.name); });

// Forward within the history replays the lines typed; a line typed anew for
// a cin stepped back over ends the history there.
TEST(StepController, NewestStepFollowsTheLinesTyped)
{
    Session s(loop_with_input, loop_input);
    s.controller.go_to_step(20);
    ASSERT_EQ(s.finish_motion(), State::paused);
    EXPECT_EQ(s.controller.newest_step(), 20u);
    s.controller.go_to_step(6); // before the first cin >> k
    EXPECT_EQ(s.controller.newest_step(), 20u);
    s.controller.go_to_step(19);
    EXPECT_EQ(s.finish_motion(), State::paused);
    EXPECT_EQ(s.console.replayed, (std::vector<std::string> { "1", "2" }));
    s.controller.go_to_step(6);
    ASSERT_TRUE(s.controller.has_recorded_input());
    s.controller.forget_recorded_input();
    EXPECT_EQ(s.controller.newest_step(), 6u);
    s.input = { "100", "200", "300", "400" };
    s.controller.go_to_step(31);
    ASSERT_EQ(s.finish_motion(), State::finished);
    EXPECT_EQ(s.console.lines.back(), "s=1000");
    EXPECT_EQ(s.controller.newest_step(), 31u);
}

// Further back than the history reaches, a jump lands at its earliest step,
// as a run stepped that far shows it; forward again it ends as before.
TEST(StepController, JumpBeyondTheHistoryLandsAtItsEarliestStep)
{
    const std::vector<std::string> body { "int s = 0 ;", "for ( int i = 0 ; i < 1000 ; i ++ ) s += i ;", "cout << s ;" };
    Session s(body, {}, { 100, 16 });
    s.controller.go_to_step(3004);
    ASSERT_EQ(s.finish_motion(), State::finished);
    const std::string end = s.picture();
    const std::uint64_t earliest = s.controller.earliest_step();
    ASSERT_GT(earliest, 0u);
    s.controller.go_to_step(0);
    EXPECT_EQ(s.controller.state(), State::paused);
    EXPECT_EQ(s.controller.steps_done(), earliest);
    EXPECT_FALSE(s.controller.can_step_back());
    Session fresh(body);
    fresh.controller.go_to_step(earliest);
    EXPECT_EQ(fresh.finish_motion(), State::paused);
    EXPECT_EQ(s.picture(), fresh.picture());
    s.controller.go_to_step(earliest + 50);
    fresh.controller.go_to_step(earliest + 50);
    EXPECT_EQ(s.finish_motion(), State::paused);
    EXPECT_EQ(fresh.finish_motion(), State::paused);
    EXPECT_EQ(s.picture(), fresh.picture());
    s.controller.go_to_step(5000);
    EXPECT_EQ(s.finish_motion(), State::finished);
    EXPECT_EQ(s.picture(), end);
}

TEST(StepController, StepBackWhileACinWaitsUndoesTheStepBeforeIt)
{
    Session s({ "int a = 1 ;", "a = 2 ;", "cin >> a ;" });
    s.controller.run_to_line(3);
    EXPECT_EQ(s.controller.advance(), State::paused);
    s.controller.step();
    EXPECT_EQ(s.controller.advance(), State::needs_input);
    EXPECT_EQ(s.controller.steps_done(), 2u);
    ASSERT_TRUE(s.controller.step_back());
    EXPECT_EQ(s.controller.state(), State::paused);
    EXPECT_EQ(s.controller.steps_done(), 1u);
    EXPECT_EQ(s.controller.store().int_values[0], 1);
    EXPECT_EQ(s.report.tokens.line(s.controller.next_site()->span.first), 2);
    // Nothing was typed: the cin asks again.
    s.controller.run_to_breakpoint();
    EXPECT_EQ(s.controller.advance(), State::needs_input);
    s.controller.provide_input("5");
    EXPECT_EQ(s.controller.advance(), State::finished);
    EXPECT_EQ(s.controller.store().int_values[0], 5);
}

// Back before cins that read lines: forgetting them makes the first ask again
// and the later ones too, while the lines before stay.
TEST(StepController, ForgettingRecordedInputAsksFromThatCinOn)
{
    Session s(loop_with_input, loop_input);
    s.controller.run_to_breakpoint();
    ASSERT_EQ(s.finish_motion(), State::finished);
    const std::string end = s.picture();
    EXPECT_FALSE(s.controller.has_recorded_input());
    // Back to the second cin of the loop (the third line read).
    while (s.controller.steps_done() > 0 && !(s.controller.has_recorded_input() && s.controller.store().int_values[2] == 1))
        ASSERT_TRUE(s.controller.step_back());
    ASSERT_TRUE(s.controller.has_recorded_input());
    // Replayed, it ends as before.
    s.controller.run_to_breakpoint();
    ASSERT_EQ(s.finish_motion(), State::finished);
    EXPECT_EQ(s.picture(), end);
    while (!(s.controller.has_recorded_input() && s.controller.store().int_values[2] == 1))
        ASSERT_TRUE(s.controller.step_back());
    s.controller.forget_recorded_input();
    EXPECT_FALSE(s.controller.has_recorded_input());
    s.input = { "10", "20", "30" };
    s.controller.run_to_breakpoint();
    ASSERT_EQ(s.finish_motion(), State::finished);
    EXPECT_TRUE(s.input.empty()) << "each cin from there on asked";
    EXPECT_EQ(s.console.lines.back(), "s=61"); // 1 + 10 + 20 + 30
}

struct MotionCase {
    const char* name;
    std::vector<int> breakpoints;
    int line; // run to this line; -1: to the next breakpoint
    std::vector<std::uint64_t> pauses; // steps done at each pause, until the end
};

void PrintTo(const MotionCase& c, std::ostream* out) { *out << c.name; }

class Motions : public testing::TestWithParam<MotionCase> { };

// Each motion is repeated until the run ends, in slices of several sizes: a
// slice that ends just before a breakpoint must not pass it.
TEST_P(Motions, PauseWhereTheyAim)
{
    const MotionCase& c = GetParam();
    for (const std::int64_t slice : { StepController::unlimited, std::int64_t { 1 }, std::int64_t { 2 }, std::int64_t { 3 } }) {
        SCOPED_TRACE(slice);
        Session s(loop_with_input, loop_input);
        for (const int line : c.breakpoints)
            s.controller.toggle_breakpoint(line);
        std::vector<std::uint64_t> pauses;
        for (;;) {
            if (c.line >= 0)
                s.controller.run_to_line(c.line);
            else
                s.controller.run_to_breakpoint();
            if (s.finish_motion(slice) == State::finished)
                break;
            pauses.push_back(s.controller.steps_done());
        }
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_EQ(s.controller.steps_done(), loop_steps);
        EXPECT_EQ(s.console.lines.back(), "s=10");
    }
}

const MotionCase motion_cases[] = {
    { "no_breakpoint_runs_to_the_end", {}, -1, {} },
    { "breakpoint_on_one_statement", { 7 }, -1, { 7, 13, 20, 27 } },
    { "breakpoint_on_a_line_of_two_steps", { 4 }, -1, { 4, 10, 16, 17, 23, 24 } },
    { "two_breakpoints", { 7, 4 }, -1, { 4, 7, 10, 13, 16, 17, 20, 23, 24, 27 } },
    { "breakpoint_on_the_for_header", { 3 }, -1, { 2, 3, 8, 9, 14, 15, 21, 22, 28, 29 } },
    { "breakpoint_on_a_brace_never_pauses", { 8 }, -1, {} },
    { "run_to_a_line", {}, 9, { 30 } },
    { "run_to_a_line_in_a_loop", {}, 6, { 6, 12, 19, 26 } },
    { "run_to_a_line_stops_at_a_breakpoint_first", { 7 }, 9, { 7, 13, 20, 27, 30 } },
    { "run_to_the_first_line_pauses_before_it", {}, 1, { 0 } },
};
INSTANTIATE_TEST_SUITE_P(Loop, Motions, testing::ValuesIn(motion_cases), [](const auto& info) { return std::string(info.param.name); });

TEST(StepController, ASliceEndsAMotionForNow)
{
    Session s(loop_with_input, loop_input);
    s.controller.run_to_line(9);
    EXPECT_EQ(s.controller.advance(1), State::moving);
    EXPECT_EQ(s.controller.advance(1), State::needs_input);
    EXPECT_EQ(s.controller.steps_done(), 1u);
    s.controller.provide_input("4");
    EXPECT_EQ(s.controller.advance(3), State::moving);
    EXPECT_EQ(s.controller.steps_done(), 4u);
    // A step back ends the motion.
    ASSERT_TRUE(s.controller.step_back());
    EXPECT_EQ(s.controller.advance(), State::paused);
    EXPECT_EQ(s.controller.steps_done(), 3u);
}

TEST(StepController, ToggledBreakpointsAreKeptByLine)
{
    Session s({ "int a ;" });
    s.controller.toggle_breakpoint(3);
    s.controller.toggle_breakpoint(1);
    s.controller.set_breakpoint(5, true);
    s.controller.toggle_breakpoint(3);
    s.controller.set_breakpoint(7, false);
    EXPECT_EQ(s.controller.breakpoints(), (std::set<int> { 1, 5 }));
}

TEST(StepController, HistoryKeepsTheLastStepsAndDropsOlderOnes)
{
    const std::vector<std::string> body { "int s = 0 ;", "for ( int i = 0 ; i < 1000 ; i ++ ) s += i ;", "cout << s ;" };
    constexpr std::uint64_t total = 3004, kept = 100, interval = 16;
    Session s(body, {}, { kept, interval });
    s.controller.run_to_breakpoint();
    ASSERT_EQ(s.finish_motion(), State::finished);
    ASSERT_EQ(s.controller.steps_done(), total);
    // Older snapshots are dropped as new ones are taken.
    EXPECT_GE(s.controller.earliest_step(), total - kept - 2 * interval);
    EXPECT_LE(s.controller.earliest_step(), total - kept);
    std::uint64_t back = 0;
    while (s.controller.step_back())
        ++back;
    EXPECT_EQ(back, total - s.controller.earliest_step());
    // The state there is the one a run stepped as far shows.
    Session fresh(body);
    for (std::uint64_t k = 0; k < s.controller.steps_done(); ++k) {
        fresh.controller.step();
        fresh.controller.advance();
    }
    EXPECT_EQ(s.picture(), fresh.picture());
}

// The snapshot exactly as old as the limit is dropped at once: the history
// then reaches back the limit and no further.
TEST(StepController, HistoryExactlyAtItsLimit)
{
    constexpr std::uint64_t kept = 32, interval = 16;
    Session s({ "int s = 0 ;", "for ( int i = 0 ; i < 1000 ; i ++ ) s += i ;" }, {}, { kept, interval });
    const auto step_to = [&](std::uint64_t steps) {
        while (s.controller.steps_done() < steps) {
            s.controller.step();
            s.controller.advance();
        }
    };
    step_to(kept + interval - 1);
    EXPECT_EQ(s.controller.earliest_step(), 0u);
    step_to(kept + interval);
    EXPECT_EQ(s.controller.earliest_step(), interval);
    std::uint64_t back = 0;
    while (s.controller.step_back())
        ++back;
    EXPECT_EQ(back, kept);
}

TEST(StepController, StopAndEndOfInputEndTheRun)
{
    const std::vector<std::string> body { "int a ;", "cin >> a ;" };
    Session stopped(body);
    stopped.controller.run_to_breakpoint();
    ASSERT_EQ(stopped.controller.advance(), State::needs_input);
    stopped.controller.stop();
    EXPECT_EQ(stopped.controller.state(), State::finished);
    EXPECT_EQ(stopped.controller.outcome().status, RunOutcome::Status::stopped);
    EXPECT_EQ(stopped.console.lines, std::vector<std::string> { "Wykonywanie programu przerwane." });
    stopped.controller.step();
    EXPECT_EQ(stopped.controller.advance(), State::finished);

    Session ended(body);
    ended.controller.run_to_breakpoint();
    ASSERT_EQ(ended.controller.advance(), State::needs_input);
    ended.controller.end_input();
    EXPECT_EQ(ended.controller.state(), State::finished);
    EXPECT_EQ(ended.controller.outcome().status, RunOutcome::Status::input_ended);
    EXPECT_TRUE(ended.console.lines.empty());
}

} // namespace
} // namespace tarvik
