/*
 * Turns the statement records of a passed check into a Program: flat vectors of parts that nodes
 * and bodies refer to by index. Control starts in resolve, whose Resolver takes one statement at a
 * time, translates it by its kind and files the result in the vector of that kind. The nodes of a
 * block gather in its frame and move to Program::nodes only when the block is complete, so inner
 * blocks are stored before the ones around them and main comes last. Literals are converted here
 * to the type their place calls for. An unclosed brace or too deep a nesting becomes a fail node
 * in the tree.
 */
#include "interp/program.h"

#include <cmath>
#include <optional>
#include <utility>

namespace tarvik {
namespace {

// Builds the run form from the check's statement records, one block at a
// time with an explicit stack, so that no nesting depth costs the native
// stack: a braced body opens a frame, which becomes a Block when its
// statements are done, and its owner's node joins the block around it.
class Resolver {
public:
    // Keeps references only, so the report and the program have to outlive the resolver; resolve
    // uses it up within one expression.
    Resolver(const CheckReport& report, Program& program)
        : tokens_(report.tokens), records_(report.statements), program_(program)
    {
    }

    void run()
    {
        // The outermost frame covers the whole record list at depth 0 and has no owner; it stays
        // at the bottom of the stack until main is stored.
        std::vector<Frame> frames;
        frames.emplace_back(0, static_cast<std::uint32_t>(records_.list.size()), 0);
        while (true) {
            // This reference dies when `frames` grows or shrinks, so it must not be used after the
            // push_back or the pop_back below.
            Frame& frame = frames.back();
            if (frame.next < frame.end && !abandoned_) {
                const Statement& s = records_.list[frame.next];
                // `s.end` is the index past the statement's last record, its body included, so the
                // block steps over a nested body, which its own frame resolves. For an if at
                // record 3 with its body in records 4 and 5, `next` goes from 3 to 6.
                frame.next = s.end;
                if (std::optional<Frame> body = statement(s, frame))
                    frames.push_back(std::move(*body));
                continue;
            }
            // Reached when the block's records are used up or resolving was abandoned. In the
            // second case each open frame is closed with the nodes it has so far, so that the
            // owners of the open bodies still get their nodes.
            const Block block = store_block(frame.nodes);
            if (frames.size() == 1) {
                program_.main = block;
                return;
            }
            // Moved out before the pop destroys it: the owner's header is still needed for the
            // node that joins the outer block.
            Frame done = std::move(frame);
            frames.pop_back();
            program_.bodies.push_back(block);
            frames.back().nodes.push_back(with_body(done, { Body::block, static_cast<std::uint32_t>(program_.bodies.size() - 1) }));
        }
    }

private:
    // A block being resolved: the records from `next` up to `end`, and the
    // if or for whose body it is, its header resolved.
    struct Frame {
        Frame(std::uint32_t first, std::uint32_t end_, int depth_) : next(first), end(end_), depth(depth_) { }

        std::uint32_t next;
        std::uint32_t end;
        // 0 for main, 1 for a body directly inside it, and so on; compared with max_nesting.
        int depth;
        std::vector<Node> nodes;
        // The owner fields are set for a body's frame only. The outermost frame keeps the
        // defaults, which are not read, because run returns before with_body.
        StatementKind owner_kind { StatementKind::if_statement };
        TokenSpan owner_span;
        IfStatement if_header;
        ForStatement for_header;
    };

