#pragma once

#include "interp/program.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvik {

// Emits the steps of one chain, each specialised to its kind of operand. A
// term of one operand is added to the sum directly, unless a later step reads
// the term itself; so a load, and then its addition, wait until the next step
// shows which form they take.
class ChainBuilder {
public:
    ChainBuilder(std::vector<ChainOp>& ops, bool is_float) : ops_(ops), is_float_(is_float), first_(ops.size()) { }

    void load(const Operand& operand, bool negated)
    {
        flush();
        pending_ = Pending::load;
        operand_ = operand;
        negated_ = negated;
    }

    void apply(char op, const Operand& operand)
    {
        load_term();
        last_operand_ = operand;
        emit(op == '*' ? (is_float_ ? Opcode::float_mul_const : Opcode::int_mul_const)
                       : (is_float_ ? Opcode::float_div_const : Opcode::int_div_const),
             operand);
    }

    // After an operand that did not convert: the operation with the operand it had.
    void apply_again(char op) { apply(op, last_operand_); }

    void append()
    {
        if (pending_ == Pending::load) {
            pending_ = Pending::add;
            return;
        }
        load_term();
        add_term();
    }

    void report()
    {
        load_term();
        ops_.push_back({ Opcode::report });
    }

    Chain finish()
    {
        flush();
        return { static_cast<std::uint32_t>(first_), static_cast<std::uint32_t>(ops_.size() - first_) };
    }

private:
    enum class Pending { nothing, load, add };

    // Opcodes come in groups: a constant, then an int variable, then (in float
    // chains) a float variable.
    void emit(Opcode constant_code, const Operand& operand)
    {
        int code = constant_code;
        if (operand.kind == Operand::variable)
            code += (is_float_ && operand.var.type == type_float) ? 2 : 1;
        ops_.push_back({ static_cast<Opcode>(code), operand.var.slot, operand.int_value, operand.float_value });
    }

    void emit_load() { emit(is_float_ ? Opcode::float_load_const : Opcode::int_load_const, operand_); }

    void add_term()
    {
        ops_.push_back({ negated_ ? (is_float_ ? Opcode::float_sub_term : Opcode::int_sub_term)
                                  : (is_float_ ? Opcode::float_add_term : Opcode::int_add_term) });
    }

    // The waiting steps in their short form: the operand straight into the sum.
    void flush()
    {
        if (pending_ == Pending::load)
            emit_load();
        else if (pending_ == Pending::add)
            emit(negated_ ? (is_float_ ? Opcode::float_sub_const : Opcode::int_sub_const)
                          : (is_float_ ? Opcode::float_add_const : Opcode::int_add_const),
                 operand_);
        pending_ = Pending::nothing;
    }

    // The waiting steps in the form that leaves the term loaded, for a step that reads it.
    void load_term()
    {
        if (pending_ != Pending::nothing)
            emit_load();
        if (pending_ == Pending::add)
            add_term();
        pending_ = Pending::nothing;
    }

    std::vector<ChainOp>& ops_;
    const bool is_float_;
    const std::size_t first_;
    Pending pending_ { Pending::nothing };
    Operand operand_;       // of the waiting load
    bool negated_ { false }; // the current term enters the sum negated
    Operand last_operand_;  // of the last "*" or "/"; 0 before the first
};

} // namespace tarvik
