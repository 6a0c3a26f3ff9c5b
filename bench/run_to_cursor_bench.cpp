// Times the step controller's "run to the cursor": from the start of a program
// to the first step on LINE (1-based), in one go and in the slices a window
// would advance by, then one step back from there; then with the trace table
// filled as the window fills it (every step told) and as the page does (only
// the newest steps the table keeps told); prints one table row.
// Usage: run_to_cursor_bench FILE LINE
#include "trace/step_controller.h"
#include "trace/trace_rows.h"
#include "trace/trace_table.h"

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
    explicit NoConsole(const tarvik::CheckReport&) { }
    void append_line(std::string_view) override { }
};

// The trace table's rows, of every step or of the newest the table keeps.
class TableRows final : public tarvik::StepHost {
public:
    TableRows(const tarvik::CheckReport& report, bool newest_only)
        : table_(report, tarvik::TraceTable::Columns::with_calculation), newest_only_(newest_only)
    {
    }
    void append_line(std::string_view) override { }
    void step_done(const tarvik::StepDone& done) override
    {
        rows_.skip_to(done.event.number);
        table_.fill_row(done.event, done.store, done.lines, row_, done.calculation);
        rows_.append(row_);
    }
    std::uint64_t steps_to_tell() const override { return newest_only_ ? rows_.most_kept() : all_steps; }

private:
    tarvik::TraceTable table_;
    tarvik::TraceRows rows_;
    std::vector<std::string> row_;
    bool newest_only_;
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

template <typename Host, typename... HostOptions>
Arrival run_to(const tarvik::CheckReport& report, const tarvik::Program& program, int line, std::int64_t slice,
               double* step_back_microseconds, HostOptions... options)
{
    Host console(report, options...);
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
    const Arrival whole = run_to<NoConsole>(report, program, line, tarvik::StepController::unlimited, &back);
    const long after = peak_kib();
    const Arrival sliced = run_to<NoConsole>(report, program, line, 65'536, nullptr);
    const Arrival every_row = run_to<TableRows>(report, program, line, 65'536, nullptr, false);
    const Arrival newest_rows = run_to<TableRows>(report, program, line, 65'536, nullptr, true);
    std::printf("| T2 cursor  | run to line %d, %llu steps ahead: %.1f ms in one go, %.1f ms in slices of 65,536 steps; "
                "a step back there %.0f us; peak resident size %ld KiB before, %ld KiB after; "
                "with the trace table's rows %.1f ms, told only the newest it keeps %.1f ms |\n",
                line + 1, static_cast<unsigned long long>(whole.steps), whole.milliseconds, sliced.milliseconds, back,
                before, after, every_row.milliseconds, newest_rows.milliseconds);
    return 0;
}
