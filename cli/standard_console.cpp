/*
 * Joins a run to the standard streams: its output goes through the transcript into
 * StandardOutput's buffer, and its input comes from InputLines.
 */
#include "cli/standard_console.h"


namespace tarvik {

StandardConsole::StandardConsole(std::istream& in, StandardOutput& out, bool input_is_terminal)
    : input_(in), out_(out), input_is_terminal_(input_is_terminal)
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
    // A terminal shows typed text itself, so the transcript is only told of it; other input is
    // handed over for echoing once read.
    if (input_is_terminal_)
        transcript_.input_echoed();
    if (!input_.read(text))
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

} // namespace tarvik
