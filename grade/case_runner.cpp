#include "grade/case_runner.h"

#include "analysis/check_source.h"
#include "console/console_transcript.h"
#include "grade/task_folder.h"
#include "interp/run.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace tarvik {

struct RunnableProgram {
    Program program;
};

namespace {

using Clock = std::chrono::steady_clock;

// Longer timeouts are taken as this one, so that the deadline stays representable.
constexpr double longest_timeout_seconds = 1e9;
// Work between two looks at the clock, the output and the stop: a loop's
// pass weighs its length, as Run::advance counts it.
constexpr std::int64_t work_per_slice = 1 << 16;

// The case's console: the transcript, up to the output limit.
class CaseOutput final : public RunOutput {
public:
    explicit CaseOutput(std::size_t max_output) : max_output_(max_output) { }

    void append_line(std::string_view text) override
    {
        if (full_)
            return;
        if (transcript_.size() + text.size() + 1 > max_output_)
            full_ = true;
        else
            transcript_.append_line(text);
    }

    void echo_input(std::string_view text)
    {
        transcript_.echo_input(text);
        full_ = full_ || transcript_.size() > max_output_;
    }

    bool full() const { return full_; }

    std::string take_transcript()
    {
        transcript_.finish();
        return std::move(text_);
    }

private:
    const std::size_t max_output_;
    bool full_ { false };
    std::string text_;
    ConsoleTranscript transcript_ { [this](std::string_view bytes) { text_ += bytes; } };
};

RunEnd run_end(const RunOutcome& outcome)
{
    switch (outcome.status) {
    case RunOutcome::Status::finished: return outcome.error_reported ? RunEnd::runtime_error : RunEnd::finished;
    case RunOutcome::Status::input_ended: return RunEnd::input_ended;
    case RunOutcome::Status::abandoned:
    case RunOutcome::Status::stopped: break;
    }
    return RunEnd::runtime_error;
}

} // namespace

SourceCheck check_submission(std::string source, char separator)
{
    const CheckReport report = check_source(std::move(source), separator);
    SourceCheck check;
    if (!report.passed) {
        if (!report.lines.empty())
            check.last_report_line = report.lines.back().text;
        return check;
    }
    check.program = std::make_shared<const RunnableProgram>(RunnableProgram { resolve(report) });
    return check;
}

// A plain run that counts its steps as a trace counts them.
CaseRun run_case(const RunnableProgram& program, std::string_view input, const RunLimits& limits,
                 const std::atomic<bool>* stop)
{
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    if (stopped()) // before the run's code is made, which takes long for a long program
        return CaseRun { RunEnd::stopped, {} };
    const Clock::time_point deadline = Clock::now()
        + std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::min(limits.timeout_seconds, longest_timeout_seconds)));
    CaseOutput output(limits.max_output_bytes);
    Run run(program.program, output);
    std::string_view line;
    std::optional<RunEnd> limit;
    while (!limit) {
        const Pause pause = run.advance(work_per_slice, limits.max_steps);
        if (stopped())
            limit = RunEnd::stopped;
        else if (output.full())
            limit = RunEnd::output_limit;
        else if (Clock::now() > deadline)
            limit = RunEnd::time_limit;
        else if (pause == Pause::finished)
            break;
        else if (pause == Pause::running && run.steps_done() >= limits.max_steps)
            limit = RunEnd::step_limit; // and a step more is waiting
        else if (pause == Pause::needs_input && !take_input_line(input, line))
            run.end_input();
        else if (pause == Pause::needs_input) {
            output.echo_input(line);
            run.provide_input(std::string(line));
        }
    }
    CaseRun result;
    result.end = limit.value_or(run_end(run.outcome()));
    result.transcript = output.take_transcript();
    return result;
}

} // namespace tarvik
