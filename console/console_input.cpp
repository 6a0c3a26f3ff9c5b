#include "console/console_input.h"

namespace tarvik {

void ConsoleInput::request()
{
    state_ = State::requested;
}

void ConsoleInput::cancel()
{
    if (state_ == State::requested || state_ == State::reading)
        state_ = State::idle;
}

void ConsoleInput::begin()
{
    has_line_ = !text_.empty();
    prompt_ = has_line_ ? std::string(text_.back()) : std::string();
    typed_.clear();
    state_ = State::reading;
}

void ConsoleInput::key(std::string_view keys)
{
    if (state_ == State::requested)
        begin();
    if (state_ != State::reading)
        return;
    for (const char c : keys) {
        if (c == backspace) {
            // Remove the last character, with all the bytes of its UTF-8 form.
            while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80)
                typed_.pop_back();
            if (!typed_.empty())
                typed_.pop_back();
            rewrite_input_line();
        } else if (c == enter) {
            entered_ = typed_;
            state_ = State::entered;
            return;
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            typed_ += c;
            rewrite_input_line();
        }
    }
}

// The input line shows the prompt followed by everything typed so far. With no
// console line when typing began, the typed text becomes the new last line.
void ConsoleInput::rewrite_input_line()
{
    if (!has_line_) {
        text_.append(prompt_ + typed_);
        has_line_ = true;
    } else {
        text_.replace_last(prompt_ + typed_);
    }
}

} // namespace tarvik
