#pragma once

#include "interp/run.h"
#include "predict/prediction.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// How a step answered before it ran came out: what the learner said, what
// the step did (as the trace writes it: the value, tak / nie, the printed
// lines, or "błąd" for a step that failed), its calculation, and the text a
// host shows: "Dobrze: 5." or "Źle: prawidłowa odpowiedź to 5. Obliczenie:
// 2 + 3 → 5."
struct PredictionVerdict {
    std::uint64_t step { 0 };
    bool right { false };
    std::string question;
    std::string answer;
    std::string right_answer;
    std::string calculation;
    std::string text;
};

// Przewiduj over a stepped run, for a host: the question before a step, the
// answer given to it, the verdict once the step ran, and the score, from
// which a step back takes the answers of the steps it undoes. Only a step
// answered through answer() is scored; the steps of other motions, and a
// question skipped, are not.
class StepPredictions {
public:
    explicit StepPredictions(const CheckReport& report) : report_(report), questions_(report) { }

    // The question for the step about to run at `next`; null when none.
    const PredictionQuestion* question(const StepSite* next) const { return next ? questions_.for_step(*next) : nullptr; }

    // The answer to `question`, given before step number `step` runs.
    void answer(std::uint64_t step, const PredictionQuestion& question, std::string text);

    // After a step: `store` holds the values after it, `printed` the lines it
    // printed. The verdict when the step was answered; null otherwise.
    const PredictionVerdict* step_done(const StepEvent& event, const VariableStore& store,
                                       std::span<const std::string> printed, std::string_view calculation);

    // `steps` steps remain done after a step back.
    void went_back(std::uint64_t steps);

    // The verdict of the last step done, while it stands.
    const PredictionVerdict* last() const { return last_ ? &*last_ : nullptr; }
    const PredictionScore& score() const { return score_; }

private:
    struct Pending {
        std::uint64_t step;
        const PredictionQuestion* question;
        std::string text;
    };

    const CheckReport& report_;
    PredictionQuestions questions_;
    std::optional<Pending> pending_;
    std::optional<PredictionVerdict> last_;
    PredictionScore score_;
};

} // namespace tarvik
