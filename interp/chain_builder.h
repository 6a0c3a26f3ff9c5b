#pragma once

#include "interp/code.h"
#include "interp/program.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarvik {

// Emits the steps of one chain, each specialised to its kind of operand. A
// term of one operand is added to the sum directly, unless a later step reads
// the term itself; so a load, and then its addition, wait until the next step
// shows which form they take.
// The steps that take one operand, by its kind.
struct ByOperand {
    Opcode number, int_variable, float_variable;
};

// The opcodes of one type of chain.
struct ChainOpcodes {
    ByOperand load, multiply, divide, add, subtract;
    Opcode add_term, subtract_term;
    // A term's first two operands: [the first a number, an int or a float
    // variable][times, over][the second an int, a float variable].
    Opcode pair[3][2][2];
};

inline constexpr ChainOpcodes int_chain {
    { int_load_const, int_load_var, int_load_var },
    { int_mul_const, int_mul_var, int_mul_var },
    { int_div_const, int_div_var, int_div_var },
    { int_add_const, int_add_var, int_add_var },
    { int_sub_const, int_sub_var, int_sub_var },
    int_add_term,
    int_sub_term,
    { { { int_const_mul_var, int_const_mul_var }, { int_const_div_var, int_const_div_var } },
      { { int_var_mul_var, int_var_mul_var }, { int_var_div_var, int_var_div_var } },
      { { int_var_mul_var, int_var_mul_var }, { int_var_div_var, int_var_div_var } } },
};

inline constexpr ChainOpcodes float_chain {
    { float_load_const, float_load_int, float_load_float },
    { float_mul_const, float_mul_int, float_mul_float },
    { float_div_const, float_div_int, float_div_float },
    { float_add_const, float_add_int, float_add_float },
    { float_sub_const, float_sub_int, float_sub_float },
    float_add_term,
    float_sub_term,
    { { { float_const_mul_int, float_const_mul_float }, { float_const_div_int, float_const_div_float } },
      { { float_int_mul_int, float_int_mul_float }, { float_int_div_int, float_int_div_float } },
      { { float_float_mul_int, float_float_mul_float }, { float_float_div_int, float_float_div_float } } },
};

class ChainBuilder {
public:
    ChainBuilder(std::vector<Instruction>& code, bool is_float)
        : code_(code), is_float_(is_float), opcodes_(is_float ? float_chain : int_chain)
    {
    }

    // Every link of a chain, then the end of its last term.
    void build(const ChainLink* given, std::uint32_t count)
    {
        std::vector<ChainLink> links(given, given + count);
        if (!is_float_)
            one_operand_term_first(links);
        start_ = code_.size();
        for (const ChainLink* link = links.data(); link != links.data() + count; ++link) {
            switch (link->kind) {
            case ChainLink::first: load(link->operand, false); break;
            case ChainLink::add: append(); load(link->operand, false); break;
            case ChainLink::subtract: append(); load(link->operand, true); break;
            case ChainLink::multiply: apply(opcodes_.multiply, false, link->operand); break;
            case ChainLink::divide: apply(opcodes_.divide, true, link->operand); break;
            }
        }
        append();
        flush();
    }

private:
    enum class Pending { nothing, load, add };

    static bool starts_term(const ChainLink& link) { return link.kind == ChainLink::add || link.kind == ChainLink::subtract; }

    // An int chain whose first term has several operands begins with its
    // last term of one number, or of one variable added, which the chain's
    // beginning then takes in the same step. Int sums wrap, so the order of
    // their additions changes no result, and such a term cannot fail.
    static void one_operand_term_first(std::vector<ChainLink>& links)
    {
        if (links.size() < 2 || starts_term(links[1]))
            return;
        for (std::size_t k = links.size() - 1; k > 0; --k) {
            ChainLink& moved = links[k];
            const bool alone = k + 1 == links.size() || starts_term(links[k + 1]);
            if (!starts_term(moved) || !alone || (moved.kind == ChainLink::subtract && moved.operand.kind != Operand::constant))
                continue;
            if (moved.kind == ChainLink::subtract)
                moved.operand.int_value = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(moved.operand.int_value));
            moved.kind = ChainLink::first;
            links.front().kind = ChainLink::add;
            std::rotate(links.begin(), links.begin() + static_cast<std::ptrdiff_t>(k), links.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            return;
        }
    }

    void load(const Operand& operand, bool negated)
    {
        flush();
        pending_ = Pending::load;
        operand_ = operand;
        negated_ = negated;
    }

    void apply(const ByOperand& opcodes, bool divides, const Operand& operand)
    {
        if (pending_ == Pending::load && operand.kind == Operand::variable) {
            pair(divides, operand);
            return;
        }
        if (pending_ == Pending::load && variable_by_constant(divides, operand))
            return;
        load_term();
        emit(opcodes, operand);
        if (divides && !is_float_ && operand.kind == Operand::constant)
            by_multiplication(code_.back());
        if (!divides)
            multiplication_into_quotient();
    }

