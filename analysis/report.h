#pragma once

#include "analysis/messages.h"

#include <cstdint>
#include <string>

namespace tarvik {

// Where a report line points in the source.
struct Place {
    std::int64_t line { -1 };   // 0-based; -1 when the line names no place
    std::int64_t column { 0 };  // 1-based character column; 0 when the whole line is meant
    int token { -1 };           // index of the token it names, or -1
};

// One line of the report under the editor: its text, which message it is, and
// the place it names.
struct ReportLine {
    Message message { Message::blank };
    std::string text;
    Place place;
};

// A report line with its message's placeholders filled in: the token, the
// 1-based line and column.
inline ReportLine report_line(Message message, Place place = {}, std::string_view token = {}, std::int64_t line = 0,
                              std::int64_t column = 0)
{
    return { message, format_message(message, token, line, column), place };
}

} // namespace tarvik