    // Adds a statement's node to its block; a braced body is a frame to resolve next.
    std::optional<Frame> statement(const Statement& s, Frame& frame)
    {
        switch (s.kind) {
        case StatementKind::declaration:
            frame.nodes.push_back(add(Node::declaration, program_.declarations, declaration(s), s.span));
            return std::nullopt;
        case StatementKind::assignment:
            frame.nodes.push_back(add(Node::assignment, program_.assignments, assignment(records_.assignment(s)), s.span));
            return std::nullopt;
        case StatementKind::output:
            frame.nodes.push_back(add(Node::cout, program_.couts, output(s), s.span));
            return std::nullopt;
        case StatementKind::input:
            frame.nodes.push_back(add(Node::cin, program_.cins, records_.input(s).target, s.span));
            return std::nullopt;
        case StatementKind::if_statement:
        case StatementKind::for_statement: break;
        }
        const record::Body& body = records_.body(s);
        if (body.braced && body.span.last < 0) {
            // A "{" never closed: the run cannot go past it.
            frame.nodes.push_back(failure(Message::unmatched_brace, s.span));
            // The failure stands in place of the whole if or for, whose header is not resolved,
            // and no block takes another statement from the records after it.
            abandoned_ = true;
            return std::nullopt;
        }
        // A body's records come right after their owner's record and end where the owner's do.
        Frame inner(records_.index_of(s) + 1, s.end, frame.depth + 1);
        inner.owner_kind = s.kind;
        inner.owner_span = s.span;
        if (s.kind == StatementKind::if_statement)
            inner.if_header = if_header(records_.if_statement(s));
        else
            inner.for_header = for_header(records_.for_statement(s));
        if (body.braced) {
            // Main is depth 0, so a body at depth 2000 is still resolved and one at 2001 becomes a
            // lone fail node. The if or for that owns it is kept, so the run is abandoned only if
            // that body is reached.
            if (inner.depth > max_nesting) {
                inner.nodes.push_back(failure(Message::nesting_too_deep, {}));
                // Skips the body's records, so the frame is closed on its first turn in run.
                inner.next = inner.end;
            }
            return inner;
        }
        // Without braces the body is the one assignment recorded right after the header. It goes
        // straight into `assignments` with no node of its own, and `inner` is never pushed: it
        // only carries the header to with_body.
        program_.assignments.push_back(assignment(records_.assignments[records_.list[inner.next].index]));
        frame.nodes.push_back(with_body(inner, { Body::assignment, static_cast<std::uint32_t>(program_.assignments.size() - 1) }));
        return std::nullopt;
    }

    // The node of an if or a for, once its body is resolved.
    Node with_body(Frame& owner, Body body)
    {
        // The header is moved out of the frame, so this can be called once for each frame, and
        // only after the body has been stored and has an index.
        if (owner.owner_kind == StatementKind::if_statement) {
            owner.if_header.body = body;
            return add(Node::if_statement, program_.ifs, std::move(owner.if_header), owner.owner_span);
        }
        owner.for_header.body = body;
        return add(Node::for_statement, program_.fors, std::move(owner.for_header), owner.owner_span);
    }

    template <typename Part>
    static Node add(Node::Kind kind, std::vector<Part>& parts, Part part, TokenSpan span)
    {
        // The index is read after the push, so the third part of a kind gets 2. Nodes hold
        // indices, not pointers, because a growing vector moves its parts.
        parts.push_back(std::move(part));
        return { kind, static_cast<std::uint32_t>(parts.size() - 1), span };
    }

    Node failure(Message message, TokenSpan span) { return add(Node::fail, program_.failures, message, span); }

    Block store_block(const std::vector<Node>& block)
    {
        // Taken before the insert, while the pool's size is still the offset of the first new
        // node. For a main that is one if with two statements in braces, the body gets offset 0
        // and size 2, then main gets offset 2 and size 1.
        Block result { static_cast<std::uint32_t>(program_.nodes.size()), static_cast<std::uint32_t>(block.size()) };
        program_.nodes.insert(program_.nodes.end(), block.begin(), block.end());
        return result;
    }

    Declaration declaration(const Statement& s) const
    {
        const record::Declaration& d = records_.declaration(s);
        Declaration declaration;
        // The type belongs to the whole declaration, so it picks the field filled for each name. A
        // name without a value keeps has_value false and the zero defaults.
        for (const record::DeclaredName& name : records_.names_of(d)) {
            Declaration::Item item { name.var, name.has_value };
            if (name.has_value) {
                if (d.type == type_int)
                    item.int_value = name.value.int_value;
                else if (d.type == type_float)
                    item.float_value = static_cast<float>(name.value.number);
                else
                    item.bool_value = name.value.truth;
            }
            declaration.items.push_back(item);
        }
        return declaration;
    }

