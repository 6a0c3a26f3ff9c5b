/*
 * Writes the prediction part of a stepped run's view as the tail of a JSON object the caller has
 * open: each field starts with a comma, so some field must already stand before it, and the
 * closing brace is the caller's.
 */
#include "web/bridge/page_prediction.h"

#include "web/bridge/page_json.h"

namespace tarvik {

void append_prediction_fields(std::string& out, const StepPredictions& predictions, const StepSite* next)
{
    out += ",\"question\":";
    if (const PredictionQuestion* question = predictions.question(next))
        append_json_string(out, question->text);
    else
        out += "null";
    out += ",\"prediction\":";
    if (const PredictionVerdict* verdict = predictions.last()) {
        out += "{\"step\":" + std::to_string(verdict->step) + ",\"right\":" + (verdict->right ? "true" : "false");
        // The verdict brings its own question along, since the field above asks about the step to
        // come, not the one already scored.
        out += ",\"question\":";
        append_json_string(out, verdict->question);
        out += ",\"answer\":";
        append_json_string(out, verdict->answer);
        out += ",\"rightAnswer\":";
        append_json_string(out, verdict->right_answer);
        out += ",\"calculation\":";
        append_json_string(out, verdict->calculation);
        out += ",\"text\":";
        append_json_string(out, verdict->text);
        out += '}';
    } else {
        out += "null";
    }
    const PredictionScore& score = predictions.score();
    out += ",\"score\":{\"right\":" + std::to_string(score.right()) + ",\"answered\":" + std::to_string(score.answered())
           + ",\"text\":";
    append_json_string(out, score.text());
    out += '}';
}

} // namespace tarvik
