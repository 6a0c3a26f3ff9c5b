#include "analysis/checker.h"

#include "analysis/conversions.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tarvik {
namespace {

// The state between statements, and the statement being read.
enum class Reading : std::uint8_t { nothing, declaration, assignment, if_statement, for_statement, input, output };

enum class DeclarationStep : std::uint8_t { name, after_name, value, after_value };
enum class AssignmentStep : std::uint8_t { operator_, value, end, after_value };
enum class IfStep : std::uint8_t { open, left, after_truth, comparison, right, after_right, body };
enum class ForStep : std::uint8_t {
    open, init, new_variable, assign, start_value, first_semicolon, test_variable, comparison, bound,
    second_semicolon, update_variable, update_operator, update_value, close, body,
};
enum class InputStep : std::uint8_t { operator_, variable, end };
enum class OutputStep : std::uint8_t { operator_, item, after_item };

template <std::size_t N>
bool is_one_of(std::string_view token, const std::array<std::string_view, N>& set)
{
    for (std::string_view item : set)
        if (token == item)
            return true;
    return false;
}

constexpr std::array<std::string_view, 6> comparisons { "==", ">=", "<=", ">", "<", "!=" };
constexpr std::array<std::string_view, 4> compound_operators { "+=", "-=", "*=", "/=" };
constexpr std::array<std::string_view, 4> chain_operators { "/", "*", "-", "+" };

constexpr struct {
    std::string_view keyword;
    Reading reading;
    StatementKind kind;
    TypeCode type;
} statement_keywords[] {
    { "int", Reading::declaration, StatementKind::declaration, type_int },
    { "float", Reading::declaration, StatementKind::declaration, type_float },
    { "bool", Reading::declaration, StatementKind::declaration, type_bool },
    { "if", Reading::if_statement, StatementKind::if_statement, type_none },
    { "for", Reading::for_statement, StatementKind::for_statement, type_none },
    { "cin", Reading::input, StatementKind::input, type_none },
    { "cout", Reading::output, StatementKind::output, type_none },
};

class Checker {
public:
    Checker(const TokenList& tokens, char separator, Recording recording, CheckResult& result)
        : tokens_(tokens), line_count_(tokens.line_count()), separator_(separator), recording_(recording), result_(result)
    {
    }

    void run()
    {
        result_.lines.push_back(report_line(Message::blank));
        result_.lines.push_back(report_line(Message::check_started));
        walk();
        if (!check_ok_)
            return;
        if (brace_depth_ > 0) {
            result_.lines.push_back(report_line(Message::missing_close_brace, { line_count_, 0, -1 }, {}, line_count_ + 1));
        } else if (brace_depth_ < 0) {
            result_.lines.push_back(report_line(Message::extra_close_brace, { line_count_ - 1, 0, -1 }, {}, line_count_));
        } else {
            result_.lines.push_back(report_line(Message::check_passed));
            result_.passed = true;
        }
    }

private:
    // "main" "(" ")" "{", then statements; the text ends with "}".
    void walk()
    {
        static constexpr std::string_view frame[] { "main", "(", ")", "{" };
        static constexpr Message frame_messages[] {
            Message::expected_main, Message::expected_main_open, Message::expected_main_close, Message::expected_main_brace,
        };
        const int count = tokens_.size();
        for (token_ = 0; token_ < count; ++token_) {
            current_ = tokens_.text(token_);
            if (token_ < 4) {
                if (current_ != frame[token_]) {
                    report(frame_messages[token_]);
                    return;
                }
            }
            if (token_ >= 3)
                dispatch();
            if (token_ == count - 1 && current_ != "}")
                report(Message::expected_final_brace);
            if (!check_ok_)
                return;
        }
    }

    void dispatch()
    {
        switch (reading_) {
        case Reading::nothing: return start_statement();
        case Reading::declaration: return declaration_step();
        case Reading::assignment: return assignment_step();
        case Reading::if_statement: return if_step();
        case Reading::for_statement: return for_step();
        case Reading::input: return input_step();
        case Reading::output: return output_step();
        }
    }

    // Between statements: a keyword starts its statement, a declared name an
    // assignment; braces are counted; any other token is passed over.
    void start_statement()
    {
        for (const auto& entry : statement_keywords) {
            if (current_ == entry.keyword) {
                begin(entry.reading, entry.kind, entry.type);
                return;
            }
        }
        if (current_ == "{") {
            open_brace(-1);
        } else if (current_ == "}") {
            close_brace();
        } else if (starts_with_letter(current_)) {
            const TypeCode type = result_.symbols.type_of(current_);
            if (type != type_none)
                begin(Reading::assignment, StatementKind::assignment, type);
            else
                report(Message::undeclared);
        }
    }

