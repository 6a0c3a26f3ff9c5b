#pragma once

#include "predict/step_predictions.h"

#include <string>

namespace tarvik {

// Przewiduj in a stepped run's view, appended as its fields:
//  "question":"Jaka będzie wartość s?"|null (for the step about to run),
//  "prediction":{"step":3,"right":false,"question":"...","answer":"4",
//    "rightAnswer":"5","calculation":"2 + 3 → 5","text":"Źle: ..."}|null
//    (the last step's verdict),
//  "score":{"right":1,"answered":2,"text":"Trafione: 1/2"}
void append_prediction_fields(std::string& out, const StepPredictions& predictions, const StepSite* next);

} // namespace tarvik
