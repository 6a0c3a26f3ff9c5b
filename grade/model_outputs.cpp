/*
 * Checks a model solution once, then shares the checked program among parallel runs, one for each
 * input, and stores a transcript or a verdict for each.
 */
#include "grade/model_outputs.h"

#include "grade/parallel_for.h"

#include <new>

namespace tarvik {

ModelOutputs model_outputs(std::string model, const std::vector<std::string>& inputs, const GradeOptions& options,
                           const std::atomic<bool>& stop)
{
    ModelOutputs result;
    SourceCheck check = check_submission(std::move(model), options.separator);
    if (!check.program) {
        result.check_line = std::move(check.last_report_line);
        return result;
    }
    // Sized before the threads start: each job writes only its own element, so no lock is needed.
    result.outputs.resize(inputs.size());
    parallel_for(inputs.size(), options.workers, [&](std::size_t k) {
        ModelOutput& output = result.outputs[k];
        try {
            CaseRun run = run_case(*check.program, inputs[k], options.limits, &stop);
            if (run.end == RunEnd::finished)
                output.transcript = std::move(run.transcript);
            else
                output.failure = verdict_of(run.end);
        } catch (const std::bad_alloc&) {
            // Caught inside the job, because an exception that leaves a thread's function ends the
            // whole program.
            output.failure = Verdict::runtime_error;
        }
    });
    return result;
}

} // namespace tarvik
