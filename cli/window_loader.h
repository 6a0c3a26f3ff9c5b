#pragma once

namespace tarvik {

// Loads the window module (see module_symbol) and runs it. The
// command line starts without it, so that the subcommands load no GUI library.
int run_window(int argc, char** argv);

} // namespace tarvik
