#include "interp/code.h"

#include "interp/chain_builder.h"

#include <algorithm>
#include <cstdint>

namespace tarvik {
namespace {

class Lowering {
public:
    Lowering(const Program& program, RunMode mode) : program_(program), mode_(mode) { }

    Code run()
    {
        block(program_.main);
        span_ = {};
        emit({ Opcode::end });
        return { std::move(code_), std::move(sites_), std::move(spans_) };
    }

private:
    std::int32_t here() const { return static_cast<std::int32_t>(code_.size()); }

    std::size_t emit(Instruction instruction)
    {
        code_.push_back(instruction);
        spans_.push_back(span_);
        return code_.size() - 1;
    }

    static Instruction node(Opcode op, std::uint32_t index)
    {
        Instruction instruction { op };
        instruction.value = static_cast<std::int32_t>(index);
        return instruction;
    }

    // Marks an instruction as the beginning of a step, in a stepped run's code.
    std::size_t begins_step(std::size_t at, StepSite::Kind kind, TokenSpan span)
    {
        if (mode_ == RunMode::stepped) {
            code_[at].site = static_cast<std::int32_t>(sites_.size());
            sites_.push_back({ kind, span });
        }
        return at;
    }

    void block(const Block& b)
    {
        std::vector<std::size_t> starts;
        for (std::uint32_t k = 0; k < b.count; ++k)
            starts.push_back(statement(program_.nodes[b.first + k]));
        for (const std::size_t start : starts)
            code_[start].exit = here();
    }

    // Emits one statement of a block; returns the position of its first instruction.
    std::size_t statement(const Node& s)
    {
        span_ = s.span;
        switch (s.kind) {
        case Node::declaration: return begins_step(emit(node(Opcode::declaration, s.index)), StepSite::statement, s.span);
        case Node::assignment: return assignment(s.index);
        case Node::if_statement: return if_statement(s.index, s.span);
        case Node::for_statement: return for_statement(s.index);
        case Node::cout: return begins_step(emit(node(Opcode::cout, s.index)), StepSite::statement, s.span);
        case Node::cin: return begins_step(emit(node(Opcode::cin, s.index)), StepSite::statement, s.span);
        case Node::fail: return emit(node(Opcode::fail, s.index));
        }
        return emit(node(Opcode::fail, 0));
    }

    std::size_t assignment(std::uint32_t index)
    {
        const Assignment& a = program_.assignments[index];
        span_ = a.span;
        if (a.kind != Assignment::int_chain && a.kind != Assignment::float_chain)
            return begins_step(emit(node(Opcode::assignment, index)), StepSite::statement, a.span);
        const bool is_float = a.kind == Assignment::float_chain;
        Instruction begin { is_float ? Opcode::float_chain_begin : Opcode::int_chain_begin };
        begin.slot = a.target.slot;
        const std::size_t start = begins_step(emit(begin), StepSite::statement, a.span);
        chain(a.chain, is_float);
        Instruction& last = code_.back();
        if (last.op == Opcode::int_add_term || last.op == Opcode::int_sub_term || last.op == Opcode::float_add_term
            || last.op == Opcode::float_sub_term) {
            // The last term and the store in one step.
            static_assert(Opcode::int_sub_term == Opcode::int_add_term + 1 && Opcode::float_sub_term == Opcode::float_add_term + 1);
            const bool subtracts = last.op == Opcode::int_sub_term || last.op == Opcode::float_sub_term;
            last.op = static_cast<Opcode>((is_float ? Opcode::float_add_term_store : Opcode::int_add_term_store) + subtracts);
            last.slot = a.target.slot;
        } else {
            Instruction store { is_float ? Opcode::float_chain_store : Opcode::int_chain_store };
            store.slot = a.target.slot;
            emit(store);
        }
        code_[start].jump = here();
        return start;
    }

    void chain(const Chain& c, bool is_float)
    {
        ChainBuilder(code_, is_float).build(program_.chain_links.data() + c.first, c.count);
        spans_.resize(code_.size(), span_);
    }

    std::size_t if_statement(std::uint32_t index, TokenSpan span)
    {
        span_ = span;
        const IfStatement& s = program_.ifs[index];
        std::size_t start = 0;
        std::size_t test = 0;
        if (s.form == IfStatement::numeric && s.right_chain.count == 1) {
            // One value on the right: compared as it stands.
            const Operand& right = program_.chain_links[s.right_chain.first].operand;
            const bool variable = right.kind == Operand::variable;
            Instruction compare = node(!variable ? Opcode::if_compare_const
                                           : right.var.type == type_int ? Opcode::if_compare_int
                                                                        : Opcode::if_compare_float,
                                       index);
            compare.slot = right.var.slot;
            compare.float_value = right.float_value;
            start = test = emit(compare);
        } else if (s.form == IfStatement::numeric) {
            start = emit({ Opcode::if_chain_begin });
            chain(s.right_chain, true);
            test = emit(node(Opcode::if_chain_test, index));
        } else {
            start = test = emit(node(Opcode::if_test, index));
        }
        begins_step(start, StepSite::if_test, span);
        code_[test].enters_block = s.body.kind == Body::block;
        body(s.body);
        code_[test].jump = here();
        return start;
    }

    std::size_t for_statement(std::uint32_t index)
    {
        if (mode_ == RunMode::stepped)
            return for_in_steps(index);
        const ForStatement& s = program_.fors[index];
        const bool enters_block = s.body.kind == Body::block;
        span_ = s.init_span;
        const std::size_t start = emit(node(Opcode::for_start, index));
        code_[start].enters_block = enters_block;
        const std::int32_t body_start = here();
        body(program_.fors[index].body);
        Instruction next = node(Opcode::for_next, index);
        next.jump = body_start;
        next.slot = static_cast<std::int16_t>(std::min<std::int32_t>(here() - body_start + 1, INT16_MAX));
        next.enters_block = enters_block;
        span_ = s.update_span;
        emit(next);
        code_[start].jump = here();
        return start;
    }

    std::size_t for_in_steps(std::uint32_t index)
    {
        const ForStatement& s = program_.fors[index];
        span_ = s.init_span;
        const std::size_t start = begins_step(emit(node(Opcode::for_init, index)), StepSite::for_init, s.init_span);
        span_ = s.test_span;
        const std::size_t test = begins_step(emit(node(Opcode::for_test, index)), StepSite::for_test, s.test_span);
        code_[test].enters_block = s.body.kind == Body::block;
        body(s.body);
        Instruction update = node(Opcode::for_update, index);
        update.jump = static_cast<std::int32_t>(test);
        span_ = s.update_span;
        begins_step(emit(update), StepSite::for_update, s.update_span);
        code_[test].jump = here();
        return start;
    }

    void body(const Body& b)
    {
        if (b.kind == Body::block)
            block(program_.bodies[b.index]);
        else if (b.kind == Body::assignment)
            assignment(b.index);
    }

    const Program& program_;
    const RunMode mode_;
    std::vector<Instruction> code_;
    std::vector<StepSite> sites_;
    std::vector<TokenSpan> spans_;
    TokenSpan span_; // of the statement, or the part of a for, being lowered
};

} // namespace

Code lower(const Program& program, RunMode mode)
{
    return Lowering(program, mode).run();
}

} // namespace tarvik
