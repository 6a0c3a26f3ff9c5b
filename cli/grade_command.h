#pragma once

namespace tarvik {

// `tarvik grade [OPTIONS] TASK_DIR FILE...`, given the arguments after "grade".
// Returns the exit status: 0 every case passed, 1 some did not, 2 wrong
// arguments, an unreadable task folder or a report that could not be written.
int grade_command(int argc, char** argv);

} // namespace tarvik
