#pragma once

#include "interp/program.h"
#include "interp/run_host.h"
#include "interp/variable_store.h"

namespace tarvik {

// Runs a program: clears the store and executes the body of main.
RunOutcome run_program(const Program& program, VariableStore& store, RunHost& host);

} // namespace tarvik
