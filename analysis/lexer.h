#pragma once

#include "analysis/token_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct LexResult {
    TokenList tokens;               // the tokens made before any error
    std::vector<std::string> messages; // the lines for the message panel
    bool ok { false };
    int error_line { -1 };          // 0-based line of the rejected character
    int error_column { -1 };        // 1-based column of the rejected character
};

// Splits the source lines into tokens. Real-number tokens carry `separator`
// in place of the "." typed.
LexResult lex(const std::vector<std::string_view>& lines, char separator);

} // namespace tarvik
