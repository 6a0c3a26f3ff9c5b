#pragma once

#include "analysis/token_list.h"
#include "interp/opcodes.h"
#include "interp/variable_store.h"

#include <cstdint>
#include <string>
#include <vector>

// The checked token list resolved once for running: numbers converted, names
// bound to their slots, statement ends and matching braces found. Every node
// keeps the meaning its tokens have when the token list is walked statement by
// statement; the interpreter executes the nodes.
namespace tarvik {

// A name bound to the slot the check gave it. `type` is the type it was
// declared with in the checked text (type_none for a name never declared).
struct VarRef {
    TypeCode type { type_none };
    std::int16_t slot { -1 };
};

// An operand: a number, or a variable read from its slot.
struct Operand {
    enum Kind : std::uint8_t { constant, variable } kind { constant };
    VarRef var;
    std::int32_t int_value { 0 };
    float float_value { 0.0f };
};

// One step of a chain evaluation. Terms are built from operands joined by "*"
// and "/" and summed in order as they are finished; the opcode names the kind
// of its operand, and a term of a single operand goes to the sum directly. A
// literal that does not convert makes the step `report`, the run-time error
// report.
struct ChainOp {
    Opcode code;
    std::int16_t slot { 0 };
    std::int32_t int_value { 0 };
    float float_value { 0.0f };
};

struct Chain {
    std::uint32_t first { 0 };
    std::uint32_t count { 0 };
};

struct Block {
    std::uint32_t first { 0 }; // into Program::statements
    std::uint32_t count { 0 };
};

struct Statement {
    enum Kind : std::uint8_t { declaration, assignment, if_statement, for_statement, cout, cin, fail } kind;
    std::uint32_t index; // into the vector of that kind
};

struct Declaration {
    struct Item {
        VarRef var;
        bool has_value { false };
        std::int32_t int_value { 0 };
        float float_value { 0.0f };
        bool bool_value { false };
    };
    TypeCode type;
    std::vector<Item> items;
};

enum class Arithmetic : std::uint8_t { add, subtract, multiply, divide };

// An assignment, by the type its target was declared with and its operator. It
// has an effect only once the target's declaration has run.
struct Assignment {
    enum Kind : std::uint8_t {
        nothing, int_chain, float_chain, set_bool, int_increment, int_decrement, float_increment, float_decrement,
        int_compound, float_compound,
    } kind { nothing };
    VarRef target;
    Chain chain;              // "=" with an int or float target
    bool bool_value { false }; // "=" with a bool target
    // A compound operator and its one operand.
    Arithmetic arithmetic { Arithmetic::add };
    Operand operand;
    double operand_double { 0.0 }; // a literal operand of a float compound operator
};

enum class Comparison : std::uint8_t { equal, not_equal, less, greater, less_equal, greater_equal, other };

struct Body {
    enum Kind : std::uint8_t { nothing, block, assignment } kind { nothing };
    std::uint32_t index { 0 }; // Block or Assignment
};

struct IfStatement {
    enum Form : std::uint8_t { constant, bool_alone, bool_compare, numeric } form { constant };
    bool constant_outcome { false };
    VarRef left;                  // bool_alone, bool_compare, numeric with a variable
    float left_number { 0.0f };   // numeric with a number on the left
    Comparison comparison { Comparison::other };
    // bool_compare: the right operand
    enum RightBool : std::uint8_t { is_true, is_false, variable, number } right_bool { number };
    VarRef right_var;
    Chain right_chain; // numeric
    Body body;
};

struct ForStatement {
    // Initialisation
    enum InitKind : std::uint8_t { declare_int, declare_float, existing } init_kind { existing };
    VarRef init_var;
    std::int32_t init_int { 0 };
    float init_float { 0.0f };
    // Test: both sides read as the type they were declared with.
    VarRef left;
    Comparison comparison { Comparison::other };
    VarRef bound_var;          // type_none: a number
    float bound_number { 0.0f };
    // Update
    enum UpdateOp : std::uint8_t { increment, decrement, assign, arithmetic } update_op { increment };
    Arithmetic update_arithmetic { Arithmetic::add };
    VarRef update_var;
    VarRef value_var;           // a name as the update value
    std::string value_text;     // the update value's token
    bool value_is_int { false };   // it converts as an integer
    std::int32_t value_int { 0 };
    bool value_is_real { false };  // it converts as a floating-point number
    double value_double { 0.0 };
    Body body;
};

struct CoutStatement {
    struct Item {
        bool is_text { true };
        std::string text;
        VarRef var;
    };
    std::vector<Item> items;
};

struct Program {
    Block main;
    std::vector<Statement> statements;
    std::vector<Block> bodies; // block bodies of if and for
    std::vector<Declaration> declarations;
    std::vector<Assignment> assignments;
    std::vector<IfStatement> ifs;
    std::vector<ForStatement> fors;
    std::vector<CoutStatement> couts;
    std::vector<VarRef> cins;
    std::vector<std::string> failures; // texts of errors that abandon the run
    std::vector<ChainOp> chain_ops;
    char separator { '.' };
};

// Bodies nested deeper than this abandon the run when they are reached.
constexpr int max_nesting = 2000;

// Resolves a token list that passed the check, with the names the check left in
// `symbols`. Never reads outside the token list.
Program compile(const TokenList& tokens, const VariableStore& symbols, char separator);

} // namespace tarvik
