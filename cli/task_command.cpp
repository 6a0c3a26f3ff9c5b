/*
 * Hands the task to check_task, with the regional separator and as many workers as all_cores()
 * gives, and prints the result: a line for each problem, or a single summary when there are none.
 * The report goes through StandardOutput, so finish() decides the final status.
 */
#include "cli/task_command.h"

#include "analysis/messages.h"
#include "cli/exit_status.h"
#include "modules/locale_separator.h"
#include "cli/standard_output.h"
#include "grade/parallel_for.h"
#include "grade/task_check.h"

#include <iostream>
#include <string>
#include <string_view>

namespace tarvik {
namespace {

constexpr const char* usage = "Użycie: tarvik task check ZADANIE\n"
                              "  sprawdza katalog albo paczkę zadania (.zip): testy, nazwy, rozmiary,\n"
                              "  treść (zadanie.md) i wzorzec (wzorzec.cpp) na każdym teście\n";

} // namespace

int task_command(int argc, char** argv)
{
    // The count is tested first, as argv[0] exists only when an argument was given.
    if (argc != 2 || std::string_view(argv[0]) != "check") {
        std::cerr << usage;
        return exit_code(ExitStatus::usage);
    }
    GradeOptions options;
    options.separator = regional_separator();
    options.workers = all_cores();
    const TaskCheck check = check_task(argv[1], options);
    StandardOutput out;
    for (const std::string& problem : check.problems)
        out.write(problem + '\n');
    // Only the list of problems decides whether the task is good; a model solution just changes
    // the wording.
    if (check.problems.empty())
        out.write(format_message(check.has_model_solution ? HostMessage::task_good_with_model
                                                          : HostMessage::task_good_without_model,
                                 argv[1], std::to_string(check.cases), std::to_string(check.hidden))
                  + '\n');
    // A failed write replaces either status.
    return out.finish(exit_code(check.problems.empty() ? ExitStatus::success : ExitStatus::failed));
}

} // namespace tarvik
