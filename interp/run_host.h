#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// What a running program needs from the outside: the console and the keep-alive.
class RunHost {
public:
    enum class Input { line, stopped, ended };

    virtual ~RunHost() = default;
    // Adds one line at the end of the console.
    virtual void append_line(std::string_view text) = 0;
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
    std::string error_text;        // why the run was abandoned
};

} // namespace tarvik
