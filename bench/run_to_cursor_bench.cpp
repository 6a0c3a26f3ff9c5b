// Times the step controller's "run to the cursor": from the start of a program
// to the first step on LINE (1-based), in one go and in the slices a window
// would advance by, then one step back from there; prints one table row.
// Usage: run_to_cursor_bench FILE LINE
#include "trace/step_controller.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class NoConsole final : public tarvik::StepHost {
public:
    void append_line(std::string_view) override { }
};

std::string read_program(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

long peak_kib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Arrival {
    double milliseconds;
    std::uint64_t steps;
};

Arrival run_to(const tarvik::CheckReport& report, const tarvik::Program& program, int line, std::int64_t slice,
               double* step_back_microseconds = nullptr)
{
    NoConsole console;
    tarvik::StepController controller(report, program, console);
    const Clock::time_point start = Clock::now();
    controller.run_to_line(line);
    tarvik::StepController::State state;
    while ((state = controller.advance(slice)) == tarvik::StepController::State::moving) {
    }
    const Arrival arrival { milliseconds_since(start), controller.steps_done() };
    if (state != tarvik::StepController::State::paused) {
        std::fprintf(stderr, "the run never reached line %d\n", line + 1);
        std::exit(1);
    }
    if (step_back_microseconds) {
        const Clock::time_point back = Clock::now();
        controller.step_back();
        *step_back_microseconds = milliseconds_since(back) * 1000.0;
    }
    return arrival;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: run_to_cursor_bench FILE LINE\n");
        return 2;
    }
    const tarvik::CheckReport report = tarvik::check_source(read_program(argv[1]), '.');
    if (!report.passed) {
        std::fprintf(stderr, "%s\n", report.lines.back().text.c_str());
        return 1;
    }
    const tarvik::Program program = tarvik::resolve(report);
    const int line = std::atoi(argv[2]) - 1;
    const long before = peak_kib();
    double back = 0.0;
    const Arrival whole = run_to(report, program, line, tarvik::StepController::unlimited, &back);
    const long after = peak_kib();
    const Arrival sliced = run_to(report, program, line, 65'536);
    std::printf("| T2 cursor  | run to line %d, %llu steps ahead: %.1f ms in one go, %.1f ms in slices of 65,536 steps; "
                "a step back there %.0f us; peak resident size %ld KiB before, %ld KiB after |\n",
                line + 1, static_cast<unsigned long long>(whole.steps), whole.milliseconds, sliced.milliseconds, back,
                before, after);
    return 0;
}
