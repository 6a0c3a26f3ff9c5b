#pragma once

#include "analysis/check_source.h"
#include "analysis/messages.h"
#include "analysis/symbol_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The run form of a checked program, built from the statement records of its
// check (analysis/statements.h): chains as the links the code steps through,
// each statement in the form its execution takes. Every
// node keeps the meaning its tokens have when the program is walked statement
// by statement; the code a run executes is lowered from it (interp/code.h).
namespace tarvik {

// An operand: a number, or a variable read from its slot.
struct Operand {
    enum Kind : std::uint8_t { constant, variable } kind { constant };
    Symbol var;
    std::int32_t int_value { 0 };
    float float_value { 0.0f };
};

// A chain of values joined by operators, as the term list evaluates it: terms
// are built from operands joined by "*" and "/" and summed in order as they are
// finished. A lone "-" finishes the term and negates the next one; a number
// joined to its minus sign starts a new term of its own value.
struct ChainLink {
    enum Kind : std::uint8_t { first, add, subtract, multiply, divide } kind { first };
    Operand operand;
};

using Chain = PoolRange<ChainLink>; // in Program::chain_links

struct Node;
using Block = PoolRange<Node>; // in Program::nodes

// One statement of a block.
struct Node {
    enum Kind : std::uint8_t { declaration, assignment, if_statement, for_statement, cout, cin, fail } kind;
    std::uint32_t index; // into the vector of that kind
    TokenSpan span;      // the statement; an if's or a for's up to the ")" of its header
};

struct Declaration {
    struct Item {
        Symbol var;
        bool has_value { false };
        std::int32_t int_value { 0 };
        float float_value { 0.0f };
        bool bool_value { false };
    };
    std::vector<Item> items;
};

// An assignment, by the type its target was declared with and its operator. It
// has an effect only once the target's declaration has run.
struct Assignment {
    enum Kind : std::uint8_t {
        nothing, int_chain, float_chain, set_bool, int_increment, int_decrement, float_increment, float_decrement,
        int_compound, float_compound,
    } kind { nothing };
    TokenSpan span;
    Symbol target;
    Chain chain;               // "=" with an int or float target
    bool bool_value { false }; // "=" with a bool target
    // A compound operator and its one operand.
    Arithmetic arithmetic { Arithmetic::add };
    Operand operand;
    double operand_double { 0.0 }; // a literal operand of a float compound operator
};

struct Body {
    enum Kind : std::uint8_t { nothing, block, assignment } kind { nothing };
    std::uint32_t index { 0 }; // Block or Assignment
};

struct IfStatement {
    enum Form : std::uint8_t { constant, bool_alone, bool_compare, numeric } form { constant };
    bool constant_outcome { false };
    Symbol left;                // bool_alone, bool_compare, numeric with a variable
    float left_number { 0.0f }; // numeric with a number on the left
    Comparison comparison { Comparison::other };
    // bool_compare: the right operand
    enum RightBool : std::uint8_t { is_true, is_false, variable, number } right_bool { number };
    Symbol right_var;
    Chain right_chain; // numeric
    Body body;
};

struct ForStatement {
    // Initialisation
    enum InitKind : std::uint8_t { declare_int, declare_float, existing } init_kind { existing };
    Symbol init_var;
    std::int32_t init_int { 0 };
    float init_float { 0.0f };
    // Test: both sides read as the type they were declared with.
    Symbol left;
    Comparison comparison { Comparison::other };
    Symbol bound_var; // type_none: a number
    float bound_number { 0.0f };
    // A whole-number bound in int's range, against which an int on the left
    // compares as an int.
    std::optional<std::int32_t> int_bound;
    // Update
    enum UpdateOp : std::uint8_t { increment, decrement, assign, arithmetic } update_op { increment };
    Arithmetic update_arithmetic { Arithmetic::add };
    Symbol update_var;
    Symbol value_var;            // a name as the update value
    std::string value_text;      // the update value's token
    bool value_is_int { false }; // it converts as an integer
    std::int32_t value_int { 0 };
    bool value_is_real { false }; // it converts as a floating-point number
    double value_double { 0.0 };
    TokenSpan init_span, test_span, update_span;
    Body body;
};

struct CoutStatement {
    struct Item {
        bool is_text { true };
        std::string text;
        Symbol var;
    };
    std::vector<Item> items;
};

struct Program {
    Block main;
    std::vector<Node> nodes;
    std::vector<Block> bodies; // block bodies of if and for
    std::vector<Declaration> declarations;
    std::vector<Assignment> assignments;
    std::vector<IfStatement> ifs;
    std::vector<ForStatement> fors;
    std::vector<CoutStatement> couts;
    std::vector<Symbol> cins;
    std::vector<Message> failures; // errors that abandon the run when reached
    std::vector<ChainLink> chain_links;
    char separator { '.' };
};

// Bodies nested deeper than this abandon the run when they are reached.
constexpr int max_nesting = 2000;

// The run form of a report whose check passed.
Program resolve(const CheckReport& report);

} // namespace tarvik
