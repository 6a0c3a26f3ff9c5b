#include "trace/traced_run.h"

namespace tarvik {

TracedRun::TracedRun(const CheckReport& report, const Program& program, RowSink sink)
    : table_(report), sink_(std::move(sink)), run_(program, static_cast<RunOutput&>(*this), RunMode::stepped)
{
}

void TracedRun::after_step(const StepEvent& event)
{
    table_.fill_row(event, run_.store(), output_, row_);
    output_.clear();
    sink_(row_);
}

} // namespace tarvik
