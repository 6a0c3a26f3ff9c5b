#pragma once

#include "text/compare.h"
#include "grade/excerpt.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

enum class Verdict { ok, wrong, syntax_error, runtime_error, input_ended, step_limit, time_limit, output_limit };

constexpr std::string_view verdict_text(Verdict verdict)
{
    switch (verdict) {
    case Verdict::ok: return "OK";
    case Verdict::wrong: return "ŹLE";
    case Verdict::syntax_error: return "BŁĄD SKŁADNI";
    case Verdict::runtime_error: return "BŁĄD WYKONANIA";
    case Verdict::input_ended: return "KONIEC DANYCH";
    case Verdict::step_limit: return "LIMIT KROKÓW";
    case Verdict::time_limit: return "LIMIT CZASU";
    case Verdict::output_limit: return "LIMIT WYJŚCIA";
    }
    return "";
}

// Why a run counts as BŁĄD WYKONANIA when the grader ran out of memory for it.
constexpr std::string_view out_of_memory_reason = "za mało pamięci";

struct CaseResult {
    Verdict verdict { Verdict::ok };
    std::optional<Difference> difference; // only for a visible case that is wrong
    bool out_of_memory { false };         // a runtime_error for want of memory
};

// One case's result as it ends, with what the comparison of a visible case
// that failed shows: the first difference of its output from the expected one
// and the output around it.
struct CaseReport {
    std::size_t task_case { 0 }; // its place in the task
    CaseResult result;
    std::optional<Difference> difference;
    Excerpt output; // empty for a hidden case and one that passed
};

struct SubmissionResult {
    std::string file;              // as given on the command line
    std::string failure;           // why the file could not be read; empty when it was
    std::string check_line;        // the check report's last line, when the check failed
    std::vector<CaseResult> cases; // in the task's order; empty when the file was not read

    int passed() const
    {
        int count = 0;
        for (const CaseResult& result : cases)
            count += result.verdict == Verdict::ok;
        return count;
    }
};

} // namespace tarvik
