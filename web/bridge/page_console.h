#pragma once

#include "console/console_input.h"
#include "console/console_limits.h"
#include "interp/run_host.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvik {

// What changed in the console since the page last asked. Lines are numbered
// from 0 over the whole run, the dropped ones included.
struct ConsoleChanges {
    std::int64_t first { 0 };            // the number of lines[0]
    std::vector<std::string_view> lines; // from `first` to the console's last line, valid until
                                         // the console changes; none when nothing changed
    std::int64_t kept_from { 0 };        // the lines before this one are dropped
};

// A run's console in the page: the desktop console's lines and key-by-key
// input in a bounded store, handed over in batches. Between two batches it
// remembers how far the page has them: all but the last line, which input
// may still rewrite.
class PageConsole final : public RunOutput {
public:
    explicit PageConsole(LineLimits limits = page_console_limits) : text_(limits) { }

    void append_line(std::string_view text) override;

    ConsoleInput& input() { return input_; }
    // A key typed while a cin waits (or not: then it changes nothing).
    void key(std::string_view typed);

    ConsoleChanges take_changes();

private:
    BoundedLines text_;
    ConsoleInput input_ { text_ };
    std::uint64_t handed_over_ { 0 }; // the lines the page has for good
    bool changed_ { false };
};

} // namespace tarvik
