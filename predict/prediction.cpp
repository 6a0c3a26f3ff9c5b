/*
 * Builds the questions of a program once, from its checked statements, and later finds one by the
 * first token of the step about to run. The answer is judged by a separate function for each kind
 * of outcome. The score is a list of answers in rising step order, which lets a step back cut it
 * from the end.
 */
#include "predict/prediction.h"

#include "analysis/conversions.h"
#include "text/compare.h"

#include <optional>

namespace tarvik {
namespace {

// The source of a span, its tokens joined by blanks.
std::string span_text(const TokenList& tokens, TokenSpan span)
{
    std::string text;
    for (std::int32_t k = span.first; k <= span.last && k < tokens.size(); ++k) {
        if (!text.empty())
            text += ' ';
        text += tokens.text(k);
    }
    return text;
}

// Whether an assignment has a calculation: an operator, or a variable read.
bool calculated(const Statements& records, const record::Assignment& a)
{
    if (a.target.type != type_int && a.target.type != type_float)
        return false;
    // Any operator but plain = is enough, so a += 1 is asked although its value is a lone number.
    if (a.op != AssignOperator::assign)
        return true;
    const auto terms = records.terms_of(a.value);
    // a = 5 is one term with one literal and asks nothing; a = b, a = 2 * b and a = 2 + 3 do ask.
    return terms.size() > 1 || records.factors_of(terms.front()).size() > 1
        || records.first_operand(a.value).kind == record::Operand::variable;
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    // Text of blanks alone would leave first at npos, which substr refuses with an exception.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A number as the language reads one, with either decimal separator.
std::optional<double> float_of(std::string_view text)
{
    const std::string_view number = trimmed(text);
    const std::optional<double> with_comma = parse_float(number, ',');
    return with_comma ? with_comma : parse_float(number, '.');
}

} // namespace

PredictionQuestions::PredictionQuestions(const CheckReport& report)
{
    const Statements& records = report.statements;
    const auto ask_value = [&](const record::Assignment& a) {
        if (calculated(records, a))
            questions_[a.span.first] = { PredictionQuestion::value,
                "Jaka będzie wartość " + report.symbols.name(a.target) + "?", a.target };
    };
    // An if's step begins at its keyword, a for's test at the test.
    const auto ask_condition = [&](std::int32_t step, const record::Condition& c) {
        questions_[step]
            = { PredictionQuestion::condition, "Czy warunek " + span_text(report.tokens, c.span) + " będzie spełniony?", {} };
    };
    for (const Statement& s : records.list) {
        switch (s.kind) {
        case StatementKind::assignment: ask_value(records.assignment(s)); break;
        case StatementKind::if_statement: ask_condition(s.span.first, records.if_statement(s).condition); break;
        case StatementKind::for_statement: {
            const record::ForStatement& f = records.for_statement(s);
            // Only the test and the update are asked; the starting assignment is not.
            ask_condition(f.test.span.first, f.test);
            ask_value(f.update);
            break;
        }
        case StatementKind::output: {
            for (const record::OutputItem& item : records.items_of(records.output(s)))
                if (!item.is_text) {
                    questions_[s.span.first] = { PredictionQuestion::output, "Co wypisze ta instrukcja?", {} };
                    break;
                }
            break;
        }
        default: break;
        }
    }
}

// The pointer stays valid while this object lives, because the map is filled only in the
// constructor.
const PredictionQuestion* PredictionQuestions::for_step(const StepSite& site) const
{
    const auto found = questions_.find(site.span.first);
    return found == questions_.end() ? nullptr : &found->second;
}

bool value_predicted(std::string_view answer, std::string_view right, TypeCode type)
{
    if (type == type_float) {
        const std::optional<double> given = float_of(answer);
        const std::optional<double> value = float_of(right);
        // Both sides are rounded to float, the variable's own precision, so 0.1 and 0.100000001
        // count as equal.
        return given && value && static_cast<float>(*given) == static_cast<float>(*value);
    }
    const std::optional<std::int32_t> given = parse_int(trimmed(answer));
    // An answer that is no integer stops at the first test; an unreadable right value never equals
    // a number.
    return given && given == parse_int(trimmed(right));
}

bool condition_predicted(std::string_view answer, bool holds)
{
    const std::string_view word = trimmed(answer);
    if (word == "tak" || word == "prawda")
        return holds;
    if (word == "nie" || word == "fałsz")
        return !holds;
    // Other words, another letter case and an empty answer are wrong however the test came out.
    return false;
}

bool output_predicted(std::string_view answer, std::string_view printed)
{
    return !first_difference(printed, answer, CompareMode::trailing);
}

bool failure_predicted(std::string_view answer) { return trimmed(answer) == "błąd"; }

void PredictionScore::answered(std::uint64_t step, bool right)
{
    // Removes an earlier answer to this step and those after it: with answers for 2, 4 and 5,
    // answering 4 again leaves 2 and 4. Steps must start at 1, since 0 - 1 wraps to the largest
    // number and removes nothing.
    went_back(step - 1);
    answers_.push_back({ step, right });
}

void PredictionScore::went_back(std::uint64_t steps)
{
    // Looking only at the end is enough because answered() keeps the steps rising.
    while (!answers_.empty() && answers_.back().step > steps)
        answers_.pop_back();
}

int PredictionScore::right() const
{
    int count = 0;
    for (const Answer& a : answers_)
        count += a.right ? 1 : 0;
    return count;
}

std::string PredictionScore::text() const
{
    return "Trafione: " + std::to_string(right()) + "/" + std::to_string(answered());
}

} // namespace tarvik
