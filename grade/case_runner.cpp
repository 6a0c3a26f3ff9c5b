#include "grade/case_runner.h"

#include "analysis/sprawdz.h"
#include "console/console_transcript.h"
#include "interp/interpreter.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace tarvik {

struct RunnableProgram {
    VariableStore symbols; // the names the check gave their slots
    Program program;
};

namespace {

using Clock = std::chrono::steady_clock;

// Longer timeouts are taken as this one, so that the deadline stays representable.
constexpr double longest_timeout_seconds = 1e9;

// A console fed from the case's input lines, stopping the run at the limits.
class CaseHost final : public RunHost {
public:
    CaseHost(const std::vector<std::string>& input, const RunLimits& limits)
        : input_(input)
        , max_output_(limits.max_output_bytes)
        , deadline_(Clock::now()
                    + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(std::min(limits.timeout_seconds, longest_timeout_seconds))))
    {
    }

    void append_line(std::string_view text) override
    {
        if (limit_)
            return; // what a stopped run adds is not the program's
        if (transcript_.size() + text.size() + 1 > max_output_)
            limit_ = RunEnd::output_limit;
        else
            transcript_.append_line(text);
    }

    Input read_line(std::string& text) override
    {
        if (keep_alive())
            return Input::stopped;
        if (next_input_ == input_.size())
            return Input::ended;
        text = input_[next_input_++];
        transcript_.echo_input(text);
        if (transcript_.size() > max_output_)
            limit_ = RunEnd::output_limit;
        return Input::line;
    }

    bool keep_alive() override
    {
        if (!limit_ && Clock::now() > deadline_)
            limit_ = RunEnd::time_limit;
        return limit_.has_value();
    }

    std::optional<RunEnd> limit() const { return limit_; }

    std::string take_transcript()
    {
        transcript_.finish();
        return std::move(text_);
    }

private:
    const std::vector<std::string>& input_;
    std::size_t next_input_ { 0 };
    const std::size_t max_output_;
    const Clock::time_point deadline_;
    std::optional<RunEnd> limit_;
    std::string text_;
    ConsoleTranscript transcript_ { [this](std::string_view line) {
        text_ += line;
        text_ += '\n';
    } };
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

SourceCheck check_source(std::string_view source, char separator)
{
    auto runnable = std::make_shared<RunnableProgram>();
    const CheckReport report = sprawdz(source, separator, runnable->symbols);
    SourceCheck check;
    if (!report.passed) {
        if (!report.messages.empty())
            check.last_report_line = report.messages.back();
        return check;
    }
    runnable->program = compile(report.tokens, runnable->symbols, separator);
    check.program = std::move(runnable);
    return check;
}

// The interpreter counts no steps yet, so limits.max_steps is not enforced.
CaseRun run_case(const RunnableProgram& program, const std::vector<std::string>& input, const RunLimits& limits)
{
    VariableStore store = program.symbols;
    CaseHost host(input, limits);
    const RunOutcome outcome = run_program(program.program, store, host);
    CaseRun run;
    run.end = host.limit().value_or(run_end(outcome));
    run.transcript = host.take_transcript();
    return run;
}

} // namespace tarvik
