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

enum class Recording { statements, report_only };

// Walks the token list once and reports the first syntax error; records the
// declared names and, unless only the report is wanted, every statement
// recognised.
CheckResult check(const TokenList& tokens, char separator, Recording recording = Recording::statements);

} // namespace tarvik
