#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The console's lines. Output only ever adds whole lines at the end; only the
// last line is rewritten, while input is typed. Remembers the first line that
// changed since the view last looked, so a view can redraw just that much.
class ConsoleText {
public:
    void clear();
    void append(std::string line);
    void replace_last(std::string line);

    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }

    // Index of the first line changed since the last call; lines().size() when none.
    std::size_t take_first_changed();

private:
    void changed(std::size_t index);

    std::vector<std::string> lines_;
    std::size_t first_changed_ { 0 };
};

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

    explicit ConsoleInput(ConsoleText& text) : text_(text) { }

    void request();
    // Handles the text of one key press: Backspace, Enter or characters.
    void key(std::string_view typed);
    // Ends a request without a line, as when the run stops.
    void cancel();

    State state() const { return state_; }
    const std::string& entered_text() const { return entered_; }

private:
    void begin();
    void rewrite_input_line();

    ConsoleText& text_;
    State state_ { State::idle };
    std::string input_buffer;
    std::string input_prompt;
    long input_line { 0 };
    std::string entered_;
};

} // namespace tarvik
