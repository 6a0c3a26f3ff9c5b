#pragma once

#include "interp/code.h"
#include "interp/program.h"
#include "interp/run_host.h"
#include "interp/variable_store.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tarvik {

// What a step of a stepped run did.
struct StepEvent {
    const StepSite& site;
    std::uint64_t number;           // 1 for the first step of the run
    std::optional<bool> condition;  // the outcome of an if's or a for's test
    const std::string* input;       // the line a cin read, or null
    std::span<const Symbol> written; // the variables the step set
    bool failed { false };           // it reported a run-time error or abandoned the run
};

// Watches a stepped run, step by step.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    // Before a step runs; false pauses the run there, as at a breakpoint.
    virtual bool before_step(const StepSite&) { return true; }
    virtual void after_step(const StepEvent&) { }
};

// Why advance or step returned.
enum class Pause : std::uint8_t {
    running,     // the budget was used up, or an observer paused: call again to go on
    needs_input, // a cin waits: provide_input (or end_input, or stop), then go on
    finished,    // outcome() says how the run ended
};

class Interpreter;

// One run of a program, which stops between steps and goes on when asked: a
// host calls advance (a plain run) or step (a stepped run) until it finishes,
// and answers a cin with provide_input. The run owns its variables; its
// console lines go to `output`.
class Run {
public:
    Run(const Program& program, RunOutput& output, RunMode mode = RunMode::plain);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // A plain run: goes on for about `work` instructions' worth of work.
    Pause advance(std::int64_t work);
    // The same, counting its steps as a stepped run does (steps_done()), up to
    // `max_steps` in all, the same at each call: it pauses before the step past
    // them, and goes no further. The run and its output are a stepped run's
    // up to there (a loop's init or update whose test is past the limit may
    // or may not have run; neither prints).
    Pause advance(std::int64_t work, std::uint64_t max_steps);
    // A stepped run: goes on, telling `observer`, while the steps done weigh
    // less than `steps`, a step its site's work (1 for most, a chain its
    // length), so that a slice of steps is a slice of time too. Never fewer
    // than one step, nor more than `steps`.
    Pause step(std::int64_t steps, StepObserver* observer = nullptr);

    void provide_input(std::string line);
    // Ends the run: the console says so, and the outcome is `stopped`.
    void stop();
    // Ends a run whose cin found no more input: the outcome is `input_ended`.
    void end_input();

    bool finished() const;
    const RunOutcome& outcome() const;
    const VariableStore& store() const;
    // A stepped or counted run's steps, and where a stepped run's next one
    // begins (null when none).
    std::uint64_t steps_done() const;
    const StepSite* next_site() const;
    // The statement (for a loop, its init, test or update) where the first
    // run-time error was reported or the run was abandoned.
    std::optional<TokenSpan> error_span() const;

    // The whole state of the run, to come back to (the console's lines and
    // the input read are the host's to keep).
    struct Snapshot;
    std::shared_ptr<const Snapshot> snapshot() const;
    void restore(const Snapshot& snapshot);

private:
    std::unique_ptr<Interpreter> interpreter_;
};

// A plain run driven to its end with a host that answers input at once; sets
// `error_span`, when given, to the run's error_span().
RunOutcome run_program(const Program& program, RunHost& host, std::optional<TokenSpan>* error_span = nullptr);

} // namespace tarvik
