/*
 * Writes out a step's calculation in two halves around its run. The constructor indexes the
 * report's assignments and conditions by first token; before looks the step up and, while the
 * store still holds the old values, builds the stages through ChainReader; after adds the result
 * from the store or the outcome from the event. site_, pending_ and stages_ carry one step from
 * before to after, so the calls must come in pairs with the same StepSite object.
 */
#include "trace/step_calculation.h"

#include "analysis/conversions.h"
#include "interp/int_arithmetic.h"
#include "trace/trace_table.h"

#include <optional>
#include <string_view>

namespace tarvik {
namespace {

constexpr std::string_view arrow = " → ";

// " op value", a negative value in parentheses.
void append_after(std::string& text, std::string_view op, std::string_view value)
{
    // With text "3", op "-" and value "-2" this gives "3 - (-2)".
    text += ' ';
    text += op;
    text += ' ';
    const bool negative = !value.empty() && value.front() == '-';
    if (negative)
        text += '(';
    text += value;
    if (negative)
        text += ')';
}

// Reads a chain with the values of a store: as text, and term by term as the
// run computes it, in int arithmetic or in single precision.
class ChainReader {
public:
    ChainReader(const CheckReport& report, const VariableStore& store, bool in_float)
        : records_(report.statements), store_(store), separator_(report.separator), in_float_(in_float)
    {
    }

    // A variable as the trace writes it; a literal as the value the run uses.
    std::string text(const record::Operand& o) const
    {
        if (o.kind == record::Operand::variable)
            return format_value(o.var, store_, separator_);
        if (o.value.type == type_bool)
            return o.value.truth ? "true" : "false";
        if (in_float_)
            return format_float(static_cast<float>(o.value.number), separator_);
        return format_int(o.value.int_value);
    }

    // The chain with each operand's value.
    std::string substituted(record::Chain chain) const
    {
        // With ints a = 2, b = 3 and c = -4, a + b * c gives "2 + 3 * (-4)". The factor's address,
        // not its value, tells whether it opens its term, so b * b still gets its "*".
        std::string result;
        bool first = true;
        for (const record::Term& term : records_.terms_of(chain)) {
            for (const record::Factor& factor : records_.factors_of(term)) {
                const std::string value = text(factor.operand);
                if (first)
                    result = value;
                else if (&factor != &records_.factors_of(term).front())
                    append_after(result, factor.divides ? "/" : "*", value);
                else
                    append_after(result, term.negative ? "-" : "+", value);
                first = false;
            }
        }
        return result;
    }

    // The chain with each term's value, the "+" and "-" between terms kept;
    // none when an int quotient cannot be made.
    std::optional<std::string> term_values(record::Chain chain) const
    {
        // With ints a = 2, b = 3 and c = -4, a + b * c gives "2 + (-12)".
        std::string result;
        bool first = true;
        for (const record::Term& term : records_.terms_of(chain)) {
            std::string value;
            if (in_float_) {
                value = format_float(float_term(term), separator_);
            } else if (const std::optional<std::int32_t> int_value = int_term(term)) {
                value = format_int(*int_value);
            } else {
                return std::nullopt;
            }
            if (first)
                result = value;
            else
                append_after(result, term.negative ? "-" : "+", value);
            first = false;
        }
        return result;
    }

    // A condition's side: its terms summed in single precision.
    float float_sum(record::Chain chain) const
    {
        // Terms are added in the chain's order, as float rounding depends on it: 2 - 3 * 1.5 goes
        // 0, 2, -2.5.
        float sum = 0.0f;
        for (const record::Term& term : records_.terms_of(chain))
            sum = (term.negative ? -float_term(term) : float_term(term)) + sum;
        return sum;
    }

    bool has_variable(record::Chain chain) const
    {
        for (const record::Term& term : records_.terms_of(chain))
            for (const record::Factor& factor : records_.factors_of(term))
                if (factor.operand.kind == record::Operand::variable)
                    return true;
        return false;
    }
    // Several terms, or one term of several factors. The count is tested first, so terms is read
    // only for a chain that has a term.
    bool has_operator(record::Chain chain) const { return chain.count > 1 || (chain.count == 1 && records_.terms[chain.first].count > 1); }
    bool multiplies(record::Chain chain) const
    {
        for (const record::Term& term : records_.terms_of(chain))
            if (term.count > 1)
                return true;
        return false;
    }

private:
    std::int32_t int_value(const record::Operand& o) const
    {
        return o.kind == record::Operand::variable ? store_.int_values[static_cast<std::size_t>(o.var.slot)] : o.value.int_value;
    }
    float float_value(const record::Operand& o) const
    {
        if (o.kind == record::Operand::literal)
            return static_cast<float>(o.value.number);
        const auto slot = static_cast<std::size_t>(o.var.slot);
        return o.var.type == type_int ? static_cast<float>(store_.int_values[slot]) : store_.float_values[slot];
    }

    // Works left to right with int division at each step: 7 / 2 * 2 goes 7, 3, 6. quotient_fails
    // is asked before dividing, as an int division by zero, or of the least int32 by -1, is
    // undefined in C++.
    std::optional<std::int32_t> int_term(const record::Term& term) const
    {
        std::int32_t value = 0;
        for (const record::Factor& factor : records_.factors_of(term)) {
            const std::int32_t operand = int_value(factor.operand);
            if (&factor == &records_.factors_of(term).front())
                value = operand;
            else if (!factor.divides)
                value = multiply_wrapping(value, operand);
            else if (quotient_fails(value, operand))
                return std::nullopt;
            else
                value /= operand;
        }
        return value;
    }
    // The same walk in floats, with no failing case: 7 / 2 * 2 goes 7, 3.5, 7.
    float float_term(const record::Term& term) const
    {
        float value = 0.0f;
        for (const record::Factor& factor : records_.factors_of(term)) {
            const float operand = float_value(factor.operand);
            if (&factor == &records_.factors_of(term).front())
                value = operand;
            else
                value = factor.divides ? value / operand : value * operand;
        }
        return value;
    }

