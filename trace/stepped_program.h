#pragma once

#include "analysis/check_source.h"
#include "interp/program.h"
#include "trace/step_controller.h"
#include "trace/trace_table.h"

namespace tarvik {

// A checked program and what a host that steps it makes of it, for as long as
// the run lasts: its run form, the step controller and the trace table, with
// the calculation of each step (which a host shows when asked).
struct SteppedProgram {
    SteppedProgram(const CheckReport& checked, StepHost& host)
        : report(checked), program(resolve(report)), controller(report, program, host), table(report, TraceTable::Columns::with_calculation)
    {
    }

    CheckReport report;
    Program program;
    StepController controller;
    TraceTable table;
};

} // namespace tarvik
