/*
 * Drives a stepped run and turns each finished step into one table row for the sink. Printed lines
 * gather in output_ until that row is filled, and the optional calculation is primed before a step
 * and read after it.
 */
#include "trace/traced_run.h"

namespace tarvik {

TracedRun::TracedRun(const CheckReport& report, const Program& program, RowSink sink, TraceTable::Columns columns)
    : table_(report, columns), sink_(std::move(sink)), run_(program, static_cast<RunOutput&>(*this), RunMode::stepped)
{
    if (columns == TraceTable::Columns::with_calculation)
        calculation_.emplace(report);
}

Pause TracedRun::step(std::int64_t steps)
{
    const Pause pause = run_.step(steps, this);
    // A step the budget stopped before begins without before_step when the run goes on.
    if (pause == Pause::running && calculation_)
        if (const StepSite* next = run_.next_site())
            calculation_->before(*next, run_.store());
    return pause;
}

bool TracedRun::before_step(const StepSite& site)
{
    if (calculation_)
        calculation_->before(site, run_.store());
    return true;
}

void TracedRun::after_step(const StepEvent& event)
{
    table_.fill_row(event, run_.store(), output_, row_, calculation_ ? calculation_->after(event, run_.store()) : std::string());
    // Emptied once the row is filled, so the next row shows just the lines its own step prints.
    output_.clear();
    sink_(row_);
}

} // namespace tarvik