    // type name [ "=" literal ] { "," name [ "=" literal ] } ";"
    void declaration_step()
    {
        const TypeCode type = statement().type;
        switch (step<DeclarationStep>()) {
        case DeclarationStep::name:
            if (!starts_with_letter(current_)) {
                report(Message::expected_declared_name);
            } else if (declare(type, Message::name_exists)) {
                add_part(token_);
                add_part(-1);
                ++parts_[statement().parts];
                go(DeclarationStep::after_name);
            }
            break;
        case DeclarationStep::after_name:
            if (current_ == ";")
                end_statement();
            else if (current_ == ",")
                go(DeclarationStep::name);
            else if (current_ == "=")
                go(DeclarationStep::value);
            else
                report(Message::expected_declaration_continuation);
            break;
        case DeclarationStep::value:
            if (is_literal_of(type)) {
                parts_.back() = token_;
                go(DeclarationStep::after_value);
            } else {
                report(type == type_int ? Message::expected_int_literal
                                 : type == type_float ? Message::expected_float_literal
                                                      : Message::expected_bool_literal);
            }
            break;
        case DeclarationStep::after_value:
            if (current_ == ";")
                end_statement();
            else if (current_ == ",")
                go(DeclarationStep::name);
            else
                report(Message::expected_declaration_end);
            break;
        }
    }

    // target "++" ";" | target compound-operator value ";" | target "=" value { operator value } ";"
    void assignment_step()
    {
        switch (step<AssignmentStep>()) {
        case AssignmentStep::operator_:
            set_part(parts::assignment_operator, token_);
            if ((current_ == "++" || current_ == "--") && type_context_ != type_bool) {
                go(AssignmentStep::end);
            } else if (is_one_of(current_, compound_operators) && type_context_ != type_bool) {
                plain_assignment_ = false;
                go(AssignmentStep::value);
            } else if (current_ == "=") {
                plain_assignment_ = true;
                go(AssignmentStep::value);
            } else {
                report(Message::expected_assignment_operator);
            }
            break;
        case AssignmentStep::value:
            if (part(parts::assignment_value) < 0)
                set_part(parts::assignment_value, token_);
            if (is_truth_literal() && type_context_ == type_bool) {
                go(AssignmentStep::end);
            } else if (starts_with_letter(current_)) {
                const TypeCode type = numeric_type();
                if (type == type_none)
                    report(Message::undeclared);
                else if ((type_context_ == type_int && type == type_int) || type_context_ == type_float)
                    go(plain_assignment_ ? AssignmentStep::after_value : AssignmentStep::end);
                else
                    report(Message::type_mismatch);
            } else if (type_context_ != type_bool && is_literal_of(type_context_)) {
                go(plain_assignment_ ? AssignmentStep::after_value : AssignmentStep::end);
            } else {
                report(Message::expected_value_of_type);
            }
            break;
        case AssignmentStep::end:
            if (current_ == ";")
                end_statement();
            else
                report(Message::expected_semicolon);
            break;
        case AssignmentStep::after_value:
            if (is_one_of(current_, chain_operators))
                go(AssignmentStep::value);
            else if (current_ == ";")
                end_statement();
            else if (current_.front() == '-' && is_literal_of(type_context_))
                ; // a subtraction joined to its number
            else
                report(Message::expected_chain_operator);
            break;
        }
    }

