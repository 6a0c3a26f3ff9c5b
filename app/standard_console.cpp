#include "app/standard_console.h"

#include "console/console_input.h"

namespace tarvik {

StandardConsole::StandardConsole(std::istream& in, std::ostream& out, bool input_is_terminal)
    : in_(in), out_(out), input_is_terminal_(input_is_terminal)
{
}

StandardConsole::~StandardConsole()
{
    flush_last_line();
    out_.flush();
}

void StandardConsole::append_line(std::string_view text)
{
    flush_last_line();
    last_line_ = text;
    has_last_line_ = true;
}

RunHost::Input StandardConsole::read_line(std::string& text)
{
    if (input_is_terminal_ && has_last_line_) {
        out_ << last_line_; // the terminal echoes the rest
        has_last_line_ = false;
    }
    out_.flush();
    if (!read_bounded_line(text))
        return Input::ended;
    if (!input_is_terminal_ && (has_last_line_ || !text.empty())) {
        last_line_ += text;
        has_last_line_ = true;
    }
    return Input::line;
}

// One line without its line break (and without a CR before it), of at most
// max_input_line bytes; false when the input ended before it. A longer line
// ends in the cut mark, and its rest is skipped before the next line.
bool StandardConsole::read_bounded_line(std::string& text)
{
    std::streambuf& in = *in_.rdbuf();
    using traits = std::streambuf::traits_type;
    for (int c = 0; skip_rest_ && c != '\n' && c != traits::eof();)
        c = in.sbumpc();
    skip_rest_ = false;
    text.clear();
    for (;;) {
        const int c = in.sbumpc();
        if (c == traits::eof())
            return !text.empty();
        if (c == '\n')
            break;
        if (text.size() == max_input_line && !(c == '\r' && in.sgetc() == '\n')) {
            text += input_cut_mark;
            skip_rest_ = true;
            return true;
        }
        text += static_cast<char>(c);
    }
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return true;
}

void StandardConsole::flush_last_line()
{
    if (has_last_line_)
        out_ << last_line_ << '\n';
    has_last_line_ = false;
    last_line_.clear();
}

} // namespace tarvik
