#pragma once

#include "interp/run_host.h"

namespace tarvik {

// Writes why a run ended badly on standard error, and returns the exit status
// of `run` and `trace`: 0 ran cleanly, 3 a run-time error was reported, 4 the
// run was abandoned, 5 input ended while a cin waited.
int report_outcome(const RunOutcome& outcome);

} // namespace tarvik
