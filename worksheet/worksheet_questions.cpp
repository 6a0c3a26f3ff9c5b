/*
 * Makes a worksheet's questions, with their answers, from a recorded run. A question on the
 * console comes first if anything was written, and the rest ask for variable values picked evenly
 * from the table's non-empty cells. Nothing is random, so the same run and count give the same
 * questions.
 */
#include "worksheet/worksheet_questions.h"

namespace tarvik {
namespace {

// The trace's columns before and after the variables.
constexpr std::size_t leading_columns = 4;
constexpr std::size_t trailing_columns = 2;

struct SetValue {
    std::size_t row;
    std::size_t column;
};

std::string joined(std::span<const std::string> lines, std::string_view separator)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += separator;
        text += line;
    }
    return text;
}

WorksheetQuestion output_question(const RunRecord& run)
{
    std::string question = run.input.empty() ? "Co wypisze program?"
                                             : "Co wypisze program dla danych " + joined(run.input, ", ") + "?";
    return { std::move(question), joined(run.output, " / ") };
}

std::vector<SetValue> set_values(const RunRecord& run)
{
    std::vector<SetValue> found;
    // With fewer than six columns the unsigned subtraction below would wrap round.
    if (run.header.size() < leading_columns + trailing_columns)
        return found;
    const std::size_t end = run.header.size() - trailing_columns;
    for (std::size_t row = 0; row < run.rows.size(); ++row)
        for (std::size_t column = leading_columns; column < end && column < run.rows[row].size(); ++column)
            if (!run.rows[row][column].empty())
                found.push_back({ row, column });
    return found;
}

} // namespace

std::vector<WorksheetQuestion> draw_questions(const RunRecord& run, std::size_t count)
{
    std::vector<WorksheetQuestion> questions;
    if (count == 0)
        return questions;
    if (!run.output.empty())
        questions.push_back(output_question(run));
    const std::vector<SetValue> candidates = set_values(run);
    // At least one question was asked for and at most one is drawn so far, so the subtraction
    // cannot go below zero.
    const std::size_t wanted = std::min(count - questions.size(), candidates.size());
    // The middles of `wanted` equal stretches of the candidates.
    for (std::size_t k = 0; k < wanted; ++k) {
        // For 10 candidates and 3 wanted, the indices are 10 / 6 = 1, 30 / 6 = 5 and 50 / 6 = 8.
        const SetValue& value = candidates[(2 * k + 1) * candidates.size() / (2 * wanted)];
        // Rows count from 0 but steps from 1, hence the added one.
        questions.push_back({ "Jaka będzie wartość " + run.header[value.column] + " po kroku "
                                  + std::to_string(value.row + 1) + "?",
                              run.rows[value.row][value.column] });
    }
    return questions;
}

} // namespace tarvik
