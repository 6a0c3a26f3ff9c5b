#include "cli/run_outcome.h"

#include "analysis/messages.h"

#include <iostream>

namespace tarvik {

int report_outcome(const RunOutcome& outcome)
{
    switch (outcome.status) {
    case RunOutcome::Status::finished: return outcome.error_reported ? 3 : 0;
    case RunOutcome::Status::abandoned: std::cerr << outcome.error_text << '\n'; return 4;
    case RunOutcome::Status::input_ended: std::cerr << message_template(Message::input_ended) << '\n'; return 5;
    case RunOutcome::Status::stopped: return 4;
    }
    return 4;
}

} // namespace tarvik
