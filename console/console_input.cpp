#include "console/console_input.h"

namespace tarvik {

void ConsoleText::replace_last(std::string line)
{
    if (lines_.empty())
        lines_.push_back(std::move(line));
    else
        lines_.back() = std::move(line);
}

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
    input_line = static_cast<long>(text_.lines().size()) - 1;
    input_prompt = input_line >= 0 ? text_.lines().back() : std::string();
    input_buffer.clear();
    state_ = State::reading;
}

void ConsoleInput::key(std::string_view typed)
{
    if (state_ == State::requested)
        begin();
    if (state_ != State::reading)
        return;
    for (const char c : typed) {
        if (c == backspace) {
            // Remove the last character, with all the bytes of its UTF-8 form.
            while (!input_buffer.empty() && (static_cast<unsigned char>(input_buffer.back()) & 0xC0) == 0x80)
                input_buffer.pop_back();
            if (!input_buffer.empty())
                input_buffer.pop_back();
            rewrite_input_line();
        } else if (c == enter) {
            entered_ = input_buffer;
            state_ = State::entered;
            return;
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            input_buffer += c;
            rewrite_input_line();
        }
    }
}

// The input line shows the prompt followed by everything typed so far. With no
// console line when typing began, the typed text becomes the new last line.
void ConsoleInput::rewrite_input_line()
{
    if (input_line < 0) {
        text_.append(input_prompt + input_buffer);
        input_line = static_cast<long>(text_.lines().size()) - 1;
    } else {
        text_.replace_last(input_prompt + input_buffer);
    }
}

} // namespace tarvik
