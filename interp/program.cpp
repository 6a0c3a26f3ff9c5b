#include "interp/program.h"

#include "analysis/conversions.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace tarvik {
namespace {

Comparison comparison_of(std::string_view text)
{
    if (text == "==") return Comparison::equal;
    if (text == "!=") return Comparison::not_equal;
    if (text == "<") return Comparison::less;
    if (text == ">") return Comparison::greater;
    if (text == "<=") return Comparison::less_equal;
    if (text == ">=") return Comparison::greater_equal;
    return Comparison::other;
}

std::optional<Arithmetic> compound_arithmetic(std::string_view op)
{
    if (op == "+=") return Arithmetic::add;
    if (op == "-=") return Arithmetic::subtract;
    if (op == "*=") return Arithmetic::multiply;
    if (op == "/=") return Arithmetic::divide;
    return std::nullopt;
}

// Builds the run form from the check's statement records. The records come in
// the order of their first tokens; the statements of a body follow their if or
// for up to the body's last token.
class Resolver {
public:
    Resolver(const CheckReport& report, Program& program)
        : tokens_(report.tokens), symbols_(report.symbols), statements_(report.statements), program_(program)
    {
    }

    void run()
    {
        std::size_t next = 0;
        program_.main = block(next, tokens_.size(), 0);
    }

private:
    using Record = tarvik::Statement;

    std::string_view token(int k) const { return k >= 0 ? tokens_.text(k) : std::string_view(); }
    std::string_view part(const Record& r, int k) const { return token(statements_.part(r, k)); }

    Symbol symbol(std::string_view name) const { return symbols_.find(name); }

    // The records from `next` on whose first token lies before `end`; nested
    // bodies take their own records.
    Block block(std::size_t& next, int end, int depth)
    {
        std::vector<Node> block;
        if (depth > max_nesting) {
            block.push_back(failure(Message::nesting_too_deep, {}));
            skip(next, end);
            return store_block(block);
        }
        const auto& records = statements_.list;
        while (next < records.size() && records[next].first < end) {
            const Record& r = records[next++];
            const TokenSpan span { r.first, r.last };
            switch (r.kind) {
            case StatementKind::declaration:
                block.push_back(add(Node::declaration, program_.declarations, declaration(r), span));
                break;
            case StatementKind::assignment:
                block.push_back(add(Node::assignment, program_.assignments, assignment(r), span));
                break;
            case StatementKind::output:
                block.push_back(add(Node::cout, program_.couts, output(r), span));
                break;
            case StatementKind::input:
                block.push_back(add(Node::cin, program_.cins, symbol(part(r, parts::input_variable)), span));
                break;
            case StatementKind::if_statement:
            case StatementKind::for_statement:
                if (r.body_last < 0) {
                    // A "{" never closed: the run cannot go past it.
                    block.push_back(failure(Message::unmatched_brace, span));
                    next = records.size();
                    return store_block(block);
                }
                if (r.kind == StatementKind::if_statement)
                    block.push_back(add(Node::if_statement, program_.ifs, if_statement(r, next, depth), span));
                else
                    block.push_back(add(Node::for_statement, program_.fors, for_statement(r, next, depth), span));
                break;
            }
        }
        return store_block(block);
    }

    void skip(std::size_t& next, int end) const
    {
        while (next < statements_.list.size() && statements_.list[next].first < end)
            ++next;
    }

    template <typename Part>
    static Node add(Node::Kind kind, std::vector<Part>& parts, Part part, TokenSpan span)
    {
        parts.push_back(std::move(part));
        return { kind, static_cast<std::uint32_t>(parts.size() - 1), span };
    }

    Node failure(Message message, TokenSpan span)
    {
        return add(Node::fail, program_.failures, message, span);
    }

    Block store_block(const std::vector<Node>& block)
    {
        Block result { static_cast<std::uint32_t>(program_.nodes.size()), static_cast<std::uint32_t>(block.size()) };
        program_.nodes.insert(program_.nodes.end(), block.begin(), block.end());
        return result;
    }

