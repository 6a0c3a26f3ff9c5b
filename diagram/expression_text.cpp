/*
 * Rebuilds the text of statements from the records of a check report, held by reference, so the
 * report must outlive the object. Assignments and conditions are written through chain, which
 * walks a sum of terms, each a product of factors, and operand turns each factor into a name or a
 * literal. Numbers are copied from the token list and not formatted from their values, which keeps
 * their digits as the program has them.
 */
#include "diagram/expression_text.h"

#include "diagram/program_shape.h"

namespace tarvik {
namespace {

constexpr std::string_view assign_arrow = " ← ";

// An int division is the school's div.
std::string_view arithmetic_sign(Arithmetic arithmetic, bool integer)
{
    return integer && arithmetic == Arithmetic::divide ? "div" : spelling(arithmetic);
}

} // namespace

// Gives an empty view for Comparison::other, which condition tests for before it writes a sign.
std::string_view comparison_sign(Comparison comparison)
{
    switch (comparison) {
    case Comparison::equal: return "=";
    case Comparison::not_equal: return "≠";
    case Comparison::less: return "<";
    case Comparison::greater: return ">";
    case Comparison::less_equal: return "≤";
    case Comparison::greater_equal: return "≥";
    case Comparison::other: break;
    }
    return {};
}

std::string ExpressionText::name(Symbol var) const { return report_.symbols.name(var); }

// A number as written, with the "." the token list holds as the decimal separator.
std::string ExpressionText::literal(const Literal& value, int token) const
{
    if (value.type == type_bool)
        return value.truth ? "prawda" : "fałsz";
    std::string text(report_.tokens.text(token));
    if (value.type == type_float)
        for (char& c : text)
            if (c == report_.separator)
                c = '.';
    return text;
}

std::string ExpressionText::operand(const record::Operand& operand) const
{
    return operand.kind == record::Operand::variable ? name(operand.var) : literal(operand.value, operand.token);
}

// A minus on the first term is written without a blank, a later one as an operator: the terms -a,
// b and -c give "-a + b - c".
std::string ExpressionText::chain(record::Chain chain, bool integer) const
{
    const Statements& s = report_.statements;
    std::string text;
    bool first_term = true;
    for (const record::Term& term : s.terms_of(chain)) {
        bool first_factor = true;
        for (const record::Factor& factor : s.factors_of(term)) {
            std::string operand_text = operand(factor.operand);
            if (first_factor && !first_term) {
                // A negative number written against the term before it subtracts its magnitude.
                const Literal& value = factor.operand.value;
                // Adding the literal -3 to a gives "a - 3", with erase taking off the leading
                // minus. Subtracting it gives "a - -3", since the term's own minus already fills
                // the operator.
                const bool joined_negative
                    = !term.negative && factor.operand.kind == record::Operand::literal && value.type != type_bool && value.number < 0;
                if (joined_negative)
                    operand_text.erase(0, 1);
                text += term.negative || joined_negative ? " - " : " + ";
            } else if (!first_factor) {
                text += ' ';
                text += arithmetic_sign(factor.divides ? Arithmetic::divide : Arithmetic::multiply, integer);
                text += ' ';
            } else if (term.negative) {
                text += "-";
            }
            text += operand_text;
            first_factor = false;
            // The size is in bytes but is tested only after a whole operand, so the cut never
            // falls inside a name, a number or a multi-byte sign.
            if (text.size() > max_drawn_text)
                return text + " …";
        }
        first_term = false;
    }
    return text;
}

std::string ExpressionText::condition(const record::Condition& condition) const
{
    std::string text = chain(condition.left, false);
    // Without a comparison the condition is its left chain alone, and the right one is not read.
    if (condition.comparison != Comparison::other) {
        text += ' ';
        text += comparison_sign(condition.comparison);
        text += ' ';
        text += chain(condition.right, false);
    }
    return text;
}

std::string ExpressionText::assignment(const record::Assignment& assignment) const
{
    const std::string target = name(assignment.target);
    // The target's type chooses between "div" and the plain sign, for the chain and for a compound
    // operator alike.
    const bool integer = assignment.target.type == type_int;
    std::string text = target + std::string(assign_arrow);
    switch (assignment.op) {
    case AssignOperator::assign: return text + chain(assignment.value, integer);
    case AssignOperator::increment: return text + target + " + 1";
    case AssignOperator::decrement: return text + target + " - 1";
    default: break;
    }
    // The other operators have returned by now. These repeat the target as the left operand:
    // dividing an int s by 2 in place gives "s ← s div 2".
    const std::optional<Arithmetic> arithmetic = compound_arithmetic(assignment.op);
    return text + target + ' ' + std::string(arithmetic_sign(arithmetic.value_or(Arithmetic::add), integer)) + ' '
           + chain(assignment.value, integer);
}

// Names without a value are left out, so "int a, b = 5" gives only "b ← 5", and a declaration with
// no values gives an empty list.
std::vector<std::string> ExpressionText::initialisations(const record::Declaration& declaration) const
{
    std::vector<std::string> texts;
    for (const record::DeclaredName& declared : report_.statements.names_of(declaration))
        if (declared.has_value)
            // "name = value": the value's token is the second after the name's.
            texts.push_back(name(declared.var) + std::string(assign_arrow) + literal(declared.value, declared.token + 2));
    return texts;
}

std::string ExpressionText::output_items(const record::Output& output) const
{
    std::string text;
    for (const record::OutputItem& item : report_.statements.items_of(output)) {
        // The quotes make even an empty string item two bytes long, so it still gets a separator
        // after it.
        if (!text.empty())
            text += ", ";
        text += item.is_text ? '"' + item.text + '"' : name(item.var);
        if (text.size() > max_drawn_text)
            return text + ", …";
    }
    return text;
}

} // namespace tarvik
