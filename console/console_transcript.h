#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace tarvik {

// The console's lines as the command line writes them: when input does not
// come from a terminal, each entered line continues the last console line, as
// the console window shows it. So a line goes out at once, but its line break
// only when the next line begins (or at finish).
class ConsoleTranscript {
public:
    using Sink = std::function<void(std::string_view bytes)>;

    explicit ConsoleTranscript(Sink sink) : sink_(std::move(sink)) { }

    void append_line(std::string_view text);
    // The entered text, written after the last line.
    void echo_input(std::string_view text);
    // A terminal echoed the entered line and its line break itself.
    void input_echoed() { open_ = false; }
    // Ends the last line.
    void finish();

    // Bytes of the transcript so far, the line break of the last line included.
    std::size_t size() const { return size_ + (open_ ? 1 : 0); }

private:
    void write(std::string_view bytes);

    Sink sink_;
    bool open_ { false }; // the last line is written, its line break is not
    std::size_t size_ { 0 };
};

} // namespace tarvik
