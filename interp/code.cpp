#include "interp/code.h"

#include "interp/chain_builder.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <optional>

namespace tarvik {
namespace {

class Lowering {
public:
    Lowering(const Program& program, RunMode mode) : program_(program), mode_(mode) { }

    Code run()
    {
        blocks();
        span_ = {};
        emit({ Opcode::end });
        weigh_steps();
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

    // Each step's work: its instructions up to the next step's (a step's own
    // code lies between them), and a cout's items; also in the weight of the
    // instruction that begins it, where a run reads it.
    void weigh_steps()
    {
        StepSite* site = nullptr;
        for (const Instruction& in : code_) {
            if (in.site >= 0)
                site = &sites_[static_cast<std::size_t>(in.site)];
            else if (site)
                ++site->work;
            if (in.site >= 0 && in.op == Opcode::cout)
                site->work += static_cast<std::uint32_t>(program_.couts[static_cast<std::size_t>(in.value)].items.size());
        }
        for (Instruction& in : code_)
            if (in.site >= 0)
                in.weight = static_cast<std::int16_t>(
                    std::min<std::uint32_t>(sites_[static_cast<std::size_t>(in.site)].work, INT16_MAX));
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

    // What is left of an if or a for once its head is emitted: its body, then its end.
    struct Rest {
        enum Kind : std::uint8_t { if_end, loop_end, stepped_loop_end } kind;
        std::uint32_t index;    // of the IfStatement or ForStatement
        std::size_t at;         // the if's test, the loop's start or (stepped) its test
        std::int32_t pass_start; // a plain loop's body
    };

    // A block being lowered, and what follows its end.
    struct OpenBlock {
        const Block* block;
        std::uint32_t next; // its next statement
        std::vector<std::size_t> starts;
        std::bitset<2 * SymbolTable::capacity> declared_outside;
        std::optional<Rest> rest; // none for the program's own block
    };

    // Lowers the program's block and every block inside it, each in turn on
    // a stack of open blocks, so that nesting costs no recursion.
    //
    // The int variables declared for certain by the statements a block ran
    // before the current one: a statement in a block runs only after every
    // statement before it in that block ran (the first that finds `running`
    // cleared goes to the end of the block), and blocks are entered at their
    // start. What a body declares counts only inside it.
    void blocks()
    {
        std::vector<OpenBlock> open;
        open.push_back({ &program_.main, 0, {}, declared_, std::nullopt });
        while (!open.empty()) {
            OpenBlock& current = open.back();
            if (current.next == current.block->count) {
                for (const std::size_t start : current.starts)
                    code_[start].exit = here();
                declared_ = current.declared_outside;
                const std::optional<Rest> rest = current.rest;
                open.pop_back();
                if (rest)
                    end(*rest);
                continue;
            }
            const Node& s = program_.nodes[current.block->first + current.next++];
            std::optional<Rest> rest;
            current.starts.push_back(statement(s, rest));
            if (s.kind == Node::declaration)
                for (const Declaration::Item& item : program_.declarations[s.index].items)
                    declares(item.var);
            if (!rest)
                continue;
            const Body& b = rest->kind == Rest::if_end ? program_.ifs[rest->index].body : program_.fors[rest->index].body;
            if (b.kind == Body::block) {
                open.push_back({ &program_.bodies[b.index], 0, {}, declared_, rest });
                continue;
            }
            if (b.kind == Body::assignment) {
                assignment(b.index);
                increase_into_test(*rest);
            }
            end(*rest);
        }
    }

    // A chain that ends with a quotient times an operand (`r = n - n / d * d`),
    // its store after the multiplication that the quotient passes over: in a
    // plain run's code, the quotient's step stores too.
    void store_into_quotient_product(std::size_t start)
    {
        if (mode_ != RunMode::plain || code_.size() < start + 4)
            return;
        Instruction& product = code_[code_.size() - 3];
        if (const std::optional<Opcode> stored = stored_product(product.op, code_.back().op))
            product.op = *stored;
    }

    // An if whose test follows its term and whose body is an increase: the
    // two in one instruction.
    void increase_into_test(const Rest& rest)
    {
        const std::optional<Opcode> fused = increasing_form(code_[rest.at].op);
        if (rest.kind != Rest::if_end || !fused || rest.at + 2 != code_.size() || code_.back().op != Opcode::int_increase)
            return;
        Instruction& test = code_[rest.at];
        test.op = *fused;
        test.slot = code_.back().slot;
        test.value = code_.back().value;
        code_.pop_back();
        spans_.pop_back();
    }

    // The end of an if or a for, after its body.
    void end(const Rest& rest)
    {
        switch (rest.kind) {
        case Rest::if_end: code_[rest.at].jump = here(); break;
        case Rest::loop_end: loop_end(rest); break;
        case Rest::stepped_loop_end: stepped_loop_end(rest); break;
        }
    }

    // Int and float variables, by slot.
    static std::size_t declared_index(Symbol var)
    {
        return static_cast<std::size_t>(var.slot) + (var.type == type_float ? SymbolTable::capacity : 0);
    }

    void declares(Symbol var)
    {
        if (var.type == type_int || var.type == type_float)
            declared_.set(declared_index(var));
    }

    bool declared(Symbol var) const
    {
        return (var.type == type_int || var.type == type_float) && declared_.test(declared_index(var));
    }

    // Emits one statement of a block, or the head of an if or a for, whose
    // body and end are left in `rest`; returns the position of the
    // instruction that tests `running` for it: its first, but for an if whose
    // test follows its term's steps.
    std::size_t statement(const Node& s, std::optional<Rest>& rest)
    {
        span_ = s.span;
        switch (s.kind) {
        case Node::declaration: return begins_step(emit(node(Opcode::declaration, s.index)), StepSite::statement, s.span);
        case Node::assignment: return assignment(s.index);
        case Node::if_statement: return if_statement(s.index, s.span, rest);
        case Node::for_statement: return for_statement(s.index, rest);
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
        const std::optional<std::int32_t> amount = increase(a);
        if (amount && declared(a.target)) {
            Instruction step { Opcode::int_increase };
            step.slot = a.target.slot;
            step.value = *amount;
            return begins_step(emit(step), StepSite::statement, a.span);
        }
        if (a.kind != Assignment::int_chain && a.kind != Assignment::float_chain)
            return begins_step(emit(node(Opcode::assignment, index)), StepSite::statement, a.span);
        const bool is_float = a.kind == Assignment::float_chain;
        Instruction begin { is_float ? Opcode::float_chain_begin : Opcode::int_chain_begin };
        begin.slot = a.target.slot;
        const std::size_t start = begins_step(emit(begin), StepSite::statement, a.span);
        chain(a.chain, is_float);
        first_term_into_begin(start);
        Instruction& last = code_.back();
        const std::optional<Opcode> stored = code_.size() - 1 > start ? stored_form(last.op) : std::nullopt;
        if (stored) {
            // The last term and the store in one step; the operand of a term
            // of one variable moves to `left`.
            last.op = *stored;
            last.left = last.slot;
            last.slot = a.target.slot;
            store_into_quotient_product(start);
        } else {
            Instruction store { is_float ? Opcode::float_chain_store : Opcode::int_chain_store };
            store.slot = a.target.slot;
            emit(store);
        }
        if (declared(a.target))
            code_[start].op = declared_form(code_[start].op);
        code_[start].jump = here();
        return start;
    }

    // A chain that starts with a term of one operand, added to the sum's 0,
    // begins with it.
    void first_term_into_begin(std::size_t begin)
    {
        Instruction& first = code_[begin + 1];
        Instruction& fused = code_[begin];
        switch (first.op) {
        case Opcode::int_add_const: fused.op = Opcode::int_chain_begin_const; break;
        case Opcode::int_add_var: fused.op = Opcode::int_chain_begin_var; break;
        case Opcode::float_add_const: fused.op = Opcode::float_chain_begin_const; break;
        case Opcode::float_add_int: fused.op = Opcode::float_chain_begin_int; break;
        case Opcode::float_add_float: fused.op = Opcode::float_chain_begin_float; break;
        default: return;
        }
        fused.value = first.value;
        fused.float_value = first.float_value + 0.0f;
        fused.left = first.slot;
        erase_after(begin);
        // An int variable, then one more added or subtracted before the
        // chain goes on.
        if (fused.op != Opcode::int_chain_begin_var || begin + 2 >= code_.size())
            return;
        const Instruction& second = code_[begin + 1];
        if (second.op != Opcode::int_add_var && second.op != Opcode::int_sub_var)
            return;
        fused.op = second.op == Opcode::int_add_var ? Opcode::int_chain_begin_var_add_var : Opcode::int_chain_begin_var_sub_var;
        fused.value = second.slot;
        erase_after(begin);
    }

    void erase_after(std::size_t at)
    {
        code_.erase(code_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    }

    // What an assignment adds to its int target, when it adds a constant.
    static std::optional<std::int32_t> increase(const Assignment& a)
    {
        switch (a.kind) {
        case Assignment::int_increment: return 1;
        case Assignment::int_decrement: return -1;
        case Assignment::int_compound:
            if (a.operand.kind != Operand::constant)
                return std::nullopt;
            if (a.arithmetic == Arithmetic::add)
                return a.operand.int_value;
            if (a.arithmetic == Arithmetic::subtract) // wraps as the subtraction does
                return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a.operand.int_value));
            return std::nullopt;
        default: return std::nullopt;
        }
    }

    void chain(const Chain& c, bool is_float)
    {
        ChainBuilder(code_, is_float).build(program_.chain_links.data() + c.first, c.count);
        spans_.resize(code_.size(), span_);
    }

    // A chain of one term of more than one operand.
    bool one_term(const Chain& c) const
    {
        const ChainLink* const links = program_.chain_links.data() + c.first;
        return c.count > 1 && std::all_of(links + 1, links + c.count, [](const ChainLink& link) {
            return link.kind == ChainLink::multiply || link.kind == ChainLink::divide;
        });
    }

    static const Family& term_test_family(TypeCode left)
    {
        return left == type_int ? if_int_term_family : left == type_float ? if_float_term_family : if_number_term_family;
    }

    std::size_t if_statement(std::uint32_t index, TokenSpan span, std::optional<Rest>& rest)
    {
        span_ = span;
        const IfStatement& s = program_.ifs[index];
        std::size_t start = 0;
        std::size_t test = 0;
        const bool left_variable = s.left.type == type_int || s.left.type == type_float;
        const Operand* right = s.right_chain.count == 1 ? &program_.chain_links[s.right_chain.first].operand : nullptr;
        const std::optional<Opcode> fused
            = (s.left.type == type_int ? if_int_const_family : if_float_const_family)(s.comparison);
        if (s.form == IfStatement::numeric && right && right->kind == Operand::constant && left_variable && fused) {
            // A variable against a number, in one step.
            Instruction compare { *fused };
            compare.left = s.left.slot;
            compare.float_value = right->float_value;
            start = test = emit(compare);
        } else if (s.form == IfStatement::numeric && right) {
            // One value on the right: compared as it stands.
            const bool variable = right->kind == Operand::variable;
            Instruction compare = node(!variable ? Opcode::if_compare_const
                                           : right->var.type == type_int ? Opcode::if_compare_int
                                                                         : Opcode::if_compare_float,
                                       index);
            compare.slot = right->var.slot;
            compare.float_value = right->float_value;
            start = test = emit(compare);
        } else if (const std::optional<Opcode> term_test = term_test_family(s.left.type)(s.comparison);
                   s.form == IfStatement::numeric && mode_ == RunMode::plain && one_term(s.right_chain) && term_test) {
            // A right side of one term: its steps, then the test, which
            // reads the left side. The term's steps cannot fail, so they may
            // run before the test finds the block stopped.
            chain(s.right_chain, true);
            Instruction compare = node(*term_test, index);
            compare.left = s.left.slot;
            compare.float_value = s.left_number;
            code_.back() = compare;
            start = test = code_.size() - 1;
        } else if (s.form == IfStatement::numeric) {
            Instruction begin { s.left.type == type_int     ? Opcode::if_chain_begin_int
                                : s.left.type == type_float ? Opcode::if_chain_begin_float
                                                            : Opcode::if_chain_begin_number };
            begin.left = s.left.slot;
            begin.float_value = s.left_number;
            start = emit(begin);
            chain(s.right_chain, true);
            // A last term that is not yet in the sum goes into the test.
            const bool term_last = code_.back().op == Opcode::float_add_term;
            const std::optional<Opcode> by_comparison = (term_last ? if_chain_term_family : if_chain_family)(s.comparison);
            if (term_last && by_comparison) {
                code_.back() = node(*by_comparison, index);
                test = code_.size() - 1;
            } else {
                test = emit(node(by_comparison.value_or(Opcode::if_chain_test), index));
            }
        } else {
            start = test = emit(node(Opcode::if_test, index));
        }
        begins_step(start, StepSite::if_test, span);
        code_[test].enters_block = s.body.kind == Body::block;
        rest = Rest { Rest::if_end, index, test, 0 };
        return start;
    }

    std::size_t for_statement(std::uint32_t index, std::optional<Rest>& rest)
    {
        if (mode_ == RunMode::stepped)
            return for_in_steps(index, rest);
        const ForStatement& s = program_.fors[index];
        span_ = s.init_span;
        const std::size_t start = emit(node(Opcode::for_start, index));
        code_[start].enters_block = s.body.kind == Body::block;
        if (s.init_kind != ForStatement::existing)
            declares(s.init_var);
        rest = Rest { Rest::loop_end, index, start, here() };
        return start;
    }

    void loop_end(const Rest& rest)
    {
        const ForStatement& s = program_.fors[rest.index];
        Instruction next = loop_step(rest.index);
        next.enters_block = s.body.kind == Body::block;
        span_ = s.update_span;
        const std::size_t next_pass = loop_back(next, rest.pass_start);
        code_[rest.at].jump = here();
        join_to_next_pass(next_pass, rest.pass_start);
    }

    // The steps after which the loop's next pass comes at once: the step
    // before it, and a stored quotient product that passes over the two
    // before it (whose store is the step before, for a failed division).
    // Joined, they go on with the next pass without a dispatch; the next pass
    // stays for the jumps that lead to it.
    void join_to_next_pass(std::size_t next_pass, std::int32_t pass_start)
    {
        for (const std::size_t before : { std::size_t { 1 }, std::size_t { 3 } }) {
            if (next_pass < static_cast<std::size_t>(pass_start) + before)
                return;
            Instruction& last = code_[next_pass - before];
            if ((before == 3) != passes_over_its_store(last.op))
                continue;
            if (const std::optional<Opcode> joined = joined_pass_end(last.op, code_[next_pass].op))
                last.op = *joined;
        }
    }

    // A loop's one backward jump, which ends every pass: its work is the
    // length of the pass, counted down from a plain run's budget there (in a
    // stepped run's code the jump is the update's step, which weigh_steps
    // weighs as a step).
    std::size_t loop_back(Instruction jump, std::int32_t pass_start)
    {
        jump.jump = pass_start;
        jump.weight = static_cast<std::int16_t>(std::min<std::int32_t>(here() + 1 - pass_start, INT16_MAX));
        return emit(jump);
    }

    // A loop's update and test: in one step with the comparison in the opcode
    // when an int counter in use is stepped by ++ or -- and the test compares
    // int values, as the interpreter's loop would with them.
    Instruction loop_step(std::uint32_t index) const
    {
        const ForStatement& s = program_.fors[index];
        const bool steps = s.update_op == ForStatement::increment || s.update_op == ForStatement::decrement;
        if (!steps || !declared(s.update_var) || s.left.type != type_int || s.comparison == Comparison::other
            || (s.bound_var.type != type_int && !s.int_bound))
            return node(Opcode::for_next, index);
        Instruction step { *(s.bound_var.type == type_int ? for_next_var_family : for_next_const_family)(s.comparison) };
        step.slot = s.update_var.slot;
        step.amount = s.update_op == ForStatement::increment ? 1 : -1;
        step.left = s.left.slot;
        step.value = s.bound_var.type == type_int ? s.bound_var.slot : *s.int_bound;
        return step;
    }

    std::size_t for_in_steps(std::uint32_t index, std::optional<Rest>& rest)
    {
        const ForStatement& s = program_.fors[index];
        span_ = s.init_span;
        const std::size_t start = begins_step(emit(node(Opcode::for_init, index)), StepSite::for_init, s.init_span);
        span_ = s.test_span;
        const std::size_t test = begins_step(emit(node(Opcode::for_test, index)), StepSite::for_test, s.test_span);
        code_[test].enters_block = s.body.kind == Body::block;
        rest = Rest { Rest::stepped_loop_end, index, test, 0 };
        return start;
    }

    void stepped_loop_end(const Rest& rest)
    {
        const ForStatement& s = program_.fors[rest.index];
        span_ = s.update_span;
        begins_step(loop_back(node(Opcode::for_update, rest.index), static_cast<std::int32_t>(rest.at)),
                    StepSite::for_update, s.update_span);
        code_[rest.at].jump = here();
    }

    const Program& program_;
    const RunMode mode_;
    std::vector<Instruction> code_;
    std::vector<StepSite> sites_;
    std::vector<TokenSpan> spans_;
    TokenSpan span_; // of the statement, or the part of a for, being lowered
    std::bitset<2 * SymbolTable::capacity> declared_; // see blocks()
};

} // namespace

Code lower(const Program& program, RunMode mode)
{
    return Lowering(program, mode).run();
}

} // namespace tarvik
