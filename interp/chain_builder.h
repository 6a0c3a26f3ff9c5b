#pragma once

#include "interp/program.h"

#include <cstddef>
#include <vector>

namespace tarvik {

// Emits the steps of one chain, each specialised to its kind of operand. A
// term of one operand is added to the sum directly when nothing else needs it.
class ChainBuilder {
public:
    ChainBuilder(std::vector<ChainOp>& ops, bool is_float) : ops_(ops), is_float_(is_float), first_(ops.size()) { }

    void load(const Operand& operand, bool negated)
    {
        flush_load();
        fused_at_ = npos;
        pending_load_ = operand;
        has_pending_load_ = true;
        negated_ = negated;
    }

    void apply(char op, const Operand& operand)
    {
        flush_load();
        ensure_term();
        last_operand_ = operand;
        emit(op == '*' ? (is_float_ ? Opcode::float_mul_const : Opcode::int_mul_const)
                       : (is_float_ ? Opcode::float_div_const : Opcode::int_div_const),
             operand);
    }

    // After an operand that did not convert: the operation with the operand it had.
    void apply_again(char op) { apply(op, last_operand_); }

    void append()
    {
        if (has_pending_load_) {
            has_pending_load_ = false;
            fused_at_ = ops_.size();
            emit(negated_ ? (is_float_ ? Opcode::float_sub_const : Opcode::int_sub_const)
                          : (is_float_ ? Opcode::float_add_const : Opcode::int_add_const),
                 pending_load_);
            fused_operand_ = pending_load_;
            fused_negated_ = negated_;
            return;
        }
        ensure_term();
        ops_.push_back({ negated_ ? (is_float_ ? Opcode::float_sub_term : Opcode::int_sub_term)
                                  : (is_float_ ? Opcode::float_add_term : Opcode::int_add_term) });
    }

    void report()
    {
        flush_load();
        ops_.push_back({ Opcode::report });
    }

    Chain finish()
    {
        flush_load();
        return { static_cast<std::uint32_t>(first_), static_cast<std::uint32_t>(ops_.size() - first_) };
    }

private:
    // Opcodes come in groups: a constant, then an int variable, then (in float
    // chains) a float variable.
    void emit(Opcode constant_code, const Operand& operand)
    {
        int code = constant_code;
        if (operand.kind == Operand::variable)
            code += (is_float_ && operand.var.type == type_float) ? 2 : 1;
        ops_.push_back({ static_cast<Opcode>(code), operand.var.slot, operand.int_value, operand.float_value });
    }

    void flush_load()
    {
        if (!has_pending_load_)
            return;
        has_pending_load_ = false;
        emit(is_float_ ? Opcode::float_load_const : Opcode::int_load_const, pending_load_);
    }

    // A step that reads the term after its load was added to the sum directly:
    // load the term after all, then add it.
    void ensure_term()
    {
        if (fused_at_ == npos)
            return;
        const auto at = static_cast<std::ptrdiff_t>(fused_at_);
        fused_at_ = npos;
        const ChainOp add_term { fused_negated_ ? (is_float_ ? Opcode::float_sub_term : Opcode::int_sub_term)
                                                : (is_float_ ? Opcode::float_add_term : Opcode::int_add_term) };
        ops_.erase(ops_.begin() + at);
        const std::vector<ChainOp> tail(ops_.begin() + at, ops_.end());
        ops_.resize(static_cast<std::size_t>(at));
        emit(is_float_ ? Opcode::float_load_const : Opcode::int_load_const, fused_operand_);
        ops_.push_back(add_term);
        ops_.insert(ops_.end(), tail.begin(), tail.end());
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::vector<ChainOp>& ops_;
    const bool is_float_;
    const std::size_t first_;
    Operand pending_load_;
    bool has_pending_load_ { false };
    bool negated_ { false };
    Operand last_operand_; // of the last "*" or "/"; 0 before the first
    std::size_t fused_at_ { npos };
    Operand fused_operand_;
    bool fused_negated_ { false };
};

} // namespace tarvik
