#pragma once

#include "analysis/symbol_table.h"

#include <cstdint>
#include <vector>

namespace tarvik {

enum class StatementKind : std::uint8_t { declaration, assignment, if_statement, for_statement, input, output };

// What the checker recognised of one statement, by token index. Statements are
// recorded in the order of their first tokens, so the statements of an if's or
// a for's body follow it, up to its body's last token.
struct Statement {
    StatementKind kind { StatementKind::declaration };
    // declaration: the declared type; assignment: the target's type; for: the
    // type its init declares, or type_none when it sets an existing variable.
    TypeCode type { type_none };
    int first { 0 };       // the keyword, or an assignment's target
    int last { 0 };        // the ";", or the ")" that closes an if's or a for's header
    int body_first { -1 }; // if, for: the body's "{" or its assignment's target
    int body_last { -1 };  // the body's matching "}" or ";"; -1 for a "{" never matched
    std::uint32_t parts { 0 }; // the statement's parts, from here in Statements::parts
};

// The parts of each kind, as token indexes in Statements::parts (-1 for a part
// that is absent):
//   declaration   count, then per name: name, initial value
//   assignment    operator, first token of the value (the chain runs to `last`, its ";")
//   if            left operand, comparison, first token of the right side (the chain
//                 runs to `last`, its ")")
//   for           first token of the init, variable, start value, test variable,
//                 comparison, bound, update variable, update operator, update value
//   input         variable
//   output        count, then the items
namespace parts {
constexpr int assignment_operator = 0, assignment_value = 1;
constexpr int if_left = 0, if_comparison = 1, if_right = 2;
constexpr int for_init = 0, for_variable = 1, for_start = 2, for_test_variable = 3, for_comparison = 4, for_bound = 5,
              for_update_variable = 6, for_update_operator = 7, for_update_value = 8;
constexpr int input_variable = 0;
} // namespace parts

struct Statements {
    std::vector<Statement> list;
    std::vector<int> parts;

    int part(const Statement& s, int k) const { return parts[s.parts + static_cast<std::uint32_t>(k)]; }
};

} // namespace tarvik
