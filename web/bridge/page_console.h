#pragma once

#include "console/console_input.h"
#include "interp/run_host.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// How much of a run's console the page keeps: the last lines, no more than
// this many and this many bytes of text, and always the last line.
struct Scrollback {
    std::size_t lines { 10'000 };
    std::size_t bytes { 4u << 20 };
};

// What changed in the console since the page last asked. Lines are numbered
// from 0 over the whole run, the dropped ones included.
struct ConsoleChanges {
    std::int64_t first { 0 };       // the number of lines[0]
    std::vector<std::string> lines; // from `first` to the console's last line; none when nothing changed
    std::int64_t kept_from { 0 };   // the lines before this one are dropped
};

// A run's console in the page: the desktop console's lines and key-by-key
// input, handed over in batches, with what it keeps bounded. Between two
// batches it holds the lines not yet handed over and the last line, which
// input may still rewrite.
class PageConsole final : public RunOutput {
public:
    explicit PageConsole(Scrollback scrollback = {}) : scrollback_(scrollback) { }

    void append_line(std::string_view text) override;

    ConsoleInput& input() { return input_; }
    // A key typed while a cin waits (or not: then it changes nothing).
    void key(std::string_view typed);

    ConsoleChanges take_changes();

private:
    std::int64_t line_count() const { return first_ + static_cast<std::int64_t>(text_.size()); }
    void set_last_line_size(std::size_t bytes);
    void drop_oldest();
    void forget_dropped();

    Scrollback scrollback_;
    ConsoleText text_;   // the lines from first_ on
    ConsoleInput input_ { text_ };
    std::int64_t first_ { 0 };
    std::int64_t kept_from_ { 0 };
    std::deque<std::size_t> kept_sizes_; // of the lines from kept_from_ on
    std::size_t kept_bytes_ { 0 };
    bool changed_ { false };
};

} // namespace tarvik
