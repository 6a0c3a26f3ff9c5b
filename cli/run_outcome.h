#pragma once

#include "interp/run_host.h"

namespace tarvik {

// Writes why a run ended badly on standard error, and returns the exit status
// of `run` and `trace`: success, runtime_error, abandoned or input_ended.
int report_outcome(const RunOutcome& outcome);

} // namespace tarvik
