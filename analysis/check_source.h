#pragma once

#include "analysis/checker.h"
#include "analysis/report.h"
#include "analysis/statements.h"
#include "analysis/symbol_table.h"
#include "analysis/token_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// All that a check of a source text found: the report's lines, and for a
// text that passed, what a run needs of it.
struct CheckReport {
    TokenList tokens;
    std::vector<ReportLine> lines; // the report under the editor, in order
    bool passed { false };
    std::optional<Place> error_mark; // the character or token the first error names
    SymbolTable symbols;
    Statements statements;
    char separator { '.' };

    std::vector<std::string> texts() const;
};

// The lexer, then, when it succeeds, the syntax checker. A host that only
// shows the report needs no statements recorded.
CheckReport check_source(std::string source, char separator, Recording recording = Recording::statements);

} // namespace tarvik