    // "if" "(" condition ")" body, where the condition is "true", "false", a
    // bool variable, or a value, a comparison and a chain of values
    void if_step()
    {
        switch (step<IfStep>()) {
        case IfStep::open:
            expect_open_paren(IfStep::left);
            break;
        case IfStep::left:
            set_part(parts::if_left, token_);
            if (is_truth_literal()) {
                go(IfStep::after_truth);
            } else if (starts_with_letter(current_)) {
                const TypeCode type = result_.symbols.type_of(current_);
                if (type == type_none) {
                    report(Message::undeclared);
                } else {
                    type_context_ = type;
                    go(IfStep::comparison);
                }
            } else if (is_number()) {
                go(IfStep::comparison);
            } else {
                report(Message::expected_value);
            }
            break;
        case IfStep::after_truth:
            if (current_ == ")")
                end_header(IfStep::body);
            else
                report(Message::expected_close_paren);
            break;
        case IfStep::comparison:
            if (current_ == ")" && type_context_ == type_bool) {
                end_header(IfStep::body);
            } else if ((is_one_of(current_, comparisons) && type_context_ != type_bool)
                       || ((current_ == "==" || current_ == "!=") && type_context_ == type_bool)) {
                set_part(parts::if_comparison, token_);
                go(IfStep::right);
            } else {
                report(Message::expected_condition_operator);
            }
            break;
        case IfStep::right:
            if (part(parts::if_right) < 0)
                set_part(parts::if_right, token_);
            if (is_truth_literal() && type_context_ == type_bool) {
                go(IfStep::after_right);
            } else if (starts_with_letter(current_)) {
                const TypeCode type = result_.symbols.type_of(current_);
                const bool matches = type_context_ == type_bool ? type == type_bool : (type == type_int || type == type_float);
                if (matches)
                    go(IfStep::after_right);
                else
                    report(Message::undeclared_or_mismatch);
            } else if (is_number()) {
                go(IfStep::after_right);
            } else {
                report(Message::expected_value);
            }
            break;
        case IfStep::after_right:
            if (current_ == ")") {
                end_header(IfStep::body);
            } else if (is_one_of(current_, chain_operators)) {
                go(IfStep::right);
            } else {
                // A subtraction joined to its number stays here.
                const auto value = parse_float(current_, separator_);
                if (!value || !(std::trunc(*value) < 0))
                    report(Message::expected_condition_continuation);
            }
            break;
        case IfStep::body:
            body_step();
            break;
        }
    }

    // "for" "(" init ";" variable comparison bound ";" update ")" body, where
    // init is [ "int" | "float" ] name "=" number and update is name "++",
    // name "--" or name operator value
    void for_step()
    {
        switch (step<ForStep>()) {
        case ForStep::open:
            expect_open_paren(ForStep::init);
            break;
        case ForStep::init:
            set_part(parts::for_init, token_);
            if (current_ == "int" || current_ == "float") {
                type_context_ = current_ == "int" ? type_int : type_float;
                statement().type = type_context_;
                go(ForStep::new_variable);
            } else if (starts_with_letter(current_)) {
                set_part(parts::for_variable, token_);
                numeric_variable_or(Message::undeclared, ForStep::assign);
            } else {
                report(Message::expected_loop_variable);
            }
            break;
        case ForStep::new_variable:
            if (!starts_with_letter(current_)) {
                report(Message::expected_loop_variable);
            } else if (declare(type_context_, Message::loop_variable_exists)) {
                set_part(parts::for_variable, token_);
                go(ForStep::assign);
            }
            break;
        case ForStep::assign:
            if (current_ == "=")
                go(ForStep::start_value);
            else
                report(Message::expected_loop_assignment);
            break;
        case ForStep::start_value:
            set_part(parts::for_start, token_);
            if (current_.front() < '0' || current_.front() > '9')
                report(Message::expected_start_value);
            else if (type_context_ == type_int && !parse_int(current_))
                report(Message::expected_int_start_value);
            else if (type_context_ == type_float && !is_number())
                report(Message::expected_float_start_value);
            else
                go(ForStep::first_semicolon);
            break;
        case ForStep::first_semicolon:
            if (current_ == ";")
                go(ForStep::test_variable);
            else
                report(Message::expected_loop_semicolon);
            break;
        case ForStep::test_variable:
            set_part(parts::for_test_variable, token_);
            if (starts_with_letter(current_))
                numeric_variable_or(Message::undeclared, ForStep::comparison);
            else
                report(Message::expected_declared_name);
            break;
        case ForStep::comparison:
            set_part(parts::for_comparison, token_);
            if (is_one_of(current_, comparisons))
                go(ForStep::bound);
            else
                report(Message::expected_comparison);
            break;
        case ForStep::bound:
            set_part(parts::for_bound, token_);
            if (starts_with_letter(current_)) {
                if (numeric_type() != type_none)
                    go(ForStep::second_semicolon);
                else
                    report(Message::undeclared);
            } else if (is_number()) {
                go(ForStep::second_semicolon);
            } else {
                report(Message::expected_bound);
            }
            break;
        case ForStep::second_semicolon:
            if (current_ == ";")
                go(ForStep::update_variable);
            else
                report(Message::expected_bound);
            break;
        case ForStep::update_variable:
            set_part(parts::for_update_variable, token_);
            if (starts_with_letter(current_))
                numeric_variable_or(Message::undeclared, ForStep::update_operator);
            else
                report(Message::expected_variable);
            break;
        case ForStep::update_operator:
            set_part(parts::for_update_operator, token_);
            if (current_ == "++" || current_ == "--")
                go(ForStep::close);
            else if (is_one_of(current_, compound_operators) || current_ == "=")
                go(ForStep::update_value);
            else
                report(Message::expected_assignment_operator);
            break;
        case ForStep::update_value:
            set_part(parts::for_update_value, token_);
            if (starts_with_letter(current_)) {
                const TypeCode type = result_.symbols.type_of(current_);
                if ((type == type_int && type_context_ == type_int) || type == type_float)
                    go(ForStep::close);
                else
                    report(Message::undeclared);
            } else if (is_number()) {
                go(ForStep::close);
            } else {
                report(Message::expected_update_value);
            }
            break;
        case ForStep::close:
            if (current_ == ")")
                end_header(ForStep::body);
            else
                report(Message::expected_loop_close);
            break;
        case ForStep::body:
            body_step();
            break;
        }
    }

