#pragma once

#include "interp/run_host.h"

#include <istream>
#include <ostream>
#include <string>

namespace tarvik {

// The console on standard output and input. The last console line is held
// back until the next one comes, because typed input continues it.
class StandardConsole final : public RunHost {
public:
    StandardConsole(std::istream& in, std::ostream& out, bool input_is_terminal);
    ~StandardConsole() override;

    void append_line(std::string_view text) override;
    Input read_line(std::string& text) override;
    bool keep_alive() override { return false; }

private:
    bool read_bounded_line(std::string& text);
    void flush_last_line();

    std::istream& in_;
    std::ostream& out_;
    const bool input_is_terminal_;
    bool skip_rest_ { false }; // the last line read was cut; its rest is still to come
    bool has_last_line_ { false };
    std::string last_line_;
};

} // namespace tarvik
