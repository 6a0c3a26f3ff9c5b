#pragma once

#include "trace/step_calculation.h"
#include "trace/trace_table.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

// A stepped run that hands the row of each step of its trace table to a sink.
class TracedRun final : private RunOutput, private StepObserver {
public:
    using RowSink = std::function<void(std::span<const std::string> row)>;

    TracedRun(const CheckReport& report, const Program& program, RowSink sink,
              TraceTable::Columns columns = TraceTable::Columns::plain);

    const std::vector<std::string>& header() const { return table_.header(); }
    // At most `steps` steps; input, stop and the outcome go through run().
    Pause step(std::int64_t steps);
    Run& run() { return run_; }

private:
    void append_line(std::string_view text) override { output_.emplace_back(text); }
    bool before_step(const StepSite& site) override;
    void after_step(const StepEvent& event) override;

    TraceTable table_;
    std::optional<StepCalculation> calculation_;
    RowSink sink_;
    Run run_;
    std::vector<std::string> output_; // the lines of the step under way
    std::vector<std::string> row_;
};

} // namespace tarvik
