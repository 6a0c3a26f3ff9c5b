/*
 * Parses the arguments, checks and resolves the program, then steps it while every traced row
 * becomes a CSV record. TracedRun passes its rows to TableOutput through a callback; the loop in
 * trace_command grants steps, writes out the table, feeds input lines and decides when to end.
 * Messages go to standard error, apart from the table.
 */
#include "cli/trace_command.h"

#include "analysis/messages.h"
#include "cli/exit_status.h"
#include "cli/input_lines.h"
#include "cli/option_value.h"
#include "cli/run_outcome.h"
#include "cli/source_file.h"
#include "cli/standard_output.h"
#include "modules/locale_separator.h"
#include "text/csv.h"
#include "trace/traced_run.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {
namespace {

constexpr std::int64_t default_max_steps = 1'000'000;

constexpr const char* usage =
    "Użycie: tarvik trace [--calculation] [--max-steps N] PLIK\n"
    "  --calculation  dodaje kolumnę obliczenie (obliczenie kroku)\n"
    "  --max-steps N  najwyżej N kroków (1000000)\n";

struct TraceRequest {
    const char* file { nullptr };
    std::int64_t max_steps { default_max_steps };
    TraceTable::Columns columns { TraceTable::Columns::plain };
};

std::optional<TraceRequest> parse_arguments(int argc, char** argv)
{
    TraceRequest request;
    int files = 0;
    for (int k = 0; k < argc; ++k) {
        const std::string_view argument = argv[k];
        // A lone dash counts as a file name, and so does an empty argument.
        if (argument.substr(0, 1) != "-" || argument == "-") {
            request.file = argv[k];
            ++files;
        } else if (argument == "--calculation") {
            request.columns = TraceTable::Columns::with_calculation;
        } else if (argument != "--max-steps") {
            std::cerr << format_message(HostMessage::unknown_option, argument) << '\n';
            return std::nullopt;
        } else if (k + 1 == argc) {
            std::cerr << format_message(HostMessage::missing_option_value, argument) << '\n';
            return std::nullopt;
        } else if (!parse_positive(std::string_view(argv[++k]), request.max_steps)) {
            // The condition has already moved k on to the value, so argv[k] names it: `--max-steps
            // 0` reports 0.
            std::cerr << format_message(HostMessage::invalid_option_value, argument, argv[k]) << '\n';
            return std::nullopt;
        }
    }
    // A second file is refused rather than replacing the first. The caller prints the usage after
    // any refusal, so none is needed here.
    if (files != 1)
        return std::nullopt;
    return request;
}

// The CSV on standard output.
class TableOutput {
public:
    void record(std::span<const std::string> cells)
    {
        // The string is a member so that its memory can serve row after row.
        record_.clear();
        append_csv_record(record_, cells, CsvLineEnd::lf);
        out_.write(record_);
    }

    bool flush() { return out_.flush(); }
    int finish(int status) { return out_.finish(status); }

private:
    StandardOutput out_;
    std::string record_;
};

} // namespace

int trace_command(int argc, char** argv)
{
    const std::optional<TraceRequest> request = parse_arguments(argc, argv);
    if (!request) {
        std::cerr << usage;
        return exit_code(ExitStatus::usage);
    }
    // Lets cin buffer on its own, apart from C's stdio, which helps InputLines with its single
    // bytes. It has to come before the standard streams are used.
    std::ios::sync_with_stdio(false);
    std::optional<std::string> source = load_source(request->file);
    if (!source)
        return exit_code(ExitStatus::usage);
    const CheckReport report = check_source(std::move(*source), regional_separator());
    if (!report.passed) {
        for (const ReportLine& line : report.lines)
            std::cerr << line.text << '\n';
        return exit_code(ExitStatus::failed);
    }
    const Program program = resolve(report);
    TableOutput table;
    TracedRun traced(report, program, [&](std::span<const std::string> row) { table.record(row); }, request->columns);
    // Written before the first step, so that it is the first record.
    table.record(traced.header());
    Run& run = traced.run();
    // In slices, so that a failed write ends an endless run too.
    constexpr std::int64_t slice = 1 << 16;
    InputLines input(std::cin);
    std::string line;
    for (;;) {
        // A cin that waits has begun its step: it counts among those done.
        const std::int64_t left = request->max_steps - static_cast<std::int64_t>(run.steps_done());
        // With `--max-steps 100000` and slices that run to their end, the first gets 65536 steps
        // and the second 34464.
        const Pause pause = traced.step(std::min(left, slice));
        // The failure is remembered, so finish() returns output_failed and the 0 is never used.
        if (!table.flush())
            return table.finish(0);
        switch (pause) {
        case Pause::finished:
            return table.finish(report_outcome(run.outcome()));
        // The rows so far are already flushed when reading waits for the user. After end_input()
        // the loop still goes on, as the run has yet to report its own outcome.
        case Pause::needs_input:
            if (input.read(line))
                run.provide_input(std::move(line));
            else
                run.end_input();
            break;
        case Pause::running:
            // Below the limit only the slice is spent, and the next one follows. A run that
            // reports finished on its last allowed step is handled above and keeps its own status.
            if (static_cast<std::int64_t>(run.steps_done()) < request->max_steps)
                break;
            std::cerr << format_message(HostMessage::step_limit_reached, std::to_string(request->max_steps)) << '\n';
            return table.finish(exit_code(ExitStatus::step_limit));
        }
    }
}

} // namespace tarvik
