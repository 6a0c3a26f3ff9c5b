#pragma once

#include "analysis/token_list.h"
#include "interp/variable_store.h"

#include <string>
#include <vector>

namespace tarvik {

struct CheckResult {
    std::vector<std::string> messages; // the lines for the message panel
    bool passed { false };
    int error_token { -1 };            // index of the token the first diagnostic names
};

// Walks the token list once and reports the first syntax error. Fills the
// store's name tables with the declared names. `editor_line_count` is the
// number of source lines, used by the diagnostics at the end of the text.
CheckResult check(const TokenList& tokens, int editor_line_count, char separator, VariableStore& store);

} // namespace tarvik
