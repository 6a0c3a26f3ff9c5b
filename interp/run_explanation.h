#pragma once

#include "analysis/check_source.h"
#include "analysis/explanation.h"
#include "interp/program.h"
#include "interp/run_host.h"

#include <optional>
#include <string_view>

namespace tarvik {

// The explanation of a run's first run-time error: where the statement stands,
// which statement it is and the likely cause (which division, which value),
// with the statement corrected where a check would have prevented it. Nothing
// for a run without a run-time error. `source` is the text checked, as for
// explain_check; `error_span` is the run's Run::error_span().
std::optional<Explanation> explain_run(std::string_view source, const CheckReport& report,
                                       std::optional<TokenSpan> error_span, const RunOutcome& outcome);

} // namespace tarvik