    // A literal in an int chain is an int one; in a float chain, the float
    // nearest to its value.
    static Operand operand(const record::Operand& o, bool is_float)
    {
        // `is_float` matters to literals only: 2 fills float_value with 2.0f in a float chain and
        // int_value with 2 in an int one. A variable keeps its symbol, whatever its type.
        Operand operand;
        if (o.kind == record::Operand::variable) {
            operand.kind = Operand::variable;
            operand.var = o.var;
        } else if (is_float) {
            operand.float_value = static_cast<float>(o.value.number);
        } else {
            operand.int_value = o.value.int_value;
        }
        return operand;
    }

    // The terms as links: a term's first operand adds or subtracts it, the
    // others multiply or divide.
    Chain chain(record::Chain c, bool is_float)
    {
        // The result is an offset and a count, so the links of one chain must be adjacent: nothing
        // else may append to chain_links until this returns.
        const auto start = static_cast<std::uint32_t>(program_.chain_links.size());
        for (const record::Term& term : records_.terms_of(c)) {
            bool first_factor = true;
            for (const record::Factor& factor : records_.factors_of(term)) {
                ChainLink::Kind kind = factor.divides ? ChainLink::divide : ChainLink::multiply;
                // A term's sign goes with its first factor, and a pool still of size `start` marks
                // the chain's first link. `a - b * 2` gives first a, subtract b, multiply 2.
                if (first_factor)
                    kind = program_.chain_links.size() == start ? ChainLink::first
                        : term.negative                         ? ChainLink::subtract
                                                                : ChainLink::add;
                program_.chain_links.push_back({ kind, operand(factor.operand, is_float) });
                first_factor = false;
            }
        }
        return { start, static_cast<std::uint32_t>(program_.chain_links.size()) - start };
    }

    Assignment assignment(const record::Assignment& r)
    {
        Assignment a;
        a.span = r.span;
        a.target = r.target;
        // The type of the target, not of the operands, decides between the int and the float
        // kinds, and so how literals are stored.
        const TypeCode type = r.target.type;
        const bool is_float = type == type_float;
        if (r.op == AssignOperator::assign) {
            if (type == type_int || type == type_float) {
                a.kind = is_float ? Assignment::float_chain : Assignment::int_chain;
                a.chain = chain(r.value, is_float);
            } else {
                a.kind = Assignment::set_bool;
                // A bool target takes the truth of the literal in its first operand; no chain is
                // stored for it.
                a.bool_value = records_.first_operand(r.value).value.truth;
            }
        } else if (r.op == AssignOperator::increment) {
            a.kind = is_float ? Assignment::float_increment : Assignment::int_increment;
        } else if (r.op == AssignOperator::decrement) {
            a.kind = is_float ? Assignment::float_decrement : Assignment::int_decrement;
        } else {
            a.kind = is_float ? Assignment::float_compound : Assignment::int_compound;
            // Operators other than "=", "++" and "--" get here, and the dereference relies on each
            // having an arithmetic, as "+=" has add.
            a.arithmetic = *compound_arithmetic(r.op);
            const record::Operand& value = records_.first_operand(r.value);
            a.operand = operand(value, is_float);
            // The literal is kept as a double beside its float form, which may be rounded: 0.1
            // differs between the two. With a variable this stays 0.
            if (value.kind == record::Operand::literal)
                a.operand_double = value.value.number;
        }
        return a;
    }

