#pragma once

#include "analysis/report.h"
#include "analysis/token_list.h"

#include <string>
#include <vector>

namespace tarvik {

struct LexResult {
    TokenList tokens;             // the tokens made before any error
    std::vector<ReportLine> lines; // the report's lines from the lexer
    bool ok { false };            // else the last line names the rejected character
};

// Whether a character may stand inside a string: ASCII letters and digits,
// the blank and ( ) + , - . / : < = > ? \ _
bool allowed_in_string(unsigned char c);

// Splits a source text into tokens, line by line. Real-number tokens carry
// `separator` in place of the "." typed.
LexResult lex(std::string source, char separator);

} // namespace tarvik
