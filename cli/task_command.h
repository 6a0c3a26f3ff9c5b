#pragma once

namespace tarvik {

// `tarvik task check TASK`, given the arguments after "task". Returns the
// exit status: 0 a good task, 1 a broken one, 2 wrong arguments.
int task_command(int argc, char** argv);

} // namespace tarvik