    const Statements& records_;
    const VariableStore& store_;
    char separator_;
    bool in_float_;
};

} // namespace

StepCalculation::StepCalculation(const CheckReport& report) : report_(report)
{
    // The parts point into the report's records, so those must stay in place as long as this
    // object is used.
    const Statements& records = report.statements;
    for (const Statement& s : records.list) {
        switch (s.kind) {
        case StatementKind::assignment: parts_[s.span.first].assignment = &records.assignment(s); break;
        case StatementKind::if_statement: parts_[s.span.first].condition = &records.if_statement(s).condition; break;
        // Each of the three parts of a for gets its own entry, keyed by its own first token and
        // not by that of the for, so that before can find it as a separate step.
        case StatementKind::for_statement: {
            const record::ForStatement& f = records.for_statement(s);
            parts_[f.init.span.first].assignment = &f.init;
            parts_[f.test.span.first].condition = &f.test;
            parts_[f.update.span.first].assignment = &f.update;
            break;
        }
        default: break;
        }
    }
}

void StepCalculation::before(const StepSite& site, const VariableStore& store)
{
    const auto found = parts_.find(site.span.first);
    site_ = &site;
    // A step not in the index gets an empty Part, which leaves stages_ empty and makes after
    // return nothing.
    pending_ = found == parts_.end() ? Part {} : found->second;
    stages_.clear();
    if (pending_.assignment)
        stages_ = assignment_stages(*pending_.assignment, store);
    else if (pending_.condition)
        stages_ = condition_stages(*pending_.condition, store);
}

std::string StepCalculation::after(const StepEvent& event, const VariableStore& store)
{
    // Compares addresses: an equal copy of the site does not match.
    if (stages_.empty() || &event.site != site_)
        return {};
    std::string text = std::move(stages_);
    // A moved-from string has no sure content; clearing it also makes a second call for the same
    // step return nothing.
    stages_.clear();
    // Added before the outcome is known; the last branch cuts it off again when a condition's
    // event brings no outcome.
    text += arrow;
    if (event.failed)
        text += "błąd";
    else if (pending_.assignment)
        text += format_value(pending_.assignment->target, store, report_.separator);
    else if (event.condition)
        text += *event.condition ? "prawda" : "fałsz";
    else
        text.resize(text.size() - arrow.size());
    return text;
}

std::string StepCalculation::assignment_stages(const record::Assignment& a, const VariableStore& store) const
{
    const bool in_float = a.target.type == type_float;
    if (a.target.type != type_int && !in_float)
        return {}; // a bool takes a literal
    const ChainReader chain(report_, store, in_float);
    // The store is still as it was before the step, so this is the old value: x++ on an int 4
    // gives "4 + 1", and after adds the 5.
    std::string text = format_value(a.target, store, report_.separator);
    switch (a.op) {
    case AssignOperator::increment: append_after(text, "+", "1"); return text;
    case AssignOperator::decrement: append_after(text, "-", "1"); return text;
    case AssignOperator::assign: break;
    default: {
        // The operand of a compound operator: a literal keeps its double
        // value (an int updated by a real number too).
        const record::Operand& operand = report_.statements.first_operand(a.value);
        const bool real = operand.kind == record::Operand::literal && (in_float || operand.value.type == type_float);
        // With an int target the reader would write a real literal by its int_value; calling
        // format_float on the double goes round that.
        const std::string value = real ? format_float(operand.value.number, report_.separator) : chain.text(operand);
        append_after(text, spelling(*compound_arithmetic(a.op)), value);
        return text;
    }
    }
    // A lone literal has no calculation to show; a lone variable does, as its value.
    if (!chain.has_variable(a.value) && !chain.has_operator(a.value))
        return {};
    text = chain.substituted(a.value);
    // With a single term, the term's value is the result itself, and without * or / the stage
    // would repeat the one before. If an int quotient fails, the stage is left out.
    if (a.value.count > 1 && chain.multiplies(a.value)) {
        if (const std::optional<std::string> terms = chain.term_values(a.value)) {
            text += arrow;
            text += *terms;
        }
    }
    return text;
}

std::string StepCalculation::condition_stages(const record::Condition& c, const VariableStore& store) const
{
    const Statements& records = report_.statements;
    const ChainReader chain(report_, store, true);
    const std::string left = chain.text(records.first_operand(c.left));
    if (c.comparison == Comparison::other)
        return left;
    const std::string_view comparison = spelling(c.comparison);
    std::string text = left;
    const record::Operand& right_first = records.first_operand(c.right);
    const bool bool_test = right_first.kind == record::Operand::literal ? right_first.value.type == type_bool
                                                                         : right_first.var.type == type_bool;
    if (bool_test || records.first_operand(c.left).var.type == type_bool) {
        // A bool compared: the first value on the right decides.
        append_after(text, comparison, chain.text(right_first));
        return text;
    }
    // With ints x = 5, a = 3 and b = 2, x > a * b gives "5 > 3 * 2", then a stage with the float
    // sum 6 on the right. Without an operator on the right that stage would only say the same
    // again.
    append_after(text, comparison, chain.substituted(c.right));
    if (chain.has_operator(c.right)) {
        text += arrow;
        text += left;
        append_after(text, comparison, format_float(chain.float_sum(c.right), report_.separator));
    }
    return text;
}

} // namespace tarvik
