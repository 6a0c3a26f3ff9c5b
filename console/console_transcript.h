#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tarvik {

// The console's lines as the command line writes them when input does not come
// from a terminal: each entered line continues the last console line, as the
// console window shows it. A line is passed on only when the next one begins
// (or at finish), because input typed after it would continue it.
class ConsoleTranscript {
public:
    using LineSink = std::function<void(std::string_view line)>;

    explicit ConsoleTranscript(LineSink sink) : sink_(std::move(sink)) { }

    void append_line(std::string_view text);
    // The entered text, written after the last line.
    void echo_input(std::string_view text);
    // Hands over the held line for a terminal to show as the prompt; the
    // terminal echoes the input and the line break itself.
    std::string take_prompt();
    // Passes the held line on.
    void finish();

    // Bytes of the transcript so far, held line and its line break included.
    std::size_t size() const { return size_; }

private:
    LineSink sink_;
    bool has_last_line_ { false };
    std::string last_line_;
    std::size_t size_ { 0 };
};

} // namespace tarvik
