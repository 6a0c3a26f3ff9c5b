#pragma once

#include "analysis/token_list.h"
#include "interp/program.h"
#include "interp/run_host.h"
#include "interp/variable_store.h"

namespace tarvik {

// Runs a checked token list: clears the store and executes the body of main.
// `store` holds the names of the check that passed.
RunOutcome wykonaj_program(const TokenList& tokens, VariableStore& store, char separator, RunHost& host);

// Runs an already compiled program.
RunOutcome run_program(const Program& program, VariableStore& store, RunHost& host);

} // namespace tarvik