    // "cin" ">>" variable ";"
    void input_step()
    {
        switch (step<InputStep>()) {
        case InputStep::operator_:
            if (current_ == ">>")
                go(InputStep::variable);
            else
                report(Message::expected_input_operator);
            break;
        case InputStep::variable:
            if (!starts_with_letter(current_)) {
                report(Message::expected_variable);
            } else if (numeric_type() == type_none) {
                report(Message::undeclared);
            } else {
                set_part(parts::input_variable, token_);
                go(InputStep::end);
            }
            break;
        case InputStep::end:
            if (current_ == ";")
                end_statement();
            else
                report(Message::expected_semicolon);
            break;
        }
    }

    // "cout" "<<" item { "<<" item } ";", where an item is a string or a number variable
    void output_step()
    {
        switch (step<OutputStep>()) {
        case OutputStep::operator_:
            if (current_ == "<<")
                go(OutputStep::item);
            else
                report(Message::expected_output_operator);
            break;
        case OutputStep::item:
            if (starts_with_letter(current_)) {
                if (numeric_type() != type_none)
                    add_output_item();
                else
                    report(Message::undeclared);
            } else if (current_.front() == '"') {
                if (current_.size() >= 2 && current_.back() == '"')
                    add_output_item();
                else
                    report(Message::unclosed_string);
            } else {
                report(Message::expected_output_item);
            }
            break;
        case OutputStep::after_item:
            if (current_ == ";")
                end_statement();
            else if (current_ == "<<")
                go(OutputStep::item);
            else
                report(Message::expected_output_continuation);
            break;
        }
    }

    void add_output_item()
    {
        add_part(token_);
        ++parts_[statement().parts];
        go(OutputStep::after_item);
    }

    // The body of "if" and "for": a block, or one assignment without braces.
    void body_step()
    {
        const int owner = recording_ == Recording::statements ? current_statement_ : -1;
        if (current_ == "{") {
            statement().body_first = token_;
            end_statement();
            open_brace(owner);
        } else if (starts_with_letter(current_) && result_.symbols.type_of(current_) != type_none) {
            statement().body_first = token_;
            unbraced_body_owner_ = owner;
            begin(Reading::assignment, StatementKind::assignment, result_.symbols.type_of(current_));
        } else {
            report(Message::expected_body);
        }
    }

    template <typename Step>
    void expect_open_paren(Step next)
    {
        if (current_ == "(")
            go(next);
        else
            report(Message::expected_open_paren);
    }

    // The ")" of an if's or a for's header.
    template <typename Step>
    void end_header(Step body)
    {
        statement().last = token_;
        go(body);
    }

    // A declared int or float variable sets the type context and moves on.
    template <typename Step>
    void numeric_variable_or(Message undeclared, Step next)
    {
        const TypeCode type = numeric_type();
        if (type == type_none) {
            report(undeclared);
        } else {
            type_context_ = type;
            go(next);
        }
    }

    bool declare(TypeCode type, Message exists)
    {
        switch (result_.symbols.declare(type, current_)) {
        case SymbolTable::Declared::added: return true;
        case SymbolTable::Declared::exists: report(exists); return false;
        case SymbolTable::Declared::full: break;
        }
        report(type == type_int ? Message::too_many_ints
                         : type == type_float ? Message::too_many_floats
                                              : Message::too_many_bools);
        return false;
    }

