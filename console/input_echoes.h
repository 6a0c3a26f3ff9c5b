#pragma once

#include "text/bounded_lines.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace tarvik {

// The echoes of the lines typed for the cins of a stepped run, in its
// console: what each changed there, so that a step back before a cin takes
// its line off again (the prompt it continued stays as it was).
class InputEchoes {
public:
    explicit InputEchoes(BoundedLines& text) : text_(text) { }

    // The cin of step `step` is about to take a line, typed or replayed.
    void expect(std::uint64_t step);
    bool expecting() const { return expected_.has_value(); }
    // The expected line is in the console: kept until a step back goes before it.
    void entered();
    // The expected line will not come; with `undo`, what was typed of it goes.
    void give_up(bool undo);
    // After a step back: `steps` steps are done and the run's output is its
    // first `lines` lines; the echoes of the cins after are taken off.
    void went_back(std::uint64_t steps, std::size_t lines);
    void clear();

private:
    struct Echo {
        std::uint64_t step;                // the cin's
        std::uint64_t lines_before;        // the console's lines added before it
        std::optional<std::size_t> prompt; // the bytes of the line it went on; none when the console was empty
        bool added_line { false };
    };

    void undo(const Echo& echo);

    BoundedLines& text_;
    std::deque<Echo> echoes_; // of the cins done, oldest first
    std::uint64_t echo_lines_ { 0 }; // the console lines they added
    std::optional<Echo> expected_;
};

} // namespace tarvik
