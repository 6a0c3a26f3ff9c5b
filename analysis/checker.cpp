/*
 * Checks a token list in one pass, without looking ahead, and records the statements as it goes.
 * walk hands a token to the step function that reading_ selects; there step_ says what may come
 * next, and go, begin and end_statement move the two on. The steps share type_context_, the type
 * that values have to fit, and the symbol table, where a name must be declared before it is used.
 * A token that does not fit is reported and ends the walk. Whether the braces balance is judged
 * after the last token.
 */
#include "analysis/checker.h"

#include "analysis/conversions.h"
#include "analysis/statement_recorder.h"

#include <optional>
#include <utility>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tarvik {
namespace {

// The state between statements, and the statement being read.
enum class Reading : std::uint8_t { nothing, declaration, assignment, if_statement, for_statement, input, output };

// In these six enumerations the first enumerator must be the step right after the token that
// starts the statement, because begin sets step_ to 0 for all of them.
enum class DeclarationStep : std::uint8_t { name, after_name, value, after_value };
enum class AssignmentStep : std::uint8_t { operator_, value, end, after_value };
enum class IfStep : std::uint8_t { open, left, after_truth, comparison, right, after_right, body };
enum class ForStep : std::uint8_t {
    open, init, new_variable, assign, start_value, first_semicolon, test_variable, comparison, bound,
    second_semicolon, update_variable, update_operator, update_value, close, body,
};
enum class InputStep : std::uint8_t { operator_, variable, end };
enum class OutputStep : std::uint8_t { operator_, item, after_item };

// Finds a token by exact comparison in a table of pairs and returns its meaning, or nothing. The
// steps use the empty result as the test for "not such an operator".
template <typename Meaning, std::size_t N>
std::optional<Meaning> meaning_of(std::string_view token, const std::pair<std::string_view, Meaning> (&table)[N])
{
    for (const auto& [text, meaning] : table)
        if (token == text)
            return meaning;
    return std::nullopt;
}

constexpr std::pair<std::string_view, AssignOperator> compound_operators[] {
    { "+=", AssignOperator::add }, { "-=", AssignOperator::subtract },
    { "*=", AssignOperator::multiply }, { "/=", AssignOperator::divide },
};
// Kept apart from the compound operators because no value follows these two.
constexpr std::pair<std::string_view, AssignOperator> step_operators[] {
    { "++", AssignOperator::increment }, { "--", AssignOperator::decrement },
};
constexpr std::pair<std::string_view, Join> chain_operators[] {
    { "/", Join::divided }, { "*", Join::times }, { "-", Join::minus }, { "+", Join::plus },
};

// What a keyword starts: the state to enter, the kind to record and, for a declaration, the type
// its names get. The other keywords carry type_none.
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

// One object serves one check. It writes lines, symbols and, through the recorder, statements
// straight into the caller's result.
class Checker {
public:
    // The recorder is constructed in either case and told by its second argument whether to
    // record, so the steps call it without asking.
    Checker(const TokenList& tokens, char separator, Recording recording, CheckResult& result)
        : tokens_(tokens), line_count_(tokens.line_count()), separator_(separator),
          recorder_(result.statements, recording == Recording::statements), result_(result)
    {
    }

    void run()
    {
        // These two lines open the report whatever the outcome.
        result_.lines.push_back(report_line(Message::blank));
        result_.lines.push_back(report_line(Message::check_started));
        walk();
        // After an error or a missing "}" some bodies are still open; they are closed here so that
        // the records do not end in the middle of one. The owner is -1 for a brace that begins no
        // body.
        for (const int owner : open_braces_)
            recorder_.end_open_body(owner);
        // The walk has already reported its error, and a brace count from a walk cut short would
        // mean nothing.
        if (!check_ok_)
            return;
        if (brace_depth_ > 0) {
            result_.lines.push_back(report_line(Message::missing_close_brace, { line_count_, 0, -1 }, {}, line_count_ + 1));
        } else if (brace_depth_ < 0) {
            // The surplus brace is placed on the last line: of five lines, 4 counted from zero and
            // 5 as shown.
            result_.lines.push_back(report_line(Message::extra_close_brace, { line_count_ - 1, 0, -1 }, {}, line_count_));
        } else {
            result_.lines.push_back(report_line(Message::check_passed));
            result_.passed = true;
            // A variable may itself be called cout, since a declaration accepts names that start
            // with a letter. If the symbol table holds such a number variable, the recorder is
            // told, and only for a text that passed.
            const Symbol cout = result_.symbols.find("cout");
            if (cout.type == type_int || cout.type == type_float)
                recorder_.write_cout_variable(cout);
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
            // The first four tokens are compared by position, so token_ serves as the index into
            // both tables.
            if (token_ < 4) {
                if (current_ != frame[token_]) {
                    report(frame_messages[token_]);
                    return;
                }
            }
            // The fourth token, the "{" of main, is dispatched too: start_statement counts it,
            // which brings brace_depth_ to 1. Starting at 4 would make the closing brace of main a
            // surplus one.
            if (token_ >= 3)
                dispatch();
            // No step inside a statement accepts "}", so a text that ends with it and passes has
            // also finished its last statement. The test runs even if dispatch has just reported
            // this token, which can then get two lines.
            if (token_ == count - 1 && current_ != "}")
                report(Message::expected_final_brace);
            if (!check_ok_)
                return;
        }
    }

