#pragma once

#include "worksheet/worksheet.h"

namespace tarvik {

// What the questions are drawn from: the trace's columns, the rows of the
// first steps with their values, and the run's whole input and console.
struct RunRecord {
    std::span<const std::string> header;
    std::span<const std::vector<std::string>> rows;
    std::span<const std::string> input;
    std::span<const std::string> output;
};

// Up to `count` questions: what the program writes, when it writes anything,
// then the values of variables after steps of the table, spread over it.
std::vector<WorksheetQuestion> draw_questions(const RunRecord& run, std::size_t count);

} // namespace tarvik
