#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tarvik {

// The grader's only door into the checker and the interpreter.

struct RunLimits {
    double timeout_seconds { 10 };
    std::size_t max_output_bytes { 1'000'000 };
    std::uint64_t max_steps { 10'000'000 };
};

// A program that passed the check, ready to run any number of times, from
// any number of threads at once.
struct RunnableProgram;

struct SourceCheck {
    std::shared_ptr<const RunnableProgram> program; // null when the check failed
    std::string last_report_line;                   // the report's last line when it failed
};

SourceCheck check_submission(std::string source, char separator);

enum class RunEnd { finished, runtime_error, input_ended, step_limit, time_limit, output_limit, stopped };

struct CaseRun {
    RunEnd end { RunEnd::finished };
    std::string transcript; // as `tarvik run` prints it with this input; never longer than the output limit
};

// Runs the program with its own variables, on the lines of the input bytes
// (see take_input_line). A run ends as stopped soon after `stop` is set, and
// at once when it was set before.
CaseRun run_case(const RunnableProgram& program, std::string_view input, const RunLimits& limits,
                 const std::atomic<bool>* stop = nullptr);

} // namespace tarvik
