/*
 * Turns steps into rows of text for the trace table. The constructor fixes the header and notes in
 * columns_ where each variable's column is; fill_row() then uses that map to place the values a
 * step set. The text of a statement is built once by site_text() and reused whenever the step
 * comes round again.
 */
#include "trace/trace_table.h"

#include "analysis/conversions.h"

namespace tarvik {
namespace {

// These follow the order of the first four header cells; the calculation, if kept, comes right
// after them.
enum Column : std::size_t { step_number, line, statement, condition };

// Gives the first index into columns_, so `type` must be a variable's type and not type_none.
std::size_t type_index(TypeCode type) { return static_cast<std::size_t>(type) - 1; }

} // namespace

std::string format_value(Symbol symbol, const VariableStore& store, char separator)
{
    const auto slot = static_cast<std::size_t>(symbol.slot);
    switch (symbol.type) {
    case type_int: return format_int(store.int_values[slot]);
    case type_float: return format_float(store.float_values[slot], separator);
    case type_bool: return store.bool_values[slot] != 0 ? "true" : "false";
    case type_none: break;
    }
    return {};
}

TraceTable::TraceTable(const CheckReport& report, Columns columns)
    : report_(report), with_calculation_(columns == Columns::with_calculation)
{
    header_ = { "krok", "wiersz", "instrukcja", "warunek" };
    if (with_calculation_)
        header_.push_back("obliczenie");
    for (const Symbol symbol : report.symbols.in_order()) {
        // The header's size before the push is the new column's index: the first variable gets 4,
        // or 5 with the calculation.
        columns_[type_index(symbol.type)][static_cast<std::size_t>(symbol.slot)] = static_cast<std::int16_t>(header_.size());
        header_.push_back(report.symbols.name(symbol));
    }
    // These two must stay last, since fill_row() finds them by counting from the row's end.
    header_.push_back("wejście");
    header_.push_back("wyjście");
}

void TraceTable::fill_row(const StepEvent& event, const VariableStore& store, std::span<const std::string> output,
                          std::vector<std::string>& row, std::string_view calculation)
{
    row.resize(header_.size());
    // `row` still holds the step before, and cells this step has no value for must end up empty.
    for (std::string& cell : row)
        cell.clear();
    const SiteText& text = site_text(event.site);
    row[step_number] = std::to_string(event.number);
    row[line] = text.line;
    row[statement] = text.tokens;
    if (event.condition)
        row[condition] = *event.condition ? "prawda" : "fałsz";
    if (with_calculation_)
        row[TraceTable::calculation_column] = calculation;
    // Only variables this step set get a value. Each must be among the report's symbols, because
    // an unknown one would map to column 0 and overwrite the step number.
    for (const Symbol symbol : event.written)
        row[static_cast<std::size_t>(columns_[type_index(symbol.type)][static_cast<std::size_t>(symbol.slot)])] = format_value(symbol, store, report_.separator);
    std::string& input = row[row.size() - 2];
    if (event.input)
        input = *event.input;
    std::string& lines = row.back();
    for (std::size_t k = 0; k < output.size(); ++k) {
        if (k > 0)
            lines += '\n';
        lines += output[k];
    }
}

const TraceTable::SiteText& TraceTable::site_text(const StepSite& site)
{
    // The first token alone is the key, so sites that start at the same token share one text. The
    // returned reference outlives later insertions, as an unordered_map does not move its
    // elements.
    const auto [entry, added] = site_texts_.try_emplace(site.span.first);
    if (added) {
        const TokenList& tokens = report_.tokens;
        entry->second.line = std::to_string(tokens.line(site.span.first) + 1);
        for (int k = site.span.first; k <= site.span.last; ++k) {
            if (k > site.span.first)
                entry->second.tokens += ' ';
            entry->second.tokens += tokens.text(k);
        }
    }
    return entry->second;
}

} // namespace tarvik
