#pragma once

#include "analysis/check_source.h"

#include <string>

// The statements' parts in the notation of school algorithms, as the
// flowchart and the pseudocode write them: "←" for assignment, "div" for an
// int division, "=", "≠", "≤", "≥" for comparisons, "prawda" and "fałsz",
// numbers as the program writes them, a blank around each operator.
namespace tarvik {

class ExpressionText {
public:
    explicit ExpressionText(const CheckReport& report) : report_(report) { }

    std::string name(Symbol var) const;
    std::string operand(const record::Operand& operand) const;
    // An int chain divides with "div". A chain, or a cout's items, longer
    // than max_drawn_text is cut after the operand or item that passes it.
    std::string chain(record::Chain chain, bool integer) const;
    std::string condition(const record::Condition& condition) const;
    // "s ← s + i" for "s += i", "i ← i + 1" for "i ++".
    std::string assignment(const record::Assignment& assignment) const;
    // The initialised names of a declaration, each as "name ← value".
    std::vector<std::string> initialisations(const record::Declaration& declaration) const;
    // The items joined by ", ", strings in quotes.
    std::string output_items(const record::Output& output) const;

private:
    std::string literal(const Literal& value, int token) const;

    const CheckReport& report_;
};

std::string_view comparison_sign(Comparison comparison);

} // namespace tarvik
