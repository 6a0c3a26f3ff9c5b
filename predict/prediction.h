#pragma once

#include "analysis/check_source.h"
#include "interp/code.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvik {

// A question a learner answers before a step runs.
struct PredictionQuestion {
    enum Kind : std::uint8_t {
        value,     // the new value of an assignment's target
        condition, // whether a test holds
        output,    // what a cout prints
    } kind { value };
    std::string text;
    Symbol target; // for `value`: the variable whose new value is asked
};

// The questions of a checked program, found by a step's first token: an
// assignment with a calculation, an if's or a for's test, a cout that prints
// a variable. Other steps ask nothing.
class PredictionQuestions {
public:
    explicit PredictionQuestions(const CheckReport& report);

    // The question for the step about to run at `site`, or none.
    const PredictionQuestion* for_step(const StepSite& site) const;

private:
    std::unordered_map<std::int32_t, PredictionQuestion> questions_;
};

// Whether `answer` predicts the step's outcome. A value is compared as a
// number: a float's answer may use "," or "." and trailing zeros, an int's
// must be the exact integer. A test takes tak / nie, prawda / fałsz. A printed
// text is compared line by line, blanks at line ends and empty final lines
// ignored (the grader's trailing comparison).
bool value_predicted(std::string_view answer, std::string_view right, TypeCode type);
bool condition_predicted(std::string_view answer, bool holds);
bool output_predicted(std::string_view answer, std::string_view printed);
// A step that fails takes "błąd".
bool failure_predicted(std::string_view answer);

// "Trafione: K/N" over the questions answered in a run; a step back takes
// back the answers of the steps it undoes.
class PredictionScore {
public:
    // The answer given before step number `step` (1-based) ran.
    void answered(std::uint64_t step, bool right);
    // `steps` steps remain done after a step back.
    void went_back(std::uint64_t steps);
    void clear() { answers_.clear(); }

    int right() const;
    int answered() const { return static_cast<int>(answers_.size()); }
    std::string text() const;

private:
    struct Answer {
        std::uint64_t step;
        bool right;
    };
    std::vector<Answer> answers_;
};

} // namespace tarvik
