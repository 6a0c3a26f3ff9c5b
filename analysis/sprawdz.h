#pragma once

#include "analysis/token_list.h"
#include "interp/variable_store.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Where the first error of a check lies in the source.
struct ErrorMark {
    int line { 0 };   // 0-based
    int column { 0 }; // 1-based; 0 when the whole line is meant
};

struct CheckReport {
    TokenList tokens;
    std::vector<std::string> messages; // the message panel's lines, in order
    bool passed { false };
    std::optional<ErrorMark> error_mark;
};

// The whole check of a source text: the lexer, then, when it succeeds, the
// syntax checker. The store's name tables become the checker's symbol table.
CheckReport sprawdz(std::string_view source, char separator, VariableStore& store);

} // namespace tarvik