    Declaration declaration(const Record& r) const
    {
        Declaration declaration;
        const int count = statements_.part(r, 0);
        for (int k = 0; k < count; ++k) {
            Declaration::Item item { symbol(part(r, 1 + 2 * k)) };
            const int value = statements_.part(r, 2 + 2 * k);
            item.has_value = value >= 0;
            if (item.has_value) {
                const std::string_view literal = token(value);
                if (r.type == type_int)
                    item.int_value = parse_int(literal).value_or(0);
                else if (r.type == type_float)
                    item.float_value = static_cast<float>(parse_float(literal, program_.separator).value_or(0.0));
                else
                    item.bool_value = parse_bool(literal).value_or(false);
            }
            declaration.items.push_back(item);
        }
        return declaration;
    }

    // A name reads as a variable when it is an int one, or in a float chain a
    // float one; any other operand is a number.
    Operand operand(std::string_view t, bool is_float) const
    {
        Operand operand;
        if (starts_with_letter(t)) {
            const Symbol var = symbol(t);
            if (var.type == type_int || (is_float && var.type == type_float)) {
                operand.kind = Operand::variable;
                operand.var = var;
            }
        } else if (is_float) {
            operand.float_value = static_cast<float>(parse_float(t, program_.separator).value_or(0.0));
        } else {
            operand.int_value = parse_int(t).value_or(0);
        }
        return operand;
    }

    // The values and operators from `first` up to the chain's terminator.
    Chain chain(int first, int terminator, bool is_float)
    {
        const auto start = static_cast<std::uint32_t>(program_.chain_links.size());
        auto link = [&](ChainLink::Kind kind, int k) { program_.chain_links.push_back({ kind, operand(token(k), is_float) }); };
        link(ChainLink::first, first);
        for (int k = first + 1; k < terminator;) {
            const std::string_view op = token(k);
            if (op == "+")
                link(ChainLink::add, k + 1), k += 2;
            else if (op == "-")
                link(ChainLink::subtract, k + 1), k += 2;
            else if (op == "*")
                link(ChainLink::multiply, k + 1), k += 2;
            else if (op == "/")
                link(ChainLink::divide, k + 1), k += 2;
            else // a number joined to its minus sign
                link(ChainLink::add, k), k += 1;
        }
        return { start, static_cast<std::uint32_t>(program_.chain_links.size()) - start };
    }

    Assignment assignment(const Record& r)
    {
        Assignment a;
        a.span = { r.first, r.last };
        a.target = symbol(token(r.first));
        const TypeCode type = a.target.type;
        const std::string_view op = part(r, parts::assignment_operator);
        const int value_at = statements_.part(r, parts::assignment_value);
        const std::string_view value = token(value_at);
        if (op == "=") {
            if (type == type_int || type == type_float) {
                a.kind = type == type_int ? Assignment::int_chain : Assignment::float_chain;
                a.chain = chain(value_at, r.last, type == type_float);
            } else {
                a.kind = Assignment::set_bool;
                a.bool_value = parse_bool(value).value_or(false);
            }
        } else if (op == "++" || op == "--") {
            a.kind = type == type_int ? (op == "++" ? Assignment::int_increment : Assignment::int_decrement)
                                      : (op == "++" ? Assignment::float_increment : Assignment::float_decrement);
        } else if (const auto arithmetic = compound_arithmetic(op)) {
            a.arithmetic = *arithmetic;
            a.kind = type == type_float ? Assignment::float_compound : Assignment::int_compound;
            a.operand = operand(value, type == type_float);
            a.operand_double = parse_float(value, program_.separator).value_or(0.0);
        }
        return a;
    }

    Body body(const Record& r, std::size_t& next, int depth)
    {
        if (token(r.body_first) == "{") {
            program_.bodies.push_back(block(next, r.body_last, depth + 1));
            return { Body::block, static_cast<std::uint32_t>(program_.bodies.size() - 1) };
        }
        const Record& body_assignment = statements_.list[next++];
        program_.assignments.push_back(assignment(body_assignment));
        return { Body::assignment, static_cast<std::uint32_t>(program_.assignments.size() - 1) };
    }

