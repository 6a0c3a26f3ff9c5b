#pragma once

#include "analysis/report.h"
#include "analysis/statements.h"
#include "analysis/symbol_table.h"
#include "analysis/token_list.h"

#include <vector>

namespace tarvik {

struct CheckResult {
    std::vector<ReportLine> lines; // the report's lines from the checker on
    bool passed { false };
    SymbolTable symbols;
    Statements statements;
};

// Walks the token list once and reports the first syntax error; records the
// declared names and every statement recognised. `line_count` is the number
// of source lines, which the diagnostics at the end of the text name.
CheckResult check(const TokenList& tokens, int line_count, char separator);

} // namespace tarvik
