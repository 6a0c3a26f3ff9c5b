#include "cli/standard_console.h"

#include "console/console_input.h"

namespace tarvik {

StandardConsole::StandardConsole(std::istream& in, StandardOutput& out, bool input_is_terminal)
    : in_(in), out_(out), input_is_terminal_(input_is_terminal)
{
}

void StandardConsole::append_line(std::string_view text)
{
    transcript_.append_line(text);
    if (out_.is_terminal())
        out_.flush();
}

RunHost::Input StandardConsole::read_line(std::string& text)
{
    if (!out_.flush())
        return Input::stopped;
    if (input_is_terminal_)
        transcript_.input_echoed();
    if (!read_bounded_line(text))
        return Input::ended;
    if (!input_is_terminal_)
        transcript_.echo_input(text);
    return Input::line;
}

bool StandardConsole::finish()
{
    transcript_.finish();
    return out_.flush();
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
        if (c == traits::eof() && text.empty())
            return false;
        if (c == traits::eof() || c == '\n')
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

} // namespace tarvik
