#pragma once

namespace tarvik {

// `tarvik trace [--max-steps N] FILE`, given the arguments after "trace": checks
// and runs FILE as `run` does, with the same input, and writes its trace table
// as CSV to standard output. Returns run's exit status, 2 for wrong arguments
// or an unreadable file, or 6 when the run was ended after N steps.
int trace_command(int argc, char** argv);

} // namespace tarvik
