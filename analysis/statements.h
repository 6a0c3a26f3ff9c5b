#pragma once

#include "analysis/conversions.h"
#include "analysis/symbol_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a passed check recognised of each statement, typed: names bound to
// their symbols, literals converted, operators as enums. Every reader of the
// program's structure reads these records; none goes back to the tokens'
// text for their meaning.
//
// What a passed check lets stand where:
//   int "=" chain      int variables, int literals
//   float "=" chain    int and float variables, int and float literals
//   bool "="           one bool literal
//   compound value     as the chain of the target's type, one operand
//   if condition       a bool literal alone; a bool variable alone, or with
//                      "==" or "!=" and a chain of bool variables, bool
//                      literals and numbers (the first decides); or a number
//                      variable or literal, any comparison and a chain of
//                      number variables and literals
//   for                init: one number literal (an int one for an int
//                      variable); test: the variable against one number
//                      variable or literal; update value: one number literal,
//                      a float variable, or an int variable updating an int
// A literal keeps its own type: "3" in a float chain is an int literal,
// which a float chain reads as the float nearest to its `number`.
namespace tarvik {

// Tokens of the source, first and last included.
struct TokenSpan {
    std::int32_t first { -1 };
    std::int32_t last { -1 };
};

// `count` items of a pool, from its item `first`.
template <typename Item>
struct PoolRange {
    std::uint32_t first { 0 };
    std::uint32_t count { 0 };
};

enum class StatementKind : std::uint8_t { declaration, assignment, if_statement, for_statement, input, output };

// `other`: no comparison, a condition that is one value (true, false, a bool variable).
enum class Comparison : std::uint8_t { equal, not_equal, less, greater, less_equal, greater_equal, other };

// The comparisons as the program writes them.
inline constexpr std::pair<std::string_view, Comparison> comparisons[] {
    { "==", Comparison::equal }, { ">=", Comparison::greater_equal }, { "<=", Comparison::less_equal },
    { ">", Comparison::greater }, { "<", Comparison::less }, { "!=", Comparison::not_equal },
};

// A comparison as the program writes it; empty for `other`.
constexpr std::string_view spelling(Comparison comparison)
{
    for (const auto& [text, meaning] : comparisons)
        if (meaning == comparison)
            return text;
    return {};
}

enum class Arithmetic : std::uint8_t { add, subtract, multiply, divide };

// An arithmetic operator as the program writes it.
constexpr std::string_view spelling(Arithmetic arithmetic)
{
    constexpr std::string_view signs[] { "+", "-", "*", "/" };
    return signs[static_cast<std::size_t>(arithmetic)];
}

// "=", "++", "--", "+=", "-=", "*=", "/=".
enum class AssignOperator : std::uint8_t { assign, increment, decrement, add, subtract, multiply, divide };

// The arithmetic of a compound operator; none for "=", "++" and "--".
constexpr std::optional<Arithmetic> compound_arithmetic(AssignOperator op)
{
    switch (op) {
    case AssignOperator::add: return Arithmetic::add;
    case AssignOperator::subtract: return Arithmetic::subtract;
    case AssignOperator::multiply: return Arithmetic::multiply;
    case AssignOperator::divide: return Arithmetic::divide;
    default: return std::nullopt;
    }
}

// The typed parts of the statements, by kind.
namespace record {

// A variable read from its slot, or a literal.
struct Operand {
    enum Kind : std::uint8_t { variable, literal } kind { literal };
    std::int32_t token { -1 }; // where it stands
    Symbol var;                // variable
    Literal value;             // literal
};

// An operand of a term and how it joins the ones before it: by "*", or by "/"
// (the term's first operand joins nothing).
struct Factor {
    bool divides { false };
    Operand operand;
};

// Operands joined by "*" and "/". A term after the first follows a "+" or a
// "-" (`negative`), or is a negative number written against the term before
// it ("a -3": a term of its own, not negative, of the value -3).
struct Term {
    bool negative { false };
    std::uint32_t first { 0 }; // into Statements::factors
    std::uint32_t count { 0 };
};

// Terms summed in order, in Statements::terms. A compound operator's value, a
// condition's left side and the values in a for's header are chains too, of
// one operand.
using Chain = PoolRange<Term>;

// A target, an operator and a value: an assignment statement, an if's or a
// for's unbraced body, a for's initialisation and update.
struct Assignment {
    TokenSpan span; // target up to ";", or within a for's header up to its last token
    Symbol target;
    AssignOperator op { AssignOperator::assign };
    Chain value; // "=" and compound operators; empty for "++" and "--"
};

// Two chains and their comparison; with `other`, the left chain alone.
struct Condition {
    TokenSpan span;
    Comparison comparison { Comparison::other };
    Chain left;  // one operand
    Chain right; // empty with `other`
};

struct DeclaredName {
    Symbol var;
    std::int32_t token { -1 };
    bool has_value { false };
    Literal value; // one that the declared type takes
};

struct Declaration {
    TypeCode type { type_none };
    std::uint32_t first { 0 }; // into Statements::names
    std::uint32_t count { 0 };
};

// A body: a braced block, whose statements are its owner's children, or one
// assignment without braces, its one child.
struct Body {
    bool braced { false };
    TokenSpan span; // "{" to its "}" (last: -1 for a "{" never closed), or the assignment
};

struct IfStatement {
    Condition condition;
    Body body;
};

struct ForStatement {
    TypeCode declares { type_none }; // the type "int" or "float" the initialisation declares the variable with
    Assignment init;                 // "=" and a chain of the start value
    Condition test;                  // the variable, then a chain of the bound
    Assignment update;
    Body body;
};

struct OutputItem {
    bool is_text { false };
    std::int32_t token { -1 };
    std::string text; // a string's characters, without its quotes
    Symbol var;
};

using Output = PoolRange<OutputItem>; // in Statements::output_items

struct Input {
    Symbol target;
    std::int32_t token { -1 };
};

} // namespace record

// One statement: its kind, its tokens, and where its typed parts are, in the
// vector of its kind. Statements are listed in the order of their first
// tokens, each followed by its body's statements: a statement's children are
// the statements from it + 1 up to `end`, each followed by its own.
struct Statement {
    StatementKind kind { StatementKind::declaration };
    TokenSpan span;          // keyword or target up to ";", or to the ")" of an if's or a for's header
    std::uint32_t index { 0 }; // into Statements' vector of the kind
    std::uint32_t end { 0 };   // one past the last of its descendants in Statements::list
};

struct Statements {
    std::vector<Statement> list;
    std::vector<record::Declaration> declarations;
    std::vector<record::Assignment> assignments;
    std::vector<record::IfStatement> ifs;
    std::vector<record::ForStatement> fors;
    std::vector<record::Input> inputs;
    std::vector<record::Output> outputs;
    std::vector<record::DeclaredName> names;
    std::vector<record::OutputItem> output_items;
    std::vector<record::Term> terms;
    std::vector<record::Factor> factors;