    void dispatch()
    {
        // A token goes to exactly one step function. Those change reading_ for the next token, not
        // for this one, so the token that ends a statement is not read again as the start of
        // another.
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
        // Keywords are looked for before names, because they start with a letter too and would
        // otherwise be reported as undeclared.
        for (const auto& entry : statement_keywords) {
            if (current_ == entry.keyword) {
                begin(entry.reading, entry.kind, entry.type);
                return;
            }
        }
        if (current_ == "{") {
            // The -1 marks a brace that is not the body of an if or a for.
            open_brace(-1);
        } else if (current_ == "}") {
            close_brace();
        } else if (starts_with_letter(current_)) {
            // A bool variable may be assigned to as well, so the type is taken from the table and
            // not from numeric_type, which hides bools.
            const TypeCode type = result_.symbols.type_of(current_);
            if (type != type_none)
                begin_assignment();
            else
                report(Message::undeclared);
        }
    }

    // type name [ "=" literal ] { "," name [ "=" literal ] } ";"
    void declaration_step()
    {
        // The type comes from declared_type_: begin leaves type_context_ at type_none for a
        // declaration.
        const TypeCode type = declared_type_;
        switch (step<DeclarationStep>()) {
        case DeclarationStep::name:
            if (!starts_with_letter(current_)) {
                report(Message::expected_declared_name);
            } else if (declare(type, Message::name_exists)) {
                // declare has just put the name into the table, so find returns the new symbol. If
                // declare refuses the name, it has reported that itself and nothing is left to do
                // here.
                recorder_.add_name(result_.symbols.find(current_), token_);
                go(DeclarationStep::after_name);
            }
            break;
        // A comma goes back to the name step, so "int a = 1 , b ;" declares both names with the
        // same type.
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
            // A float also takes a literal without a fraction, such as 3; an int does not take
            // 3.5.
            if (const Literal value = literal(); is_literal_of(type, value)) {
                recorder_.set_initial_value(value);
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
            // A bool target has neither steps nor compound operators; for it "=" is the one
            // operator that gets through.
            if (const auto op = meaning_of(current_, step_operators); op && type_context_ != type_bool) {
                recorder_.set_operator(*op);
                go(AssignmentStep::end);
            } else if (const auto compound = meaning_of(current_, compound_operators); compound && type_context_ != type_bool) {
                recorder_.set_operator(*compound);
                // After a compound operator one value and ";" must follow: "a += b ;" fits, "a +=
                // b + c ;" does not. Only "=" opens a chain.
                plain_assignment_ = false;
                go(AssignmentStep::value);
            } else if (current_ == "=") {
                recorder_.set_operator(AssignOperator::assign);
                plain_assignment_ = true;
                go(AssignmentStep::value);
            } else {
                report(Message::expected_assignment_operator);
            }
            break;
        case AssignmentStep::value: {
            const AssignmentStep next = plain_assignment_ ? AssignmentStep::after_value : AssignmentStep::end;
            // Tested before the names, as "true" and "false" start with a letter. A truth value
            // ends the statement at once; no chain can follow it.
            if (is_truth_literal() && type_context_ == type_bool) {
                recorder_.add_literal(literal(), token_);
                go(AssignmentStep::end);
            } else if (starts_with_letter(current_)) {
                // numeric_type treats a bool variable as not found, so a bool variable on the
                // right is reported as undeclared.
                const TypeCode type = numeric_type();
                if (type == type_none) {
                    report(Message::undeclared);
                } else if ((type_context_ == type_int && type == type_int) || type_context_ == type_float) {
                    // An int target takes int variables only, a float target takes both kinds. For
                    // a bool target a number variable is a mismatch.
                    recorder_.add_variable(result_.symbols.find(current_), token_);
                    go(next);
                } else {
                    report(Message::type_mismatch);
                }
            } else if (const Literal value = literal(); type_context_ != type_bool && is_literal_of(type_context_, value)) {
                recorder_.add_literal(value, token_);
                go(next);
            } else {
                report(Message::expected_value_of_type);
            }
            break;
        }
        case AssignmentStep::end:
            if (current_ == ";")
                end_statement();
            else
                report(Message::expected_semicolon);
            break;
        case AssignmentStep::after_value:
            // A "-" standing alone is an operator and leads to the next value. In "a = b -1 ;" the
            // minus may arrive as part of the token "-1"; that token is then operator and value in
            // one, and the step stays where it is, so the chain can go on.
            if (const auto join = meaning_of(current_, chain_operators)) {
                recorder_.join(*join);
                go(AssignmentStep::value);
            } else if (current_ == ";") {
                end_statement();
            } else if (const Literal value = literal(); current_.front() == '-' && is_literal_of(type_context_, value)) {
                recorder_.add_joined_number(value, token_); // a subtraction joined to its number
            } else {
                report(Message::expected_chain_operator);
            }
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
            // The condition's first token is marked before its kind is known; end_condition marks
            // the last one, the token before ")".
            recorder_.begin_condition(token_);
            // "true" or "false" is a complete condition, so it goes to a step of its own that
            // accepts nothing but ")".
            if (is_truth_literal()) {
                recorder_.add_literal(literal(), token_);
                go(IfStep::after_truth);
            } else if (starts_with_letter(current_)) {
                const Symbol var = result_.symbols.find(current_);
                if (var.type == type_none) {
                    report(Message::undeclared);
                } else {
                    recorder_.add_variable(var, token_);
                    // The left side decides what may follow: a bool variable may stand alone or be
                    // compared with == or !=, a number needs a comparison. If the left side is a
                    // literal, the context stays type_none and is handled as a number.
                    type_context_ = var.type;
                    go(IfStep::comparison);
                }
            } else if (const Literal value = literal(); is_number(value)) {
                recorder_.add_literal(value, token_);
                go(IfStep::comparison);
            } else {
                report(Message::expected_value);
            }
            break;
        case IfStep::after_truth:
            if (current_ == ")")
                end_condition(IfStep::body);
            else
                report(Message::expected_close_paren);
            break;
        case IfStep::comparison: {
            const auto comparison = meaning_of(current_, comparisons);
            if (current_ == ")" && type_context_ == type_bool) {
                end_condition(IfStep::body);
            } else if ((comparison && type_context_ != type_bool)
                       || ((current_ == "==" || current_ == "!=") && type_context_ == type_bool)) {
                // For a bool variable the token was matched by its text, so this relies on == and
                // != being entries of the comparisons table.
                recorder_.set_comparison(*comparison);
                go(IfStep::right);
            } else {
                report(Message::expected_condition_operator);
            }
            break;
        }
        case IfStep::right:
            if (is_truth_literal() && type_context_ == type_bool) {
                recorder_.add_literal(literal(), token_);
                go(IfStep::after_right);
            } else if (starts_with_letter(current_)) {
                const Symbol var = result_.symbols.find(current_);
                // A bool is compared with a bool and a number with a number; int and float
                // variables may be mixed. An unknown name has type_none and fails both tests,
                // hence one message for both cases.
                const bool matches = type_context_ == type_bool ? var.type == type_bool
                                                                : (var.type == type_int || var.type == type_float);
                if (matches) {
                    recorder_.add_variable(var, token_);
                    go(IfStep::after_right);
                } else {
                    report(Message::undeclared_or_mismatch);
                }
            } else if (const Literal value = literal(); is_number(value)) {
                recorder_.add_literal(value, token_);
                go(IfStep::after_right);
            } else {
                report(Message::expected_value);
            }
            break;
        case IfStep::after_right:
            if (current_ == ")") {
                end_condition(IfStep::body);
            } else if (const auto join = meaning_of(current_, chain_operators)) {
                // A chain may grow only on the right of the comparison; the left side holds a
                // single value.
                recorder_.join(*join);
                go(IfStep::right);
            } else if (const Literal value = literal(); is_number(value) && std::trunc(value.number) < 0) {
                recorder_.add_joined_number(value, token_); // a subtraction joined to its number
            } else {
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
            // The header's three parts are each marked in the same way: the start at their first
            // token, the end at the token before the ";" or ")".
            recorder_.begin_for_part(token_);
            if (current_ == "int" || current_ == "float") {
                // The context takes the type of the new variable, and start_value tests the number
                // against it.
                type_context_ = current_ == "int" ? type_int : type_float;
                recorder_.set_declared_type(type_context_);
                go(ForStep::new_variable);
            } else if (starts_with_letter(current_)) {
                // numeric_variable_or reports a failure itself, so the target is recorded only
                // when it returns true.
                if (numeric_variable_or(Message::undeclared, ForStep::assign))
                    recorder_.set_target(result_.symbols.find(current_));
            } else {
                report(Message::expected_loop_variable);
            }
            break;
        case ForStep::new_variable:
            if (!starts_with_letter(current_)) {
                // The name goes into the same table as other declarations, and the checker takes
                // none out, so it stays declared after the loop.
                report(Message::expected_loop_variable);
            } else if (declare(type_context_, Message::loop_variable_exists)) {
                recorder_.set_target(result_.symbols.find(current_));
                go(ForStep::assign);
            }
            break;
        case ForStep::assign:
            if (current_ == "=")
                go(ForStep::start_value);
            else
                report(Message::expected_loop_assignment);
            break;
        case ForStep::start_value: {
            const Literal value = literal();
            // The first character must be a digit, which rules out names, "true" and also negative
            // numbers: "-1" is reported here. Only then is the type compared: 3.5 is refused for
            // an int, while 3 is fine for a float.
            if (current_.front() < '0' || current_.front() > '9') {
                report(Message::expected_start_value);
            } else if (type_context_ == type_int && value.type != type_int) {
                report(Message::expected_int_start_value);
            } else if (type_context_ == type_float && !is_number(value)) {
                report(Message::expected_float_start_value);
            } else {
                recorder_.add_literal(value, token_);
                go(ForStep::first_semicolon);
            }
            break;
        }
        case ForStep::first_semicolon:
            if (current_ == ";") {
                // token_ is the ";" itself, so the part ends one token earlier.
                recorder_.end_for_part(token_ - 1);
                go(ForStep::test_variable);
            } else {
                report(Message::expected_loop_semicolon);
            }
            break;
        case ForStep::test_variable:
            recorder_.begin_for_part(token_);
            if (!starts_with_letter(current_))
                report(Message::expected_declared_name);
            else if (numeric_variable_or(Message::undeclared, ForStep::comparison))
                recorder_.add_variable(result_.symbols.find(current_), token_);
            break;
        case ForStep::comparison:
            if (const auto comparison = meaning_of(current_, comparisons)) {
                recorder_.set_comparison(*comparison);
                go(ForStep::bound);
            } else {
                report(Message::expected_comparison);
            }
            break;
        case ForStep::bound:
            // The bound is a single variable or number of either numeric type; the next step
            // accepts nothing but ";", so no chain can follow.
            if (starts_with_letter(current_)) {
                if (numeric_type() != type_none) {
                    recorder_.add_variable(result_.symbols.find(current_), token_);
                    go(ForStep::second_semicolon);
                } else {
                    report(Message::undeclared);
                }
            } else if (const Literal value = literal(); is_number(value)) {
                recorder_.add_literal(value, token_);
                go(ForStep::second_semicolon);
            } else {
                report(Message::expected_bound);
            }
            break;
        case ForStep::second_semicolon:
            if (current_ == ";") {
                recorder_.end_for_part(token_ - 1);
                go(ForStep::update_variable);
            } else {
                report(Message::expected_bound);
            }
            break;
        case ForStep::update_variable:
            recorder_.begin_for_part(token_);
            if (!starts_with_letter(current_))
                report(Message::expected_variable);
            else if (numeric_variable_or(Message::undeclared, ForStep::update_operator))
                recorder_.set_target(result_.symbols.find(current_));
            break;
        case ForStep::update_operator:
            // "++" and "--" are complete and skip the value step. The other operators need exactly
            // one value before ")".
            if (const auto op = meaning_of(current_, step_operators)) {
                recorder_.set_operator(*op);
                go(ForStep::close);
            } else if (const auto compound = meaning_of(current_, compound_operators)) {
                recorder_.set_operator(*compound);
                go(ForStep::update_value);
            } else if (current_ == "=") {
                recorder_.set_operator(AssignOperator::assign);
                go(ForStep::update_value);
            } else {
                report(Message::expected_assignment_operator);
            }
            break;
        case ForStep::update_value:
            if (starts_with_letter(current_)) {
                const Symbol var = result_.symbols.find(current_);
                if ((var.type == type_int && type_context_ == type_int) || var.type == type_float) {
                    recorder_.add_variable(var, token_);
                    go(ForStep::close);
                } else {
                    report(Message::undeclared);
                }
            } else if (const Literal value = literal(); is_number(value)) {
                recorder_.add_literal(value, token_);
                go(ForStep::close);
            } else {
                report(Message::expected_update_value);
            }
            break;
        case ForStep::close:
            if (current_ == ")") {
                // Ends the third part at the token before ")", then end_header records the ")"
                // itself as the last token of the header.
                recorder_.end_for_part(token_ - 1);
                end_header(ForStep::body);
            } else {
                report(Message::expected_loop_close);
            }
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
                recorder_.set_input(result_.symbols.find(current_), token_);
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
            // Names are restricted to number variables, as for cin; a number written directly is
            // not an item and ends in expected_output_item.
            if (starts_with_letter(current_)) {
                if (numeric_type() != type_none) {
                    recorder_.add_output_variable(result_.symbols.find(current_), token_);
                    go(OutputStep::after_item);
                } else {
                    report(Message::undeclared);
                }
            } else if (current_.front() == '"') {
                // The length test matters for a lone quote, which is its own first and last
                // character and would otherwise pass as a closed string.
                if (current_.size() >= 2 && current_.back() == '"') {
                    recorder_.add_output_text(current_, token_);
                    go(OutputStep::after_item);
                } else {
                    report(Message::unclosed_string);
                }
            } else {
                report(Message::expected_output_item);
            }
            break;
        case OutputStep::after_item:
            // Reached after an item, so "cout ;" without one is refused earlier, by the operator
            // step.
            if (current_ == ";")
                end_statement();
            else if (current_ == "<<")
                go(OutputStep::item);
            else
                report(Message::expected_output_continuation);
            break;
        }
    }

    // The body of "if" and "for": a block, or one assignment without braces.
    void body_step()
    {
        if (current_ == "{") {
            // The recorder opens the body first and returns its owner. Then the header's statement
            // ends, which sets reading_ back to nothing, and the owner is stacked with the brace
            // so that the matching "}" can end the body.
            const int owner = recorder_.begin_body(true, token_);
            end_statement();
            open_brace(owner);
        } else if (starts_with_letter(current_) && result_.symbols.type_of(current_) != type_none) {
            // Only an assignment may go without braces: "if" or "cout" is not in the symbol table
            // as a declared name and gets expected_body. An unbraced body therefore cannot hold
            // another one, and a single owner field is enough.
            unbraced_body_owner_ = recorder_.begin_body(false, token_);
            begin_assignment();
        } else {
            report(Message::expected_body);
        }
    }

    // A template so that if and for, whose steps are different enumerations, can share it.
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
        // The position of ")" is recorded while the header's statement is still the current one;
        // body_step starts the next on the following token.
        recorder_.set_last(token_);
        go(body);
    }

    // The ")" that ends an if's condition.
    void end_condition(IfStep body)
    {
        // The condition ends before the ")", the header with it.
        recorder_.end_condition(token_ - 1);
        end_header(body);
    }

    // A declared int or float variable sets the type context and moves on.
    template <typename Step>
    bool numeric_variable_or(Message undeclared, Step next)
    {
        // On failure the step does not move and the context stays as it was. On success both have
        // changed on return, while current_ is still the variable, so the caller can look it up
        // and record it.
        const TypeCode type = numeric_type();
        if (type == type_none) {
            report(undeclared);
            return false;
        }
        type_context_ = type;
        go(next);
        return true;
    }

    // Adds the current token as a name, or reports why not and returns false. `exists` lets a loop
    // variable have a message of its own for a name already taken; a full table is reported by
    // type.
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

    // The current token as a literal: the one conversion that both decides the
    // check and goes into the records.
    Literal literal() const { return read_literal(current_, separator_); }
    bool is_truth_literal() const { return current_ == "true" || current_ == "false"; }
    // An int literal and a float literal both count; a truth value or a token that is no literal
    // does not.
    static bool is_number(const Literal& value) { return value.type == type_int || value.type == type_float; }

    // Whether a literal may stand where a value of `type` is expected.
    static bool is_literal_of(TypeCode type, const Literal& value)
    {
        // The rule works in one direction: 3 may stand for a float, 3.5 may not stand for an int.
        switch (type) {
        case type_int: return value.type == type_int;
        case type_float: return is_number(value);
        case type_bool: return value.type == type_bool;
        default: return false;
        }
    }

    void open_brace(int owner)
    {
        // The depth and the stack grow together, but only the depth can fall below zero; run uses
        // it to tell a missing brace from a surplus one.
        ++brace_depth_;
        open_braces_.push_back(owner);
    }

    // A "}" closes the innermost open "{"; one that closes a body ends it.
    void close_brace()
    {
        // Counted before the test for an empty stack. In "main ( ) { } }" the second "}" finds
        // nothing to pop but still takes the depth to -1, from which run reports the extra brace.
        --brace_depth_;
        if (open_braces_.empty())
            return;
        recorder_.end_body(open_braces_.back(), token_);
        open_braces_.pop_back();
    }

    // Common start of all statements; token_ must still be the keyword or the assigned name. An
    // assignment has its target's type as context from the beginning, the others set theirs when
    // they meet a variable or type.
    void begin(Reading reading, StatementKind kind, TypeCode type)
    {
        reading_ = reading;
        step_ = 0;
        type_context_ = reading == Reading::assignment ? type : type_none;
        declared_type_ = type;
        recorder_.begin(kind, type, token_);
    }

    // An assignment to the declared name that is the current token.
    void begin_assignment()
    {
        const Symbol target = result_.symbols.find(current_);
        begin(Reading::assignment, StatementKind::assignment, target.type);
        // Must come after begin, which opens the record that this target belongs to.
        recorder_.set_target(target);
    }

    // The ";" of a statement, or the "{" of a body.
    void end_statement()
    {
        recorder_.end_statement(token_);
        // In "if ( a > 0 ) b = 1 ;" the one ";" ends two things: first the assignment, then the
        // body of the if. The owner is cleared so that the next ";" does not end that body again.
        if (unbraced_body_owner_ >= 0 && current_ == ";") {
            recorder_.end_body(unbraced_body_owner_, token_);
            unbraced_body_owner_ = -1;
        }
        // The next token is then read by start_statement.
        reading_ = Reading::nothing;
    }

    // step_ is a bare number shared by the six enumerations, so it has a meaning only together
    // with reading_; a step function must ask for its own type.
    template <typename Step>
    Step step() const { return static_cast<Step>(step_); }
    template <typename Step>
    void go(Step next) { step_ = static_cast<std::uint8_t>(next); }

    // The first diagnostic ends the check; it names the current token.
    void report(Message message)
    {
        // Place counts lines from zero, the number in the report from one. Nothing is thrown: the
        // step function returns normally, and walk stops when it sees check_ok_ false.
        const int line = tokens_.line(token_);
        result_.lines.push_back(report_line(message, { line, 0, token_ }, current_, line + 1));
        check_ok_ = false;
    }

    // Held by reference, as is the result, so both must outlive the checker.
    const TokenList& tokens_;
    const int line_count_;
    const char separator_;
    StatementRecorder recorder_;
    CheckResult& result_;

    int token_ { 0 };
    // The text of token_, set by walk before the steps run.
    std::string_view current_;
    Reading reading_ { Reading::nothing };
    std::uint8_t step_ { 0 };
    // The target's type in an assignment, the left side's in an if, and in a for that of the
    // variable named last by one of its three parts.
    TypeCode type_context_ { type_none };
    TypeCode declared_type_ { type_none }; // of the declaration being read
    // Set together with the operator and read at the value step, to choose between a chain and the
    // end.
    bool plain_assignment_ { false };
    // The if or for whose body is the assignment being read, or -1 when there is none.
    int unbraced_body_owner_ { -1 };
    // Opening braces minus closing ones; negative after a surplus "}".
    int brace_depth_ { 0 };
    std::vector<int> open_braces_; // per open "{": the statement whose body it begins, or -1
    bool check_ok_ { true };
};

} // namespace

// The checker lives for this one expression and fills `result` through a reference. After an error
// the result still holds the symbols found up to that point.
CheckResult check(const TokenList& tokens, char separator, Recording recording)
{
    CheckResult result;
    Checker(tokens, separator, recording, result).run();
    return result;
}

} // namespace tarvik