    IfStatement if_statement(const Record& r, std::size_t& next, int depth)
    {
        IfStatement s;
        const std::string_view left = part(r, parts::if_left);
        if (left == "true" || left == "false") {
            s.form = IfStatement::constant;
            s.constant_outcome = left == "true";
        } else if (symbol(left).type == type_bool) {
            s.left = symbol(left);
            if (statements_.part(r, parts::if_comparison) < 0) {
                s.form = IfStatement::bool_alone;
            } else {
                s.form = IfStatement::bool_compare;
                s.comparison = comparison_of(part(r, parts::if_comparison));
                const std::string_view right = part(r, parts::if_right);
                if (right == "true")
                    s.right_bool = IfStatement::is_true;
                else if (right == "false")
                    s.right_bool = IfStatement::is_false;
                else if (starts_with_letter(right)) {
                    s.right_bool = IfStatement::variable;
                    s.right_var = symbol(right);
                } else {
                    s.right_bool = IfStatement::number;
                }
            }
        } else {
            s.form = IfStatement::numeric;
            if (starts_with_letter(left))
                s.left = symbol(left);
            else
                s.left_number = static_cast<float>(parse_float(left, program_.separator).value_or(0.0));
            s.comparison = comparison_of(part(r, parts::if_comparison));
            s.right_chain = chain(statements_.part(r, parts::if_right), r.last, true);
        }
        s.body = body(r, next, depth);
        return s;
    }

    ForStatement for_statement(const Record& r, std::size_t& next, int depth)
    {
        ForStatement s;
        s.init_kind = r.type == type_int ? ForStatement::declare_int
            : r.type == type_float       ? ForStatement::declare_float
                                         : ForStatement::existing;
        s.init_var = symbol(part(r, parts::for_variable));
        const std::string_view start = part(r, parts::for_start);
        s.init_int = parse_int(start).value_or(0);
        s.init_float = static_cast<float>(parse_float(start, program_.separator).value_or(0.0));

        s.left = symbol(part(r, parts::for_test_variable));
        s.comparison = comparison_of(part(r, parts::for_comparison));
        const std::string_view bound = part(r, parts::for_bound);
        if (starts_with_letter(bound))
            s.bound_var = symbol(bound);
        else
            s.bound_number = static_cast<float>(parse_float(bound, program_.separator).value_or(0.0));
        if (s.bound_var.type == type_none && std::trunc(s.bound_number) == s.bound_number
            && s.bound_number >= -2147483648.0f && s.bound_number < 2147483648.0f)
            s.int_bound = static_cast<std::int32_t>(s.bound_number);

        s.update_var = symbol(part(r, parts::for_update_variable));
        const std::string_view op = part(r, parts::for_update_operator);
        if (op == "--")
            s.update_op = ForStatement::decrement;
        else if (op == "=")
            s.update_op = ForStatement::assign;
        else if (const auto arithmetic = compound_arithmetic(op)) {
            s.update_op = ForStatement::arithmetic;
            s.update_arithmetic = *arithmetic;
        }
        const std::string_view value = part(r, parts::for_update_value);
        s.value_text = value;
        if (starts_with_letter(value)) {
            s.value_var = symbol(value);
        } else {
            const auto as_int = parse_int(value);
            const auto as_double = parse_float(value, program_.separator);
            s.value_is_int = as_int.has_value();
            s.value_int = as_int.value_or(0);
            s.value_is_real = as_double.has_value();
            s.value_double = as_double.value_or(0.0);
        }
        const int value_at = statements_.part(r, parts::for_update_value);
        s.init_span = { statements_.part(r, parts::for_init), statements_.part(r, parts::for_start) };
        s.test_span = { statements_.part(r, parts::for_test_variable), statements_.part(r, parts::for_bound) };
        s.update_span = { statements_.part(r, parts::for_update_variable),
                          value_at >= 0 ? value_at : statements_.part(r, parts::for_update_operator) };
        s.body = body(r, next, depth);
        return s;
    }

    CoutStatement output(const Record& r) const
    {
        CoutStatement s;
        // The keyword itself reads like a name: a variable named cout is written first.
        const Symbol keyword = symbol(token(r.first));
        if (keyword.type == type_int || keyword.type == type_float)
            s.items.push_back({ false, {}, keyword });
        const int count = statements_.part(r, 0);
        for (int k = 1; k <= count; ++k) {
            const std::string_view t = part(r, k);
            if (t.front() == '"')
                s.items.push_back({ true, std::string(t.substr(1, t.size() - 2)), {} });
            else
                s.items.push_back({ false, {}, symbol(t) });
        }
        return s;
    }

    const TokenList& tokens_;
    const SymbolTable& symbols_;
    const Statements& statements_;
    Program& program_;
};

} // namespace

Program resolve(const CheckReport& report)
{
    Program program;
    program.separator = report.separator;
    if (report.passed)
        Resolver(report, program).run();
    return program;
}

} // namespace tarvik
