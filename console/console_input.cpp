#include "console/console_input.h"

namespace tarvik {
namespace {

// The bytes of the UTF-8 character that starts with `lead`.
std::size_t utf8_length(char lead)
{
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

} // namespace

void ConsoleInput::request()
{
    state_ = State::requested;
}

void ConsoleInput::cancel()
{
    if (state_ == State::requested || state_ == State::reading)
        state_ = State::idle;
}

void ConsoleInput::replay(std::string_view line)
{
    begin();
    typed_ = line;
    if (!typed_.empty())
        rewrite_input_line();
    entered_ = typed_;
    state_ = State::entered;
}

void ConsoleInput::begin()
{
    has_line_ = !text_.empty();
    prompt_ = has_line_ ? std::string(text_.back()) : std::string();
    typed_.clear();
    cut_ = false;
    state_ = State::reading;
}

void ConsoleInput::key(std::string_view keys)
{
    if (state_ == State::requested)
        begin();
    if (state_ != State::reading)
        return;
    for (std::size_t i = 0; i < keys.size();) {
        const std::string_view character = keys.substr(i, utf8_length(keys[i]));
        i += character.size();
        const char c = character.front();
        if (c == backspace) {
            remove_last_character();
            rewrite_input_line();
        } else if (c == enter) {
            entered_ = typed_text();
            state_ = State::entered;
            return;
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            if (cut_ || typed_.size() + character.size() > max_input_line)
                cut_ = true;
            else
                typed_ += character;
            rewrite_input_line();
        }
    }
}

std::string ConsoleInput::typed_text() const
{
    return cut_ ? typed_ + std::string(input_cut_mark) : typed_;
}

// The cut mark goes first, as if it were the last character.
void ConsoleInput::remove_last_character()
{
    if (cut_) {
        cut_ = false;
        return;
    }
    while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80)
        typed_.pop_back();
    if (!typed_.empty())
        typed_.pop_back();
}

// The input line shows the prompt followed by everything typed so far. With no
// console line when typing began, the typed text becomes the new last line.
void ConsoleInput::rewrite_input_line()
{
    const std::string line = prompt_ + typed_text();
    if (!has_line_) {
        text_.append(line);
        has_line_ = true;
    } else {
        text_.replace_last(line);
    }
}

} // namespace tarvik
