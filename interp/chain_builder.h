#pragma once

#include "interp/code.h"
#include "interp/program.h"

#include <bit>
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
    ChainBuilder(std::vector<Instruction>& code, bool is_float) : code_(code), is_float_(is_float) { }

    // Every link of a chain, then the end of its last term.
    void build(const ChainLink* links, std::uint32_t count)
    {
        for (const ChainLink* link = links; link != links + count; ++link) {
            switch (link->kind) {
            case ChainLink::first: load(link->operand, false); break;
            case ChainLink::add: append(); load(link->operand, false); break;
            case ChainLink::subtract: append(); load(link->operand, true); break;
            case ChainLink::multiply: apply(Opcode::int_mul_const, Opcode::float_mul_const, link->operand); break;
            case ChainLink::divide:
                apply(Opcode::int_div_const, Opcode::float_div_const, link->operand);
                if (!is_float_ && link->operand.kind == Operand::constant)
                    by_multiplication(code_.back());
                break;
            }
        }
        append();
        flush();
    }

private:
    enum class Pending { nothing, load, add };

    void load(const Operand& operand, bool negated)
    {
        flush();
        pending_ = Pending::load;
        operand_ = operand;
        negated_ = negated;
    }

    void apply(Opcode int_code, Opcode float_code, const Operand& operand)
    {
        if (pending_ == Pending::load && operand.kind == Operand::variable) {
            pair(int_code == Opcode::int_div_const, operand);
            return;
        }
        load_term();
        emit(is_float_ ? float_code : int_code, operand);
    }

    // A term's first operand (left, or a constant) times or over a variable
    // (slot), in one step. The opcodes come in order of the first operand's
    // kind (a constant, an int, a float), the operation (times, over) and the
    // variable's type (int, float); int chains have no float kinds.
    void pair(bool divides, const Operand& second)
    {
        static_assert(Opcode::int_var_div_var == Opcode::int_const_mul_var + 3
                      && Opcode::float_float_div_float == Opcode::float_const_mul_int + 11);
        // As emit() reads them: in float chains a variable of another type than float as an int.
        const bool first_variable = operand_.kind == Operand::variable;
        const int first_kind = !first_variable ? 0 : is_float_ && operand_.var.type == type_float ? 2 : 1;
        const int code = is_float_
            ? Opcode::float_const_mul_int + 4 * first_kind + 2 * divides + (second.var.type == type_float)
            : Opcode::int_const_mul_var + first_kind + 2 * divides;
        Instruction instruction { static_cast<Opcode>(code) };
        instruction.left = operand_.var.slot;
        instruction.value = operand_.int_value;
        instruction.float_value = operand_.float_value;
        instruction.slot = second.var.slot;
        code_.push_back(instruction);
        pending_ = Pending::nothing;
    }

    void append()
    {
        if (pending_ == Pending::load) {
            pending_ = Pending::add;
            return;
        }
        load_term();
        add_term();
    }

    // Opcodes come in groups: a constant, then an int variable, then (in float
    // chains) a float variable.
    void emit(Opcode constant_code, const Operand& operand)
    {
        int code = constant_code;
        if (operand.kind == Operand::variable)
            code += (is_float_ && operand.var.type == type_float) ? 2 : 1;
        Instruction instruction { static_cast<Opcode>(code) };
        instruction.slot = operand.var.slot;
        instruction.value = operand.int_value;
        instruction.float_value = operand.float_value;
        code_.push_back(instruction);
    }

    void emit_load() { emit(is_float_ ? Opcode::float_load_const : Opcode::int_load_const, operand_); }

    void add_term()
    {
        code_.push_back({ negated_ ? (is_float_ ? Opcode::float_sub_term : Opcode::int_sub_term)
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

    // An int division by a constant other than 0 and -1, which cannot fail,
    // as a multiplication and a shift of the dividend's magnitude: for
    // 1 <= d <= 2^31, l = ceil(log2 d), k = 31 + l and m = ceil(2^k / d) < 2^32,
    // m * d = 2^k + e with e < d, so a * m / 2^k = a / d + a * e / (d * 2^k), and
    // for every magnitude a <= 2^31 the last fraction is below 1 / d: its
    // floor is floor(a / d). The sign is then set as truncation toward zero gives.
    static void by_multiplication(Instruction& division)
    {
        const std::int32_t d = division.value;
        if (d == 0 || d == -1)
            return;
        const auto magnitude = static_cast<std::uint64_t>(d < 0 ? -static_cast<std::int64_t>(d) : d);
        const int shift = 31 + std::bit_width(magnitude - 1);
        const std::uint64_t multiplier = ((std::uint64_t { 1 } << shift) + magnitude - 1) / magnitude;
        division.op = d < 0 ? Opcode::int_div_negative : Opcode::int_div_positive;
        division.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(multiplier));
        division.slot = static_cast<std::int16_t>(shift);
    }

    std::vector<Instruction>& code_;
    const bool is_float_;
    Pending pending_ { Pending::nothing };
    Operand operand_;        // of the waiting load
    bool negated_ { false }; // the current term enters the sum negated
};

} // namespace tarvik
