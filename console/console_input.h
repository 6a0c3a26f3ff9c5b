#pragma once

#include "text/bounded_lines.h"

#include <string>
#include <string_view>

namespace tarvik {

// The longest input line `cin` takes, in bytes. The rest of a longer line is
// dropped and the line ends in the cut mark instead, so that it reads as text
// that is no number.
constexpr std::size_t max_input_line = 4096;
constexpr std::string_view input_cut_mark = "…";

// The key-by-key input of one line, as the console's key handler edits it.
class ConsoleInput {
public:
    enum class State {
        idle,      // no input requested
        requested, // a line is asked for; nothing typed yet
        reading,   // the user is typing
        entered,   // the line was completed with Enter
    };

    static constexpr char backspace = 8;
    static constexpr char enter = 13;

    explicit ConsoleInput(BoundedLines& text) : text_(text) { }

    void request();
    // Handles the text of one key press: Backspace, Enter or characters.
    void key(std::string_view keys);
    // Ends a request without a line, as when the run stops.
    void cancel();
    // Shows a line typed before as if it were typed again and entered.
    void replay(std::string_view line);

    State state() const { return state_; }
    const std::string& entered_text() const { return entered_; }

private:
    void begin();
    void remove_last_character();
    std::string typed_text() const;
    void rewrite_input_line();

    BoundedLines& text_;
    State state_ { State::idle };
    std::string typed_;
    std::string prompt_;
    bool cut_ { false }; // more was typed than an input line takes
    bool has_line_ { false }; // the console had a line to continue when typing began
    std::string entered_;
};

} // namespace tarvik
