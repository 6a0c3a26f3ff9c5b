#pragma once

#include "analysis/check_source.h"

#include <string>
#include <vector>

namespace tarvik {

struct PseudocodeLine {
    std::string text;             // indented by four blanks a level
    int line { 0 };               // 0-based source line of its statement
    std::vector<int> step_tokens; // the first tokens of the steps it shows
};

// The program in the matura's pseudocode, a statement a line, for a program
// that passed the check and that drawing_refusal allows. A for that counts by
// one is "dla i = A, A + 1, …, B wykonuj"; any other is its init, then
// "dopóki test wykonuj" with the body and the update.
std::vector<PseudocodeLine> pseudocode(const CheckReport& report);

// The lines' texts, each ended by a line break.
std::string pseudocode_text(const std::vector<PseudocodeLine>& lines);

} // namespace tarvik
