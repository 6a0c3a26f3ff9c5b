/*
 * Holds each line's break back in open_ until the next line or finish, and counts every byte given
 * to the sink.
 */
#include "console/console_transcript.h"

namespace tarvik {

void ConsoleTranscript::write(std::string_view bytes)
{
    sink_(bytes);
    size_ += bytes.size();
}

void ConsoleTranscript::append_line(std::string_view text)
{
    finish();
    write(text);
    open_ = true;
}

void ConsoleTranscript::echo_input(std::string_view text)
{
    // With no line open and nothing entered, echoing would only open an empty line and so add a
    // break.
    if (!open_ && text.empty())
        return;
    write(text);
    open_ = true;
}

void ConsoleTranscript::finish()
{
    if (open_)
        write("\n");
    open_ = false;
}

} // namespace tarvik
