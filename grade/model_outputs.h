#pragma once

#include "grade/grader.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What a model solution wrote on one input: its console, or why the run did
// not finish.
struct ModelOutput {
    std::optional<std::string> transcript; // as the grader compares it; none when the run failed
    Verdict failure { Verdict::ok };       // when there is no transcript
};

struct ModelOutputs {
    std::string check_line;           // the check report's last line when the check failed; then no outputs
    std::vector<ModelOutput> outputs; // by input, in their order
};

// Checks a model solution and runs it on every input, in parallel, with the
// grader's limits: the outputs that become a task's expected ones. Once
// `stop` is set the runs end soon, as failed ones.
ModelOutputs model_outputs(std::string model, const std::vector<std::string>& inputs, const GradeOptions& options,
                           const std::atomic<bool>& stop);

} // namespace tarvik
