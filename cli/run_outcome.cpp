/*
 * Maps how a run ended to an exit status, with a message on standard error when it was abandoned
 * or its input ended.
 */
#include "cli/run_outcome.h"

#include "analysis/messages.h"
#include "cli/exit_status.h"

#include <iostream>

namespace tarvik {

int report_outcome(const RunOutcome& outcome)
{
    switch (outcome.status) {
    case RunOutcome::Status::finished:
        // A run can finish and still have reported an error, so finishing alone is not success.
        return exit_code(outcome.error_reported ? ExitStatus::runtime_error : ExitStatus::success);
    case RunOutcome::Status::abandoned: std::cerr << outcome.error_text << '\n'; break;
    case RunOutcome::Status::input_ended:
        std::cerr << message_template(Message::input_ended) << '\n';
        return exit_code(ExitStatus::input_ended);
    // Shares the abandoned status, but without a message.
    case RunOutcome::Status::stopped: break;
    }
    return exit_code(ExitStatus::abandoned);
}

} // namespace tarvik