    IfStatement if_header(const record::IfStatement& r)
    {
        IfStatement s;
        const record::Condition& c = r.condition;
        const record::Operand& left = records_.first_operand(c.left);
        s.comparison = c.comparison;
        // The left operand alone picks the form, by its kind and type; the right one is read only
        // in the forms that need it.
        if (left.kind == record::Operand::literal && left.value.type == type_bool) {
            s.form = IfStatement::constant;
            s.constant_outcome = left.value.truth;
        } else if (left.kind == record::Operand::variable && left.var.type == type_bool) {
            s.left = left.var;
            // For a bool variable, `other` stands for a test without a comparison, as in `if (b)`,
            // so there is no right operand to read.
            if (c.comparison == Comparison::other) {
                s.form = IfStatement::bool_alone;
                return s;
            }
            s.form = IfStatement::bool_compare;
            const record::Operand& right = records_.first_operand(c.right);
            if (right.kind == record::Operand::variable) {
                s.right_bool = IfStatement::variable;
                s.right_var = right.var;
            } else if (right.value.type == type_bool) {
                // A literal that is not a bool leaves right_bool at its default, `number`.
                s.right_bool = right.value.truth ? IfStatement::is_true : IfStatement::is_false;
            }
        } else {
            s.form = IfStatement::numeric;
            if (left.kind == record::Operand::variable)
                s.left = left.var;
            else
                s.left_number = static_cast<float>(left.value.number);
            // Built as a float chain even when the left side is an int variable: in `if (n < 3)`
            // the 3 is stored as 3.0f.
            s.right_chain = chain(c.right, true);
        }
        return s;
    }

    ForStatement for_header(const record::ForStatement& r) const
    {
        ForStatement s;
        s.init_kind = r.declares == type_int ? ForStatement::declare_int
            : r.declares == type_float       ? ForStatement::declare_float
                                             : ForStatement::existing;
        s.init_var = r.init.target;
        const Literal& start = records_.first_operand(r.init.value).value;
        if (s.init_var.type == type_int)
            s.init_int = start.int_value;
        else
            s.init_float = static_cast<float>(start.number);

        s.left = records_.first_operand(r.test.left).var;
        s.comparison = r.test.comparison;
        const record::Operand& bound = records_.first_operand(r.test.right);
        if (bound.kind == record::Operand::variable)
            s.bound_var = bound.var;
        else
            s.bound_number = static_cast<float>(bound.value.number);
        // 10 passes as a whole number and gives int_bound 10; 2.5 is cut to 2, differs, and leaves
        // it empty. The upper limit is exclusive because 2147483647 rounds to 2147483648.0f as a
        // float, and casting that to a 32-bit int is undefined.
        if (s.bound_var.type == type_none && std::trunc(s.bound_number) == s.bound_number
            && s.bound_number >= -2147483648.0f && s.bound_number < 2147483648.0f)
            s.int_bound = static_cast<std::int32_t>(s.bound_number);

        s.update_var = r.update.target;
        switch (r.update.op) {
        case AssignOperator::increment: s.update_op = ForStatement::increment; break;
        case AssignOperator::decrement: s.update_op = ForStatement::decrement; break;
        case AssignOperator::assign: s.update_op = ForStatement::assign; break;
        default:
            s.update_op = ForStatement::arithmetic;
            s.update_arithmetic = *compound_arithmetic(r.update.op);
            break;
        }
        // `i++` has no value and leaves the value fields at their defaults. `i += 2` stores the
        // text "2", value_is_int and value_int 2 along with the double; a variable sets only its
        // symbol and the text.
        if (r.update.value.count > 0) {
            const record::Operand& value = records_.first_operand(r.update.value);
            s.value_text = tokens_.text(value.token);
            if (value.kind == record::Operand::variable) {
                s.value_var = value.var;
            } else {
                s.value_is_int = value.value.type == type_int;
                s.value_int = value.value.int_value;
                s.value_is_real = true;
                s.value_double = value.value.number;
            }
        }
        s.init_span = r.init.span;
        s.test_span = r.test.span;
        s.update_span = r.update.span;
        return s;
    }

    CoutStatement output(const Statement& s) const
    {
        CoutStatement cout;
        // Texts are held in the statement's own strings, so printing does not go back to the
        // records.
        for (const record::OutputItem& item : records_.items_of(records_.output(s)))
            cout.items.push_back({ item.is_text, item.text, item.var });
        return cout;
    }

    const TokenList& tokens_;
    const Statements& records_;
    Program& program_;
    // Set once, at an unclosed "{", and never cleared; run then only closes the frames that are
    // still open.
    bool abandoned_ { false };
};

} // namespace

Program resolve(const CheckReport& report)
{
    Program program;
    program.separator = report.separator;
    // After a failed check nothing is resolved, and the returned program has only its separator
    // set.
    if (report.passed)
        Resolver(report, program).run();
    return program;
}

} // namespace tarvik
