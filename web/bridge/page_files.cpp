/*
 * Restores a file's line breaks in the editor's text, then encodes it.
 */
#include "web/bridge/page_files.h"

namespace tarvik {

Result<std::string> encode_editor_text(std::string_view text, const TextFormat& format)
{
    std::string lines;
    lines.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            lines += format.line_break;
        else
            lines += c;
    }
    // "a" gains a break, "a\n" gets no second one, and empty text stays empty.
    if (format.final_line_break && !text.empty() && text.back() != '\n')
        lines += format.line_break;
    return encode_text(lines, format);
}

} // namespace tarvik
