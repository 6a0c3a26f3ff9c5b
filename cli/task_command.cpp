#include "cli/task_command.h"

#include "cli/locale_separator.h"
#include "cli/standard_output.h"
#include "grade/parallel_for.h"
#include "grade/task_check.h"

#include <iostream>
#include <string>
#include <string_view>

namespace tarvik {
namespace {

constexpr int exit_good = 0;
constexpr int exit_broken = 1;
constexpr int exit_usage = 2;

constexpr const char* usage = "Użycie: tarvik task check ZADANIE\n"
                              "  sprawdza katalog albo paczkę zadania (.zip): testy, nazwy, rozmiary,\n"
                              "  treść (zadanie.md) i wzorzec (wzorzec.cpp) na każdym teście\n";

} // namespace

int task_command(int argc, char** argv)
{
    if (argc != 2 || std::string_view(argv[0]) != "check") {
        std::cerr << usage;
        return exit_usage;
    }
    GradeOptions options;
    options.separator = regional_separator();
    options.workers = all_cores();
    const TaskCheck check = check_task(argv[1], options);
    StandardOutput out;
    for (const std::string& problem : check.problems)
        out.write(problem + '\n');
    if (check.problems.empty())
        out.write("Zadanie " + std::string(argv[1]) + " jest poprawne: testów " + std::to_string(check.cases)
                  + " (ukrytych " + std::to_string(check.hidden) + ")"
                  + (check.has_model_solution ? ", wzorzec zalicza każdy test.\n" : ", bez wzorca.\n"));
    return out.finish(check.problems.empty() ? exit_good : exit_broken);
}

} // namespace tarvik
