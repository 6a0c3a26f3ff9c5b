#include "interp/program.h"

#include "analysis/conversions.h"
#include "interp/chain_builder.h"

#include <optional>
#include <string_view>

namespace tarvik {
namespace {

constexpr const char* unmatched_brace = "Niesparowany nawias klamrowy.";
constexpr const char* nesting_too_deep = "Zbyt głębokie zagnieżdżenie instrukcji.";

Comparison parse_comparison(std::string_view text)
{
    if (text == "==") return Comparison::equal;
    if (text == "!=") return Comparison::not_equal;
    if (text == "<") return Comparison::less;
    if (text == ">") return Comparison::greater;
    if (text == "<=") return Comparison::less_equal;
    if (text == ">=") return Comparison::greater_equal;
    return Comparison::other;
}

class Compiler {
public:
    Compiler(const TokenList& tokens, const VariableStore& symbols, Program& program)
        : tokens_(tokens), symbols_(symbols), program_(program), count_(tokens.size())
    {
        find_statement_ends();
        match_braces();
    }

    void run()
    {
        program_.main = compile_block(3, count_ - 1, 0);
    }

private:
    std::string_view token(int i) const
    {
        return i >= 0 && i < count_ ? tokens_.text(i) : std::string_view();
    }

    // For every index, the first ";" and the first ")" at or after it (count_ when none).
    void find_statement_ends()
    {
        next_semicolon_.assign(static_cast<std::size_t>(count_) + 1, count_);
        next_paren_.assign(static_cast<std::size_t>(count_) + 1, count_);
        for (int i = count_ - 1; i >= 0; --i) {
            const auto u = static_cast<std::size_t>(i);
            next_semicolon_[u] = token(i) == ";" ? i : next_semicolon_[u + 1];
            next_paren_[u] = token(i) == ")" ? i : next_paren_[u + 1];
        }
    }

    // The "}" that brings the depth counted from each "{" back to zero (-1 when none).
    void match_braces()
    {
        matching_brace_.assign(static_cast<std::size_t>(count_), -1);
        std::vector<int> open;
        for (int i = 0; i < count_; ++i) {
            if (token(i) == "{") {
                open.push_back(i);
            } else if (token(i) == "}" && !open.empty()) {
                matching_brace_[static_cast<std::size_t>(open.back())] = i;
                open.pop_back();
            }
        }
    }

    int semicolon_from(int i) const { return next_semicolon_[static_cast<std::size_t>(i)]; }
    int paren_from(int i) const { return next_paren_[static_cast<std::size_t>(i)]; }

    VarRef resolve(std::string_view name) const
    {
        for (TypeCode type : { type_int, type_float, type_bool }) {
            const int slot = symbols_.find_name(name, type);
            if (slot >= 0)
                return { type, static_cast<std::int16_t>(slot) };
        }
        return {};
    }

    VarRef resolve_in(std::string_view name, TypeCode type) const
    {
        const int slot = symbols_.find_name(name, type);
        return slot >= 0 ? VarRef { type, static_cast<std::int16_t>(slot) } : VarRef {};
    }

    // Walks a range statement by statement as the statement executor does:
    // each statement is dispatched by its first token and skipped whole.
    Block compile_block(int from, int to, int depth)
    {
        std::vector<Statement> block;
        if (depth > max_nesting) {
            block.push_back(failure(nesting_too_deep));
            return store_block(block);
        }
        for (int i = from; i < to; ++i) {
            const std::string_view t = token(i);
            if (t == "int" || t == "float" || t == "bool") {
                block.push_back(add(Statement::declaration, program_.declarations,
                                    compile_declaration(i + 1, t == "int" ? type_int : t == "float" ? type_float : type_bool)));
            } else if (t == "cout") {
                block.push_back(add(Statement::cout, program_.couts, compile_cout(i)));
            } else if (t == "cin") {
                block.push_back(add(Statement::cin, program_.cins, compile_cin(i)));
            } else if (t == "if" || t == "for") {
                const int close = paren_from(i);
                const int body = close + 1;
                // The body's last token: its matching "}", or the ";" of its assignment.
                int last = body;
                if (token(body) == "{")
                    last = matching_brace_[static_cast<std::size_t>(body)];
                else if (starts_with_letter(token(body)))
                    last = semicolon_from(body);
                if (last < 0 || last >= count_) {
                    block.push_back(failure(unmatched_brace));
                    break;
                }
                if (t == "if")
                    block.push_back(add(Statement::if_statement, program_.ifs, compile_if(i + 2, depth)));
                else
                    block.push_back(add(Statement::for_statement, program_.fors, compile_for(i + 2, depth)));
                i = last;
                continue;
            } else if (starts_with_letter(t)) {
                block.push_back(add(Statement::assignment, program_.assignments, compile_assignment(i + 1, t)));
            } else {
                continue;
            }
            i = semicolon_from(i);
            if (i >= count_) {
                block.push_back(failure(unmatched_brace));
                break;
            }
        }
        return store_block(block);
    }

