#pragma once

#include "cli/input_lines.h"
#include "cli/standard_output.h"
#include "console/console_transcript.h"
#include "interp/run_host.h"

#include <istream>
#include <string>

namespace tarvik {

// The console on standard output and input, written as a transcript (a line's
// break waits for the next line, because typed input may continue it). On a
// terminal each line shows at once; output always shows before input is
// read. When writing fails, the run is stopped.
class StandardConsole final : public RunHost {
public:
    StandardConsole(std::istream& in, StandardOutput& out, bool input_is_terminal);

    void append_line(std::string_view text) override;
    Input read_line(std::string& text) override;
    bool keep_alive() override { return out_.failed(); }

    // Ends the last line and writes out everything; false when writing failed.
    bool finish();

private:
    InputLines input_;
    StandardOutput& out_;
    const bool input_is_terminal_;
    ConsoleTranscript transcript_ { [this](std::string_view bytes) { out_.write(bytes); } };
};

} // namespace tarvik
