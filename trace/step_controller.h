#pragma once

#include "analysis/check_source.h"
#include "interp/run.h"
#include "trace/step_calculation.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// A step that went forward, as its host is told of it.
struct StepDone {
    const StepEvent& event;
    const VariableStore& store;         // the values after it
    std::span<const std::string> lines; // the console lines it added
    const std::string& calculation;     // its calculation (trace/step_calculation.h)
};

// What a step controller tells its host. The console lines (append_line) come
// as the steps that go forward add them; the steps replayed to go back are
// not told again.
class StepHost : public RunOutput {
public:
    static constexpr std::uint64_t all_steps = std::numeric_limits<std::uint64_t>::max();

    // After each step that went forward, in their order; see steps_to_tell.
    virtual void step_done(const StepDone&) { }
    // How many of a motion's newest steps the host needs to be told of: the
    // steps before those, of a motion to a line, a breakpoint or a step, may go
    // untold, and then run several times faster. The newest ones are told
    // when the motion pauses or ends, or another command comes; their numbers
    // say how many went untold.
    virtual std::uint64_t steps_to_tell() const { return all_steps; }
    // A cin was given a line typed before a step back, without asking.
    virtual void input_replayed(std::string_view) { }
    // After a step back, or a jump back of any number of steps: `steps` steps
    // are done, and the console keeps its first `lines` lines. What the host
    // kept of the steps after `steps` goes (rows, echoes, answers).
    virtual void went_back(std::uint64_t /*steps*/, std::size_t /*lines*/) { }
};

// How much of the past a controller keeps.
struct HistoryLimits {
    std::uint64_t steps { 1'000'000 };       // at least this many steps can be undone
    std::uint64_t snapshot_interval { 1024 }; // steps between two snapshots of the run
};

// Steps a run forward and back, for the window and the tests. A motion (one
// step, to a line, to the next breakpoint) is started, then carried out by
// advance() in slices of steps; a cin without input ends a slice until the
// host provides the line. Stepping back restores the run, the console's
// line count and the input read to those before the last step; going forward
// again feeds the cins the lines typed before without asking.
//
// A motion to a line, a breakpoint or a step whose host needs only its newest steps
// told runs quietly: no calculations, no steps told. Where it pauses, a
// second run of the program goes over the newest of those steps again, from
// the snapshot before them, and tells them as they were.
//
// The history is a snapshot of the run every `snapshot_interval` steps; a step
// back restores the nearest one before it and replays the steps up to it, so
// memory grows with the steps kept, about 1.5 KB per snapshot. Snapshots older
// than `HistoryLimits::steps` are dropped, and earliest_step() says how far
// back the history reaches.
//
// Lines are 0-based source lines; a step is on the line of its first token.
class StepController : private StepObserver, private RunOutput {
public:
    enum class State : std::uint8_t {
        paused,      // between two steps, with no motion under way
        moving,      // a motion's slice was used up: advance() again to go on
        needs_input, // a cin waits: provide_input (or end_input, or stop), then advance()
        finished,    // outcome() says how the run ended
    };

    static constexpr std::int64_t unlimited = std::numeric_limits<std::int64_t>::max();

    StepController(const CheckReport& report, const Program& program, StepHost& host, HistoryLimits limits = {});
    ~StepController() override;

    // Motions. Each replaces the one under way; in a finished run they do nothing.
    void step();                // one step
    void run_to_line(int line); // to the next step on `line`, or on a breakpoint
    void run_to_breakpoint();   // to the next step on a breakpoint, or the end
    // To the moment after step `step` (0: before the first). Back, to the
    // earliest step at most, at once, as step_back() goes: one went_back, no
    // step replayed is told. Forward, a motion: it replays the lines typed
    // before as far as newest_step() and runs on past it, a cin without such a
    // line asking. Breakpoints do not stop it.
    void go_to_step(std::uint64_t step);
    // Carries the motion out for at most `steps` steps, weighed as Run::step
    // weighs them, so that a slice is short even on long chains. A motion resumed at a
    // pause runs the step it paused before without stopping there again.
    State advance(std::int64_t steps = unlimited);

