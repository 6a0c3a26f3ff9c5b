#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// Where a run writes its console lines.
class RunOutput {
public:
    virtual ~RunOutput() = default;
    // Adds one line at the end of the console.
    virtual void append_line(std::string_view text) = 0;
};

// A host that answers input at once, for run_program: the command line, the
// tests and the fuzzers.
class RunHost : public RunOutput {
public:
    enum class Input { line, stopped, ended };

    // Waits for one line of input.
    virtual Input read_line(std::string& text) = 0;
    // Called after about 65,536 instructions' worth of work (a loop's pass
    // weighs its body's length, an output line its size); lets the host
    // handle its events. Returns true when the run is to stop.
    virtual bool keep_alive() = 0;
};

struct RunOutcome {
    enum class Status { finished, abandoned, stopped, input_ended };
    Status status { Status::finished };
    bool error_reported { false }; // a run-time error report was made
    std::string reported_text;     // the first run-time error report's text
    std::string error_text;        // why the run was abandoned
};

} // namespace tarvik
