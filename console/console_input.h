#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The console's lines. Output only ever adds whole lines at the end; only the
// last line is rewritten, while input is typed.
class ConsoleText {
public:
    void clear() { lines_.clear(); }
    void append(std::string line) { lines_.push_back(std::move(line)); }
    void replace_last(std::string line);

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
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
    void key(std::string_view keys);
    // Ends a request without a line, as when the run stops.
    void cancel();

    State state() const { return state_; }
    const std::string& entered_text() const { return entered_; }

private:
    void begin();
    void rewrite_input_line();

    ConsoleText& text_;
    State state_ { State::idle };
    std::string typed_;
    std::string prompt_;
    long input_line_ { 0 };
    std::string entered_;
};

} // namespace tarvik
