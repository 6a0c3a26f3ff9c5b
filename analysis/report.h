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

} // namespace tarvik