    template <typename Node>
    static Statement add(Statement::Kind kind, std::vector<Node>& nodes, Node node)
    {
        nodes.push_back(std::move(node));
        return { kind, static_cast<std::uint32_t>(nodes.size() - 1) };
    }

    Statement failure(const char* text)
    {
        return add(Statement::fail, program_.failures, std::string(text));
    }

    Block store_block(const std::vector<Statement>& block)
    {
        Block result { static_cast<std::uint32_t>(program_.statements.size()), static_cast<std::uint32_t>(block.size()) };
        program_.statements.insert(program_.statements.end(), block.begin(), block.end());
        return result;
    }

    // name [ "=" literal ] { "," name [ "=" literal ] } ";"
    Declaration compile_declaration(int start, TypeCode type)
    {
        Declaration declaration { type, {} };
        int step = 1;
        for (int k = start; k < count_; ++k) {
            const std::string_view t = token(k);
            if (step == 1) {
                declaration.items.push_back({ resolve_in(t, type) });
                step = 2;
            } else if (step == 2) {
                if (t == ",")
                    step = 1;
                else if (t == "=")
                    step = 3;
                else if (t == ";")
                    break;
            } else {
                auto& item = declaration.items.back();
                item.has_value = true;
                if (type == type_int)
                    item.int_value = parse_int(t).value_or(0);
                else if (type == type_float)
                    item.float_value = static_cast<float>(parse_float(t, program_.separator).value_or(0.0));
                else
                    item.bool_value = parse_bool(t).value_or(false);
                step = 2;
            }
        }
        return declaration;
    }

    Operand operand_of(std::string_view t, bool is_float, bool& converts) const
    {
        Operand operand;
        converts = true;
        if (starts_with_letter(t)) {
            const VarRef var = resolve(t);
            if (var.type == type_int || (is_float && var.type == type_float)) {
                operand.kind = Operand::variable;
                operand.var = var;
            }
            return operand;
        }
        if (is_float) {
            const auto value = parse_float(t, program_.separator);
            converts = value.has_value();
            operand.float_value = static_cast<float>(value.value_or(0.0));
        } else {
            const auto value = parse_int(t);
            converts = value.has_value();
            operand.int_value = value.value_or(0);
        }
        return operand;
    }

    // The term-list evaluation of a chain from `first` through its terminator
    // (";" or ")"), traced once: the path through its states depends only on
    // the tokens. A lone "-" finishes the term and negates the next one.
    Chain compile_chain(int first, int last, char terminator, bool is_float)
    {
        ChainBuilder chain(program_.chain_ops, is_float);
        int state = 1;
        char op = 0;
        bool converts = true;
        for (int p = first; p <= last; ++p) {
            const std::string_view t = token(p);
            if (t.empty())
                break;
            if (state == 1) {
                const Operand operand = operand_of(t, is_float, converts);
                if (converts) {
                    chain.load(operand, false);
                    state = 2;
                } else {
                    chain.report();
                }
            } else if (state == 2) {
                op = t.front();
                state = 3;
                if (t == "-") {
                    chain.append();
                    op = 'n';
                } else if (op == '-') {
                    --p; // a number joined to its minus: read again as the operand
                } else if (op == terminator) {
                    chain.append();
                }
            } else if (op == '+' || op == '-' || op == 'n') {
                if (op != 'n')
                    chain.append();
                const Operand operand = operand_of(t, is_float, converts);
                if (converts) {
                    chain.load(operand, op == 'n');
                    state = 2;
                } else {
                    chain.report();
                }
            } else if (op == '*' || op == '/') {
                const Operand operand = operand_of(t, is_float, converts);
                if (converts) {
                    chain.apply(op, operand);
                    state = 2;
                } else {
                    chain.report();
                    chain.apply_again(op);
                }
            }
        }
        return chain.finish();
    }

