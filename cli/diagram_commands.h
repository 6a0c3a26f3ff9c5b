#pragma once

#include <string>

namespace tarvik {

// `tarvik flowchart FILE` writes the program's flowchart as SVG to standard
// output; `tarvik pseudocode FILE` writes its pseudocode. Both check first:
// after a failed check, or for a program too large to draw, they write the
// report or the reason to standard error, and nothing to standard output.
// Exit status as check's: 0 written, 1 not, 7 standard output could not be written.
int flowchart_command(std::string source, char separator);
int pseudocode_command(std::string source, char separator);

} // namespace tarvik
