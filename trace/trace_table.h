#pragma once

#include "analysis/check_source.h"
#include "interp/run.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvik {

// A variable's value as cout writes it (floats with `separator`), bools as
// true and false.
std::string format_value(Symbol symbol, const VariableStore& store, char separator);

// The trace table of a stepped run, a row per step: krok (the step's number),
// wiersz (the 1-based line of its first token), instrukcja (its tokens joined
// by single blanks), warunek (prawda or fałsz for a test), then a column per
// declared name in the order of the declarations in the text, holding the
// value a step set (as cout writes it; bools as true and false), then wejście
// (the line a cin read) and wyjście (the console lines the step added, joined
// by LF). A name has one type, so a column is headed by the name alone. With
// the calculation, obliczenie follows warunek (trace/step_calculation.h).
class TraceTable {
public:
    enum class Columns : std::uint8_t { plain, with_calculation };
    static constexpr std::size_t calculation_column = 4;

    explicit TraceTable(const CheckReport& report, Columns columns = Columns::plain);

    const std::vector<std::string>& header() const { return header_; }

    // The row of the step `event`: `store` holds the values after it, `output`
    // the console lines it added, `calculation` its calculation (kept only
    // with that column). `row` is reused from step to step.
    void fill_row(const StepEvent& event, const VariableStore& store, std::span<const std::string> output,
                  std::vector<std::string>& row, std::string_view calculation = {});

private:
    struct SiteText {
        std::string line;
        std::string tokens;
    };
    const SiteText& site_text(const StepSite& site);

    const CheckReport& report_;
    bool with_calculation_;
    std::vector<std::string> header_;
    // The column of each symbol, by type and slot.
    std::array<std::array<std::int16_t, SymbolTable::capacity>, 3> columns_ {};
    std::unordered_map<std::int32_t, SiteText> site_texts_; // by the site's first token
};

} // namespace tarvik