    // target operator [ right side ] ";", from the operator on
    Assignment compile_assignment(int start, std::string_view name)
    {
        Assignment a;
        a.target = resolve(name);
        const TypeCode type = a.target.type;
        const std::string_view op = token(start);
        const std::string_view value = token(start + 1);
        if (op == "=") {
            if (type == type_int || type == type_float) {
                a.kind = type == type_int ? Assignment::int_chain : Assignment::float_chain;
                a.chain = compile_chain(start + 1, semicolon_from(start), ';', type == type_float);
            } else if (type == type_bool) {
                a.kind = Assignment::set_bool;
                a.bool_value = parse_bool(value).value_or(false);
            }
        } else if ((op == "++" || op == "--") && (type == type_int || type == type_float)) {
            a.kind = type == type_int ? (op == "++" ? Assignment::int_increment : Assignment::int_decrement)
                                      : (op == "++" ? Assignment::float_increment : Assignment::float_decrement);
        } else if (const auto arithmetic = compound_arithmetic(op); arithmetic && (type == type_int || type == type_float)) {
            a.arithmetic = *arithmetic;
            const bool is_float = type == type_float;
            bool converts = true;
            a.operand = operand_of(value, is_float, converts);
            a.operand_double = parse_float(value, program_.separator).value_or(0.0);
            // A float target ignores a name that is no number variable.
            const bool ignored = is_float && starts_with_letter(value) && a.operand.kind != Operand::variable;
            if (converts && !ignored)
                a.kind = is_float ? Assignment::float_compound : Assignment::int_compound;
        }
        return a;
    }

    static std::optional<Arithmetic> compound_arithmetic(std::string_view op)
    {
        if (op == "+=") return Arithmetic::add;
        if (op == "-=") return Arithmetic::subtract;
        if (op == "*=") return Arithmetic::multiply;
        if (op == "/=") return Arithmetic::divide;
        return std::nullopt;
    }

    Body compile_body(int body, int depth)
    {
        const std::string_view t = token(body);
        if (t == "{") {
            const int last = matching_brace_[static_cast<std::size_t>(body)];
            const Block block = compile_block(body, last, depth + 1);
            program_.bodies.push_back(block);
            return { Body::block, static_cast<std::uint32_t>(program_.bodies.size() - 1) };
        }
        if (starts_with_letter(t))
            return { Body::assignment, add(Statement::assignment, program_.assignments, compile_assignment(body + 1, t)).index };
        return {};
    }

    IfStatement compile_if(int index, int depth)
    {
        IfStatement s;
        const int close = paren_from(index);
        const std::string_view c0 = token(index);
        if (c0 == "true" || c0 == "false") {
            s.form = IfStatement::constant;
            s.constant_outcome = c0 == "true";
        } else if (starts_with_letter(c0) && resolve(c0).type == type_bool) {
            s.left = resolve(c0);
            if (token(index + 1) == ")") {
                s.form = IfStatement::bool_alone;
            } else {
                s.form = IfStatement::bool_compare;
                s.comparison = parse_comparison(token(index + 1));
                const std::string_view r = token(index + 2);
                if (r == "true")
                    s.right_bool = IfStatement::is_true;
                else if (r == "false")
                    s.right_bool = IfStatement::is_false;
                else if (starts_with_letter(r)) {
                    s.right_bool = IfStatement::variable;
                    s.right_var = resolve(r);
                } else {
                    s.right_bool = IfStatement::number;
                }
            }
        } else {
            s.form = IfStatement::numeric;
            if (starts_with_letter(c0))
                s.left = resolve(c0);
            else
                s.left_number = static_cast<float>(parse_float(c0, program_.separator).value_or(0.0));
            s.comparison = parse_comparison(token(index + 1));
            s.right_chain = compile_chain(index + 2, close, ')', true);
        }
        s.body = compile_body(close + 1, depth);
        return s;
    }