    const record::Declaration& declaration(const Statement& s) const { return declarations[s.index]; }
    const record::Assignment& assignment(const Statement& s) const { return assignments[s.index]; }
    const record::IfStatement& if_statement(const Statement& s) const { return ifs[s.index]; }
    const record::ForStatement& for_statement(const Statement& s) const { return fors[s.index]; }
    const record::Input& input(const Statement& s) const { return inputs[s.index]; }
    const record::Output& output(const Statement& s) const { return outputs[s.index]; }

    std::span<const record::DeclaredName> names_of(const record::Declaration& d) const { return { names.data() + d.first, d.count }; }
    std::span<const record::OutputItem> items_of(const record::Output& o) const { return { output_items.data() + o.first, o.count }; }
    std::span<const record::Term> terms_of(record::Chain c) const { return { terms.data() + c.first, c.count }; }
    std::span<const record::Factor> factors_of(const record::Term& t) const { return { factors.data() + t.first, t.count }; }
    // The first operand of a chain: the whole of a one-operand chain.
    const record::Operand& first_operand(record::Chain c) const { return factors[terms[c.first].first].operand; }

    // The body of an if or a for.
    const record::Body& body(const Statement& s) const
    {
        return s.kind == StatementKind::if_statement ? ifs[s.index].body : fors[s.index].body;
    }
    record::Body& body(const Statement& s) { return const_cast<record::Body&>(std::as_const(*this).body(s)); }
    std::uint32_t index_of(const Statement& s) const { return static_cast<std::uint32_t>(&s - list.data()); }

    // The statements of the main block, in order, each once: their bodies'
    // statements are their children.
    template <typename Visit>
    void each_top_level(Visit visit) const { each_from(0, static_cast<std::uint32_t>(list.size()), visit); }
    // The statements of an if's or a for's body, in order.
    template <typename Visit>
    void each_child(const Statement& owner, Visit visit) const { each_from(index_of(owner) + 1, owner.end, visit); }

private:
    template <typename Visit>
    void each_from(std::uint32_t first, std::uint32_t end, Visit& visit) const
    {
        for (std::uint32_t k = first; k < end; k = list[k].end)
            visit(list[k]);
    }
};

} // namespace tarvik
