#pragma once

#include "analysis/check_source.h"
#include "interp/run.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace tarvik {

// The calculation of a step, the way a pupil writes it in a trace table:
// stages joined by " → ", from the values before the step to the value the
// run stored (or prawda / fałsz for a test, or "błąd" for a step that failed).
// An assignment shows its chain with each variable's value, then, when a
// term multiplies or divides and there are several terms, each term's value,
// then the result; ++, --, += ... show the old value, the operator and the
// operand. A test shows both sides with their values, then a side's value
// where that side has an operator (conditions are computed in floating
// point), then its outcome. Declarations, cin, cout and an assignment of a
// literal have none.
class StepCalculation {
public:
    explicit StepCalculation(const CheckReport& report);

    // Before the step at `site` runs: `store` holds the values it reads.
    void before(const StepSite& site, const VariableStore& store);
    // After it: its calculation, empty for a step that has none (or that
    // began without `before`).
    std::string after(const StepEvent& event, const VariableStore& store);

private:
    struct Part {
        const record::Assignment* assignment { nullptr };
        const record::Condition* condition { nullptr };
    };

    std::string assignment_stages(const record::Assignment& a, const VariableStore& store) const;
    std::string condition_stages(const record::Condition& c, const VariableStore& store) const;

    const CheckReport& report_;
    std::unordered_map<std::int32_t, Part> parts_; // by the step's first token
    const StepSite* site_ { nullptr };             // the step under way
    Part pending_;
    std::string stages_;                           // its stages up to the result
};

} // namespace tarvik
