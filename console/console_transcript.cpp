#include "console/console_transcript.h"

namespace tarvik {

void ConsoleTranscript::append_line(std::string_view text)
{
    finish();
    last_line_ = text;
    has_last_line_ = true;
    size_ += text.size() + 1;
}

void ConsoleTranscript::echo_input(std::string_view text)
{
    if (!has_last_line_ && text.empty())
        return;
    if (!has_last_line_)
        ++size_; // a new line of its own
    last_line_ += text;
    has_last_line_ = true;
    size_ += text.size();
}

std::string ConsoleTranscript::take_prompt()
{
    std::string prompt;
    if (has_last_line_)
        prompt.swap(last_line_);
    has_last_line_ = false;
    return prompt;
}

void ConsoleTranscript::finish()
{
    if (has_last_line_)
        sink_(last_line_);
    has_last_line_ = false;
    last_line_.clear();
}

} // namespace tarvik