    // Undoes the last step done; a cin waiting for input is left unstarted.
    // Ends any motion. False when there is no step to undo.
    bool step_back();
    bool can_step_back() const;
    // The furthest step this run has taken that going forward takes again as
    // it was: a line typed anew for a cin stepped back over brings it back to
    // that cin.
    std::uint64_t newest_step() const { return newest_; }

    void provide_input(std::string line);
    void end_input();
    // Paused before a cin that read a line the last time this step ran (the
    // run stepped back over it): a step forward gives it that line again.
    bool has_recorded_input() const;
    // Drops the lines read from that cin on: it asks again, and the steps
    // after it run anew.
    void forget_recorded_input();
    void stop();

    void set_breakpoint(int line, bool on);
    void toggle_breakpoint(int line);
    const std::set<int>& breakpoints() const { return breakpoints_; }

    State state() const { return state_; }
    std::uint64_t steps_done() const { return steps_done_; }
    // The earliest step the history reaches back to: above 0 once older steps were dropped.
    std::uint64_t earliest_step() const;
    std::size_t console_lines() const { return lines_; }
    // The step about to run (the waiting cin's, while one waits); null when none.
    const StepSite* next_site() const { return run_.next_site(); }
    const VariableStore& store() const { return run_.store(); }
    // The variables the last step done set, after a step back too (none at
    // the earliest step).
    std::span<const Symbol> last_written() const { return last_written_; }
    const RunOutcome& outcome() const { return run_.outcome(); }
    // The calculation of the last step that went forward (trace/step_calculation.h).
    const std::string& calculation() const { return calculation_; }

private:
    enum class Goal : std::uint8_t { none, one_step, line, breakpoint, step };
    enum class Stop : std::uint8_t { none, goal, snapshot, slice };
    struct Saved {
        std::uint64_t step;
        std::size_t lines;
        std::uint64_t inputs; // lines of input read
        std::shared_ptr<const Run::Snapshot> snapshot;
    };

    bool before_step(const StepSite& site) override;
    void after_step(const StepEvent& event) override;
    void append_line(std::string_view text) override;

    class Retelling;

    void start(Goal goal, int line = -1, std::uint64_t step = 0);
    void go_back_to(std::uint64_t step);
    bool reached(const StepSite& site) const;
    bool snapshot_due() const;
    void save();
    void replay_to(std::uint64_t step);
    // The next line typed before, for a cin that waits; false when there is none.
    bool feed_typed_input();
    // The input line `index` (counted from the run's start) typed before; null when there is none.
    const std::string* typed_line(std::uint64_t index) const;

    // A motion to a line, a breakpoint or a step goes on quietly, where the host allows it.
    void go_quiet();
    // Tells the host of the newest steps the quiet motion took, as many as it needs.
    void tell_quiet_steps();
    void tell(const StepEvent& event, const VariableStore& store);

    // Prepares the calculation of the step about to run, which begins
    // without before_step after a step back.
    void prepare_calculation();

    const TokenList& tokens_;
    const Program& program_;
    StepHost& host_;
    StepCalculation calculator_;
    std::string calculation_;
    const HistoryLimits limits_;
    Run run_;
    State state_ { State::paused };
    Goal goal_ { Goal::none };
    int goal_line_ { -1 };
    std::uint64_t goal_step_ { 0 };
    std::uint64_t motion_start_ { 0 }; // steps done when the motion began
    std::int64_t slice_left_ { 0 };
    Stop stop_ { Stop::none };
    bool replaying_ { false };
    bool quiet_ { false };
    std::uint64_t quiet_from_ { 0 };       // steps done, all told, when the motion went quiet
    std::vector<std::string> step_lines_;  // the console lines of the step under way, to be told
    std::unique_ptr<Retelling> retelling_; // made when first needed
    std::set<int> breakpoints_;
    std::uint64_t steps_done_ { 0 };
    std::uint64_t newest_ { 0 };
    std::size_t lines_ { 0 };
    std::vector<Symbol> last_written_;
    std::deque<Saved> history_;
    std::deque<std::string> typed_; // input lines typed, from line `typed_base_` on
    std::uint64_t typed_base_ { 0 };
    std::uint64_t inputs_read_ { 0 };
};

} // namespace tarvik