    ForStatement compile_for(int index, int depth)
    {
        ForStatement s;
        const int close = paren_from(index);
        auto header = [&](int k) { return index + k <= close ? token(index + k) : std::string_view(); };
        const std::string_view h0 = header(0);
        int value_at = 2;
        if (h0 == "int" || h0 == "float") {
            s.init_kind = h0 == "int" ? ForStatement::declare_int : ForStatement::declare_float;
            s.init_var = resolve_in(header(1), h0 == "int" ? type_int : type_float);
            value_at = 3;
        } else {
            s.init_kind = ForStatement::existing;
            s.init_var = resolve(h0);
        }
        s.init_int = parse_int(header(value_at)).value_or(0);
        s.init_float = static_cast<float>(parse_float(header(value_at), program_.separator).value_or(0.0));

        const int p = semicolon_from(index) - index + 1;
        s.left = resolve(header(p));
        s.comparison = parse_comparison(header(p + 1));
        const std::string_view bound = header(p + 2);
        if (starts_with_letter(bound)) {
            const VarRef var = resolve(bound);
            if (var.type == type_int || var.type == type_float)
                s.bound_var = var;
        } else {
            s.bound_number = static_cast<float>(parse_float(bound, program_.separator).value_or(0.0));
        }

        s.update_var = resolve(header(p + 4));
        const std::string_view op = header(p + 5);
        if (op == "--")
            s.update_op = ForStatement::decrement;
        else if (op == "=")
            s.update_op = ForStatement::assign;
        else if (const auto arithmetic = compound_arithmetic(op)) {
            s.update_op = ForStatement::arithmetic;
            s.update_arithmetic = *arithmetic;
        }
        const std::string_view value = header(p + 6);
        s.value_text = value;
        if (starts_with_letter(value)) {
            s.value_var = resolve(value);
        } else {
            const auto as_int = parse_int(value);
            const auto as_double = parse_float(value, program_.separator);
            s.value_is_int = as_int.has_value();
            s.value_int = as_int.value_or(0);
            s.value_is_real = as_double.has_value();
            s.value_double = as_double.value_or(0.0);
        }
        s.body = compile_body(close + 1, depth);
        return s;
    }

    CoutStatement compile_cout(int index)
    {
        CoutStatement s;
        const int end = semicolon_from(index);
        for (int k = index; k < end; ++k) {
            const std::string_view t = token(k);
            if (t.front() == '"') {
                const std::size_t close = t.find('"', 1);
                s.items.push_back({ true, std::string(t.substr(1, close == std::string_view::npos ? t.npos : close - 1)), {} });
            } else if (starts_with_letter(t)) {
                const VarRef var = resolve(t);
                if (var.type == type_int || var.type == type_float)
                    s.items.push_back({ false, {}, var });
            }
        }
        return s;
    }

    VarRef compile_cin(int index)
    {
        VarRef target;
        const int end = semicolon_from(index);
        for (int k = index; k < end; ++k) {
            const std::string_view t = token(k);
            if (t != "cin" && starts_with_letter(t))
                target = resolve(t);
        }
        return target;
    }

    const TokenList& tokens_;
    const VariableStore& symbols_;
    Program& program_;
    const int count_;
    std::vector<int> next_semicolon_;
    std::vector<int> next_paren_;
    std::vector<int> matching_brace_;
};

} // namespace

Program compile(const TokenList& tokens, const VariableStore& symbols, char separator)
{
    Program program;
    program.separator = separator;
    if (tokens.size() < 4)
        return program;
    Compiler(tokens, symbols, program).run();
    return program;
}

} // namespace tarvik
