/*
 * Writes grading results as CSV rows of six cells under Polish headings. case_row() lays out a
 * case, and write_row() passes the cells through formula_safe() before making the record. Results
 * and task cases are paired by index, so a file's results must follow the task's order and not
 * outnumber its cases.
 */
#include "grade/csv_report.h"

#include "text/csv.h"

#include <array>
#include <string>

namespace tarvik {
namespace {

using Row = std::array<std::string, 6>;

// Every cell made safe: a file's name, and what a program printed, may look like a formula.
void write_row(std::ostream& out, const Row& row)
{
    Row cells;
    for (std::size_t k = 0; k < row.size(); ++k)
        cells[k] = formula_safe(row[k]);
    std::string record;
    append_csv_record(record, cells, CsvLineEnd::cr_lf);
    out << record;
}

Row case_row(const SubmissionResult& result, const TaskCase& task_case, const CaseResult& case_result)
{
    Row row { result.file, task_case.name, std::string(verdict_text(case_result.verdict)), "", "", "" };
    if (const std::optional<Difference>& difference = case_result.difference) {
        row[3] = std::to_string(difference->line);
        row[4] = difference->expected;
        row[5] = difference->actual;
    }
    // A program that failed the check or ran out of memory has no difference to show, so the last
    // column carries the reason.
    if (case_result.verdict == Verdict::syntax_error)
        row[5] = result.check_line;
    if (case_result.out_of_memory)
        row[5] = out_of_memory_reason;
    return row;
}

} // namespace

void write_csv_report(std::ostream& out, const Task& task, const std::vector<SubmissionResult>& results)
{
    write_row(out, { "plik", "test", "wynik", "wiersz", "oczekiwano", "otrzymano" });
    for (const SubmissionResult& result : results) {
        if (!result.failure.empty())
            write_row(out, { result.file, "", "", "", "", result.failure });
        // A file with no case results adds no rows here.
        for (std::size_t k = 0; k < result.cases.size(); ++k)
            write_row(out, case_row(result, task.cases[k], result.cases[k]));
    }
}

} // namespace tarvik
