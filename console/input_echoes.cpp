/*
 * Records the console's state in expect, before a cin takes its line, and keeps it as an echo once
 * entered is called. Stepping back uses these records, newest first, to restore the console.
 */
#include "console/input_echoes.h"

#include <string>

namespace tarvik {

void InputEchoes::expect(std::uint64_t step)
{
    std::optional<std::size_t> prompt;
    if (!text_.empty())
        prompt = text_.back().size();
    expected_ = Echo { step, text_.added(), prompt };
}

void InputEchoes::entered()
{
    if (!expected_)
        return;
    Echo echo = *expected_;
    expected_.reset();
    echo.added_line = text_.added() > echo.lines_before;
    echo_lines_ += echo.added_line ? 1 : 0;
    echoes_.push_back(echo);
}

void InputEchoes::give_up(bool undo_typed)
{
    if (expected_ && undo_typed)
        undo(*expected_);
    expected_.reset();
}

// Undoes the echoes of the cins stepped back over, then drops the lines of
// the steps after.
void InputEchoes::went_back(std::uint64_t steps, std::size_t lines)
{
    while (!echoes_.empty() && echoes_.back().step > steps) {
        undo(echoes_.back());
        echo_lines_ -= echoes_.back().added_line ? 1 : 0;
        echoes_.pop_back();
    }
    // The run's count leaves out echoes: 3 lines of output and one remaining echo that added a
    // line keep 4.
    text_.cut_back(lines + echo_lines_);
}

void InputEchoes::clear()
{
    echoes_.clear();
    echo_lines_ = 0;
    expected_.reset();
}

void InputEchoes::undo(const Echo& echo)
{
    text_.cut_back(echo.lines_before);
    // With fewer lines left than before the cin, the last line is not the prompt's and must not be
    // shortened.
    if (echo.prompt && !text_.empty() && text_.added() == echo.lines_before) {
        const std::string prompt(text_.back().substr(0, *echo.prompt));
        text_.replace_last(prompt);
    }
}

} // namespace tarvik