    // An int or float variable's type; bool variables count as not found.
    TypeCode numeric_type() const
    {
        const TypeCode type = result_.symbols.type_of(current_);
        return type == type_int || type == type_float ? type : type_none;
    }

    bool is_truth_literal() const { return current_ == "true" || current_ == "false"; }
    bool is_number() const { return parse_float(current_, separator_).has_value(); }

    bool is_literal_of(TypeCode type) const
    {
        switch (type) {
        case type_int: return parse_int(current_).has_value();
        case type_float: return is_number();
        case type_bool: return is_truth_literal();
        default: return false;
        }
    }

    void open_brace(int owner)
    {
        ++brace_depth_;
        open_braces_.push_back(owner);
    }

    // A "}" closes the innermost open "{"; one that closes a body ends it.
    void close_brace()
    {
        --brace_depth_;
        if (open_braces_.empty())
            return;
        if (open_braces_.back() >= 0)
            result_.statements.list[static_cast<std::size_t>(open_braces_.back())].body_last = token_;
        open_braces_.pop_back();
    }

    // The number of parts a statement of each kind starts with.
    static int fixed_parts(StatementKind kind)
    {
        switch (kind) {
        case StatementKind::declaration: return 1;
        case StatementKind::assignment: return 2;
        case StatementKind::if_statement: return 3;
        case StatementKind::for_statement: return 9;
        case StatementKind::input: return 1;
        case StatementKind::output: return 1;
        }
        return 0;
    }

    void begin(Reading reading, StatementKind kind, TypeCode type)
    {
        reading_ = reading;
        step_ = 0;
        type_context_ = reading == Reading::assignment ? type : type_none;
        if (recording_ == Recording::report_only) {
            // Only the statement being read is kept.
            result_.statements.list.clear();
            parts_.clear();
        }
        current_statement_ = static_cast<int>(result_.statements.list.size());
        Statement s { kind, type, token_ };
        s.parts = static_cast<std::uint32_t>(parts_.size());
        result_.statements.list.push_back(s);
        parts_.resize(parts_.size() + static_cast<std::size_t>(fixed_parts(kind)), -1);
        if (kind == StatementKind::declaration || kind == StatementKind::output)
            parts_.back() = 0; // the count of names or items
    }

    // The ";" of a statement, or the "{" of a body.
    void end_statement()
    {
        Statement& s = statement();
        if (s.last == 0)
            s.last = token_;
        if (unbraced_body_owner_ >= 0 && current_ == ";") {
            result_.statements.list[static_cast<std::size_t>(unbraced_body_owner_)].body_last = token_;
            unbraced_body_owner_ = -1;
        }
        reading_ = Reading::nothing;
    }

    Statement& statement() { return result_.statements.list[static_cast<std::size_t>(current_statement_)]; }
    int part(int k) { return parts_[statement().parts + static_cast<std::uint32_t>(k)]; }
    void set_part(int k, int token) { parts_[statement().parts + static_cast<std::uint32_t>(k)] = token; }
    void add_part(int token) { parts_.push_back(token); }

    template <typename Step>
    Step step() const { return static_cast<Step>(step_); }
    template <typename Step>
    void go(Step next) { step_ = static_cast<std::uint8_t>(next); }

    // The first diagnostic ends the check; it names the current token.
    void report(Message message)
    {
        const int line = tokens_.line(token_);
        result_.lines.push_back(report_line(message, { line, 0, token_ }, current_, line + 1));
        check_ok_ = false;
    }

    const TokenList& tokens_;
    const int line_count_;
    const char separator_;
    const Recording recording_;
    CheckResult& result_;
    std::vector<int>& parts_ { result_.statements.parts };

    int token_ { 0 };
    std::string_view current_;
    Reading reading_ { Reading::nothing };
    std::uint8_t step_ { 0 };
    TypeCode type_context_ { type_none };
    bool plain_assignment_ { false };
    int current_statement_ { -1 };
    int unbraced_body_owner_ { -1 };
    int brace_depth_ { 0 };
    std::vector<int> open_braces_; // per open "{": the statement whose body it begins, or -1
    bool check_ok_ { true };
};

} // namespace

CheckResult check(const TokenList& tokens, char separator, Recording recording)
{
    CheckResult result;
    Checker(tokens, separator, recording, result).run();
    return result;
}

} // namespace tarvik
