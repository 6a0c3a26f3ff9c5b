/*
 * Takes bytes straight from the stream buffer, so a line of any length needs only bounded memory;
 * skip_rest_ carries a cut line over to the next read.
 */
#include "cli/input_lines.h"

#include "console/console_input.h"

namespace tarvik {

bool InputLines::read(std::string& text)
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
        // A CR just before LF may pass the limit, as it is popped below: 4096 bytes and CR LF are
        // a whole line.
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
