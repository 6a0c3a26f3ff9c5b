/*
 * Holds at most one answer until its step has run, then turns it into a verdict and an entry in
 * the score. A host calls answer() before the step and step_done() after it; going back drops the
 * waiting answer and whatever belongs to undone steps.
 */
#include "predict/step_predictions.h"

#include "analysis/messages.h"
#include "trace/trace_table.h"

namespace tarvik {
namespace {

std::string joined_lines(std::span<const std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

std::string verdict_text(const PredictionVerdict& verdict, PredictionQuestion::Kind kind)
{
    const std::string shown = kind == PredictionQuestion::output ? "„" + verdict.right_answer + "”" : verdict.right_answer;
    if (verdict.right)
        return format_message(HostMessage::prediction_right, shown);
    std::string text = format_message(HostMessage::prediction_wrong, shown);
    if (!verdict.calculation.empty())
        text += ' ' + format_message(HostMessage::prediction_calculation, verdict.calculation);
    return text;
}

} // namespace

void StepPredictions::answer(std::uint64_t step, const PredictionQuestion& question, std::string text)
{
    // Only the question's address is kept, so the question must live until step_done(); a second
    // answer replaces the first.
    pending_ = Pending { step, &question, std::move(text) };
}

const PredictionVerdict* StepPredictions::step_done(const StepEvent& event, const VariableStore& store,
                                                    std::span<const std::string> printed, std::string_view calculation)
{
    last_.reset();
    // An answer given for step 5 is thrown away, not judged, when step 6 is what ran.
    if (!pending_ || pending_->step != event.number) {
        pending_.reset();
        return nullptr;
    }
    const PredictionQuestion& question = *pending_->question;
    PredictionVerdict verdict { event.number, false, question.text, std::move(pending_->text), {}, std::string(calculation), {} };
    // The answer's text has been moved out by now, and the question lies outside pending_, so the
    // reference stays good.
    pending_.reset();
    if (event.failed) {
        verdict.right_answer = "błąd";
        verdict.right = failure_predicted(verdict.answer);
    } else {
        switch (question.kind) {
        case PredictionQuestion::value:
            // The shown value is parsed again for the comparison, so the learner is judged against
            // the digits displayed.
            verdict.right_answer = format_value(question.target, store, report_.separator);
            verdict.right = value_predicted(verdict.answer, verdict.right_answer, question.target.type);
            break;
        case PredictionQuestion::condition:
            verdict.right_answer = event.condition.value_or(false) ? "tak" : "nie";
            verdict.right = condition_predicted(verdict.answer, event.condition.value_or(false));
            break;
        case PredictionQuestion::output:
            verdict.right_answer = joined_lines(printed);
            verdict.right = output_predicted(verdict.answer, verdict.right_answer);
            break;
        }
    }
    // A failed cout is passed as a value so that błąd is shown without quotation marks.
    verdict.text = verdict_text(verdict, event.failed ? PredictionQuestion::value : question.kind);
    score_.answered(event.number, verdict.right);
    last_ = std::move(verdict);
    return &*last_;
}

void StepPredictions::went_back(std::uint64_t steps)
{
    pending_.reset();
    score_.went_back(steps);
    if (last_ && last_->step > steps)
        last_.reset();
}

} // namespace tarvik
