#pragma once

#include "interp/code.h"

namespace tarvik {

// The tokens a host boxes for the step about to run: the step's own, and of
// an if's test only the condition between its parentheses.
TokenSpan highlighted_tokens(const StepSite& site);

} // namespace tarvik