    // A variable's quotient, then a multiplication: the quotient's step also
    // multiplies, by the operand of the multiplication, which stays in the
    // code for a failed division to go on with.
    void multiplication_into_quotient()
    {
        constexpr Opcode forms[][3] = {
            { int_var_div_var, int_mul_var, int_var_div_var_then_mul_var },
            { int_var_div_positive, int_mul_const, int_var_div_positive_then_mul_const },
            { int_var_div_negative, int_mul_const, int_var_div_negative_then_mul_const },
        };
        if (code_.size() < start_ + 2)
            return;
        Instruction& quotient = code_[code_.size() - 2];
        for (const auto& [divides, multiplies, fused] : forms)
            if (quotient.op == divides && code_.back().op == multiplies)
                quotient.op = fused;
    }

    // A term's first operand (left, or a constant) times or over a variable
    // (slot), in one step.
    void pair(bool divides, const Operand& second)
    {
        Instruction instruction { opcodes_.pair[kind_of(operand_)][divides][kind_of(second) == 2] };
        instruction.left = operand_.var.slot;
        instruction.value = operand_.int_value;
        instruction.float_value = operand_.float_value;
        instruction.slot = second.var.slot;
        pending_ = Pending::nothing;
        if (const std::optional<Opcode> fused = after_term(instruction.op)) {
            // The addition of the term before, in the same step.
            code_.back() = instruction;
            code_.back().op = *fused;
            return;
        }
        code_.push_back(instruction);
    }

    // A term's first operand, an int variable, times or over a constant
    // (divided by multiplication), in one step; false for other operands.
    bool variable_by_constant(bool divides, const Operand& constant)
    {
        if (is_float_ || operand_.kind != Operand::variable || constant.kind != Operand::constant)
            return false;
        Instruction instruction { divides ? int_div_const : int_var_mul_const };
        instruction.left = operand_.var.slot;
        instruction.value = constant.int_value;
        if (divides) {
            by_multiplication(instruction);
            if (instruction.op == int_div_const)
                return false;
            instruction.op = instruction.op == int_div_positive ? int_var_div_positive : int_var_div_negative;
        }
        code_.push_back(instruction);
        pending_ = Pending::nothing;
        return true;
    }

    // An int pair's form that also adds the term before it to the sum, or
    // subtracts it, when that is the chain's last step.
    std::optional<Opcode> after_term(Opcode pair) const
    {
        constexpr Opcode pairs[][3] = {
            { int_const_mul_var, int_add_then_const_mul_var, int_sub_then_const_mul_var },
            { int_var_mul_var, int_add_then_var_mul_var, int_sub_then_var_mul_var },
            { int_const_div_var, int_add_then_const_div_var, int_sub_then_const_div_var },
            { int_var_div_var, int_add_then_var_div_var, int_sub_then_var_div_var },
        };
        if (code_.size() == start_ || (code_.back().op != int_add_term && code_.back().op != int_sub_term))
            return std::nullopt;
        for (const auto& forms : pairs)
            if (forms[0] == pair)
                return forms[code_.back().op == int_add_term ? 1 : 2];
        return std::nullopt;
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

    // An operand's kind, as ByOperand and the pairs list them: in float chains
    // a variable of another type than float reads as an int.
    int kind_of(const Operand& operand) const
    {
        if (operand.kind != Operand::variable)
            return 0;
        return is_float_ && operand.var.type == type_float ? 2 : 1;
    }

    Opcode by_kind(const ByOperand& opcodes, const Operand& operand) const
    {
        const Opcode kinds[] = { opcodes.number, opcodes.int_variable, opcodes.float_variable };
        return kinds[kind_of(operand)];
    }

    void emit(const ByOperand& opcodes, const Operand& operand)
    {
        Instruction instruction { by_kind(opcodes, operand) };
        instruction.slot = operand.var.slot;
        instruction.value = operand.int_value;
        instruction.float_value = operand.float_value;
        code_.push_back(instruction);
    }

    void emit_load() { emit(opcodes_.load, operand_); }

    void add_term() { code_.push_back({ negated_ ? opcodes_.subtract_term : opcodes_.add_term }); }

    // The waiting steps in their short form: the operand straight into the sum.
    void flush()
    {
        if (pending_ == Pending::load)
            emit_load();
        else if (pending_ == Pending::add)
            emit(negated_ ? opcodes_.subtract : opcodes_.add, operand_);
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
    std::size_t start_ { 0 }; // where the chain's steps begin
    const bool is_float_;
    const ChainOpcodes& opcodes_;
    Pending pending_ { Pending::nothing };
    Operand operand_;        // of the waiting load
    bool negated_ { false }; // the current term enters the sum negated
};

} // namespace tarvik
