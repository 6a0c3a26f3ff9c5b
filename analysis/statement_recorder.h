#pragma once

#include "analysis/statements.h"

#include <cstdint>
#include <string_view>

namespace tarvik {

// How the next operand of a chain joins the ones before it.
enum class Join : std::uint8_t { plus, minus, times, divided };

// Builds the statement records as the checker accepts each token. A disabled
// recorder records nothing, for a check that only reports.
class StatementRecorder {
public:
    StatementRecorder(Statements& records, bool enabled) : records_(records), enabled_(enabled) { }

    // A statement begins at `token` and becomes the one recorded; it ends at
    // its ";", or at the "{" of its body (an if's or a for's last token is the
    // ")" of its header, set before).
    void begin(StatementKind kind, TypeCode type, int token);
    void set_last(int token);
    void end_statement(int token);

    // Declarations.
    void add_name(Symbol var, int token);
    void set_initial_value(const Literal& value);

    // The assignment recorded: the statement, or the for's init or update.
    void set_target(Symbol target);
    void set_operator(AssignOperator op);

    // The chain being built takes each operand as the checker accepts it.
    void start_chain();
    void join(Join next) { join_ = next; }
    void add_variable(Symbol var, int token);
    void add_literal(const Literal& value, int token);
    // A negative number written against the operand before it.
    void add_joined_number(const Literal& value, int token);

    // The condition recorded: the if's, or the for's test. Its left chain
    // ends at the comparison, the condition at its last token.
    void begin_condition(int token);
    void set_comparison(Comparison comparison);
    void end_condition(int last);

    // A for's header: the init, the test and the update, in turn.
    void set_declared_type(TypeCode type);
    void begin_for_part(int token);
    void end_for_part(int last);

    void add_output_text(std::string_view quoted, int token);
    void add_output_variable(Symbol var, int token);
    void set_input(Symbol target, int token);

    // The body of the statement recorded, beginning at `token`: its owner,
    // the statement's index in the list, or -1 when nothing is recorded.
    int begin_body(bool braced, int token);
    void end_body(int owner, int token);
    // At the end of the text: a body never closed holds all that follows.
    void end_open_body(int owner);

    // Once the check has passed: a number variable named "cout" is written
    // first by every output statement, as its keyword reads like the name.
    void write_cout_variable(Symbol cout);

private:
    Statement& statement() { return records_.list[static_cast<std::size_t>(current_)]; }
    record::Assignment& assignment();
    record::Condition& condition();
    void add_operand(record::Operand operand, bool new_term, bool negative, bool divides);
    record::Chain finished_chain() const
    {
        return { chain_first_, static_cast<std::uint32_t>(records_.terms.size()) - chain_first_ };
    }

    Statements& records_;
    const bool enabled_;
    int current_ { -1 };
    enum class ForPart : std::uint8_t { init, test, update } for_part_ { ForPart::init };
    std::uint32_t chain_first_ { 0 };
    Join join_ { Join::plus };
};

} // namespace tarvik
