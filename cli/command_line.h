#pragma once

#include <optional>

namespace tarvik {

// Runs `tarvik tokens|check|run FILE` and `tarvik grade ...` without any window.
// Returns the exit status, or nothing when the arguments name no subcommand.
std::optional<int> run_command_line(int argc, char** argv);

} // namespace tarvik
