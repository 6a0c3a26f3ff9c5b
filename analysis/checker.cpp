#include "analysis/checker.h"

#include "analysis/conversions.h"

#include <array>
#include <cmath>
#include <string_view>

namespace tarvik {
namespace {

enum StatementKind : int {
    statement_start = 0,
    int_declaration = 1,
    float_declaration = 2,
    bool_declaration = 3,
    if_statement = 4,
    assignment = 5,
    for_statement = 6,
    cin_statement = 7,
    cout_statement = 8,
};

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

class Checker {
public:
    Checker(const TokenList& tokens, int editor_line_count, char separator, VariableStore& store, CheckResult& result)
        : tokens_(tokens), editor_line_count_(editor_line_count), separator_(separator), store_(store), result_(result)
    {
    }

    void run()
    {
        store_.clear_names();
        result_.messages.emplace_back();
        result_.messages.emplace_back("Rozpoczęto sprawdzanie skłdani");
        walk();
        if (!check_ok)
            return;
        if (brace_depth > 0)
            result_.messages.push_back("Oczekiwano '}' w linii " + format_int(editor_line_count_ + 1));
        else if (brace_depth < 0)
            result_.messages.push_back("Nie oczekiwano '}' w linii " + format_int(editor_line_count_));
        else {
            result_.messages.emplace_back("Sprawdzanie składni zakończone powodzeniem.");
            result_.passed = true;
        }
    }

private:
    void walk()
    {
        static constexpr std::string_view frame[] { "main", "(", ")", "{" };
        static constexpr std::string_view frame_messages[] {
            "Oczekiwano 'main' w linii ", "Oczekiwano '(' w linii ", "Oczekiwano ')' w linii ", "Oczekiwano '{' w linii ",
        };
        const int count = tokens_.size();
        for (token_index = 0; token_index < count; ++token_index) {
            current_token = tokens_.text(token_index);
            if (token_index < 4) {
                if (current_token != frame[token_index]) {
                    report(std::string(frame_messages[token_index]) + current_line() + " a otrzymano "
                           + std::string(current_token));
                    return;
                }
                if (token_index == 3)
                    body_started = true;
            }
            if (body_started)
                dispatch();
            if (token_index == count - 1 && current_token != "}")
                report("Oczekiwano } w linni : " + current_line());
            if (!check_ok)
                return;
        }
    }

    void dispatch()
    {
        switch (statement_kind) {
        case statement_start: return start_statement();
        case int_declaration: return declaration_step(type_int);
        case float_declaration: return declaration_step(type_float);
        case bool_declaration: return declaration_step(type_bool);
        case if_statement: return if_step();
        case assignment: return assignment_step();
        case for_statement: return for_step();
        case cin_statement: return cin_step();
        case cout_statement: return cout_step();
        }
    }

    // Between statements: a keyword starts its statement, a declared name an
    // assignment; braces are counted; any other token is passed over.
    void start_statement()
    {
        static constexpr struct {
            std::string_view keyword;
            StatementKind kind;
        } keywords[] {
            { "int", int_declaration }, { "float", float_declaration }, { "bool", bool_declaration },
            { "if", if_statement }, { "for", for_statement }, { "cin", cin_statement }, { "cout", cout_statement },
        };
        for (const auto& entry : keywords) {
            if (current_token == entry.keyword) {
                begin(entry.kind, type_none);
                return;
            }
        }
        if (current_token == "{" || current_token == "}") {
            brace_depth += current_token == "{" ? 1 : -1;
            type_context = type_none;
        } else if (starts_with_letter(current_token)) {
            const TypeCode type = store_.typ(current_token);
            if (type != type_none)
                begin(assignment, type);
            else
                token_diagnostic("Nie zadeklarowana zmienna : '");
        }
    }

    // type-keyword name [ "=" literal ] { "," name [ "=" literal ] } ";"
    void declaration_step(TypeCode type)
    {
        switch (statement_step) {
        case 1: // name
            if (starts_with_letter(current_token) && store_.typ(current_token) == type_none) {
                if (declare(type))
                    statement_step = 2;
            } else if (starts_with_letter(current_token)) {
                report("Linia : " + current_line() + ". Zmienna o nazwie : '" + std::string(current_token)
                       + "' już istnieje ");
            } else {
                token_diagnostic("Oczekiwano nazwy zmiennej gdy otrzymano: '");
            }
            break;
        case 2: // after a name
            if (current_token == ";")
                end_statement();
            else if (current_token == ",")
                statement_step = 1;
            else if (current_token == "=")
                statement_step = 3;
            else
                token_diagnostic("Oczekiwano ';' lub ',' lub '=' gdy otrzymano: '");
            break;
        case 3: // initial value
            if (is_literal_of(type))
                statement_step = 4;
            else if (type == type_int)
                token_diagnostic("Oczekiwano liczbę typu całkowitego gdy otrzymano: '");
            else if (type == type_float)
                token_diagnostic("Oczekiwano liczbę typu rzeczywistego gdy otrzymano: '");
            else
                token_diagnostic("Oczekiwano typu logicznego(true, false) gdy otrzymano: '");
            break;
        case 4: // after a value
            if (current_token == ";")
                end_statement();
            else if (current_token == ",")
                statement_step = 1;
            else
                token_diagnostic("Oczekiwano ';' lub ',' gdy otrzymano: '");
            break;
        }
    }

    // target "++" ";" | target op value ";" | target "=" value { operator value } ";"
    void assignment_step()
    {
        switch (statement_step) {
        case 1: // operator
            if ((current_token == "++" || current_token == "--") && type_context != type_bool) {
                statement_step = 3;
            } else if (is_one_of(current_token, compound_operators) && type_context != type_bool) {
                plain_assignment = false;
                statement_step = 2;
            } else if (current_token == "=") {
                plain_assignment = true;
                statement_step = 2;
            } else {
                token_diagnostic("Oczekiwano -=,+=,*=,/=,=,++,-- a otrzymano: '");
            }
            break;
        case 2: // value
            if (is_truth_literal() && type_context == type_bool) {
                statement_step = 3;
            } else if (starts_with_letter(current_token)) {
                const TypeCode type = numeric_type();
                if (type == type_none)
                    token_diagnostic("Nie zadeklarowana zmienna : '");
                else if ((type_context == type_int && type == type_int) || type_context == type_float)
                    statement_step = plain_assignment ? 4 : 3;
                else
                    report("Niezgodność typów w linni : " + current_line());
            } else if (type_context != type_bool && is_literal_of(type_context)) {
                statement_step = plain_assignment ? 4 : 3;
            } else {
                token_diagnostic("Niezgodnosc typow lub to nie jest liczba: '");
            }
            break;
        case 3: // end
            if (current_token == ";") {
                end_statement();
            } else {
                token_diagnostic("Oczekiwano ; a otrzymano: '");
            }
            break;
        case 4: // after a value of "="
            if (is_one_of(current_token, chain_operators))
                statement_step = 2;
            else if (current_token == ";")
                end_statement(type_context);
            else if (current_token.front() == '-' && is_literal_of(type_context))
                ; // a subtraction joined to its number: stays at step 4
            else
                token_diagnostic("Oczekiwano +,-,*,/ lub niezgodność typów, otrzymano: '");
            break;
        }
    }

    // "if" "(" condition ")" body
    void if_step()
    {
        switch (statement_step) {
        case 1:
            expect_open_paren();
            break;
        case 2: // left operand
            if (is_truth_literal()) {
                statement_step = 3;
            } else if (starts_with_letter(current_token)) {
                const TypeCode type = store_.typ(current_token);
                if (type == type_none) {
                    token_diagnostic("Nie zadeklarowana zmienna : '");
                } else {
                    type_context = type;
                    statement_step = 4;
                }
            } else if (is_number()) {
                statement_step = 4;
            } else {
                token_diagnostic("Oczekiwano wartości lub zmiennej gdy otrzymano: '");
            }
            break;
        case 3: // after "true" or "false"
            if (current_token == ")")
                statement_step = 7;
            else
                token_diagnostic("Oczekiwano ')' gdy otrzymano: '");
            break;
        case 4: // comparison
            if (current_token == ")" && type_context == type_bool)
                statement_step = 7;
            else if (is_one_of(current_token, comparisons) && type_context != type_bool)
                statement_step = 5;
            else if ((current_token == "==" || current_token == "!=") && type_context == type_bool)
                statement_step = 5;
            else
                token_diagnostic("Oczekiwano operatora warunku gdy otrzymano: '");
            break;
        case 5: // value on the right
            if (is_truth_literal() && type_context == type_bool) {
                statement_step = 6;
            } else if (starts_with_letter(current_token)) {
                const TypeCode type = store_.typ(current_token);
                const bool matches = type_context == type_bool ? type == type_bool
                                                               : (type == type_int || type == type_float);
                if (matches)
                    statement_step = 6;
                else
                    token_diagnostic("Nie zadeklarowana zmienna lub niezgodność typów : '");
            } else if (is_number()) {
                statement_step = 6;
            } else {
                token_diagnostic("Oczekiwano wartości lub zmiennej gdy otrzymano: '");
            }
            break;
        case 6: // after a value
            if (current_token == ")") {
                statement_step = 7;
            } else if (is_one_of(current_token, chain_operators)) {
                statement_step = 5;
            } else {
                const auto value = parse_float(current_token, separator_);
                if (!value || !(std::trunc(*value) < 0))
                    token_diagnostic("Oczekiwano +,-,*,/,) gdy otrzymano: '");
            }
            break;
        case 7:
            body_step();
            break;
        }
    }

    // "for" "(" init ";" condition ";" update ")" body
    void for_step()
    {
        switch (statement_step) {
        case 1:
            expect_open_paren();
            break;
        case 2: // init
            if (current_token == "int" || current_token == "float") {
                type_context = current_token == "int" ? type_int : type_float;
                statement_step = 3;
            } else if (starts_with_letter(current_token)) {
                numeric_variable_or("Nie zadeklarowana zmienna : '", 4);
            } else {
                token_diagnostic("Spodziewano się nazwy zmiennej a otrzymano : '");
            }
            break;
        case 3: // new loop variable
            if (starts_with_letter(current_token) && store_.typ(current_token) == type_none) {
                if (declare(type_context))
                    statement_step = 4;
            } else if (starts_with_letter(current_token)) {
                report("Zmienna o nazwie : '" + std::string(current_token) + "' już istnieje w linni : "
                       + current_line());
            } else {
                token_diagnostic("Spodziewano się nazwy zmiennej a otrzymano : '");
            }
            break;
        case 4:
            if (current_token == "=")
                statement_step = 5;
            else
                report("Spodziewano się operacji przypisania w linni : " + current_line());
            break;
        case 5: // start value
            if (current_token.front() < '0' || current_token.front() > '9')
                token_diagnostic("Spodziewano się liczby a otrzymano : '");
            else if (type_context == type_int && !parse_int(current_token))
                token_diagnostic("Spodziewano się liczby całkowitej a otrzymano : '");
            else if (type_context == type_float && !is_number())
                token_diagnostic("Spodziewano się liczby rzeczywistej a otrzymano : '");
            else
                statement_step = 6;
            break;
        case 6:
            if (current_token == ";")
                statement_step = 7;
            else
                token_diagnostic("Spodziewano się średnika a otrzymano : '");
            break;
        case 7: // condition variable
            if (starts_with_letter(current_token))
                numeric_variable_or("Nie zadeklarowana zmienna : '", 8);
            else
                token_diagnostic("Oczekiwano nazwy zmiennej gdy otrzymano: '");
            break;
        case 8:
            if (is_one_of(current_token, comparisons))
                statement_step = 9;
            else
                token_diagnostic("Oczekiwano >,<,<=,>=,!=,== a otrzymano: '");
            break;
        case 9: // bound
            if (starts_with_letter(current_token)) {
                if (numeric_type() != type_none)
                    statement_step = 10;
                else
                    token_diagnostic("Nie zadeklarowana zmienna : '");
            } else if (is_number()) {
                statement_step = 10;
            } else {
                token_diagnostic("Oczekiwano nazwy zmiennej lub liczby a otrzymano: '");
            }
            break;
        case 10:
            if (current_token == ";")
                statement_step = 11;
            else
                token_diagnostic("Oczekiwano nazwy zmiennej lub liczby a otrzymano: '");
            break;
        case 11: // update variable
            if (starts_with_letter(current_token))
                numeric_variable_or("Nie zadeklarowana zmienna : '", 12);
            else
                token_diagnostic("Oczekiwano nazwy zmiennej a otrzymano: '");
            break;
        case 12: // update operator
            if (current_token == "++" || current_token == "--")
                statement_step = 16;
            else if (is_one_of(current_token, compound_operators) || current_token == "=")
                statement_step = 13;
            else
                token_diagnostic("Oczekiwano -=,+=,*=,/=,=,++,-- a otrzymano: '");
            break;
        case 13: // update value
            if (starts_with_letter(current_token)) {
                const TypeCode type = store_.typ(current_token);
                if ((type == type_int && type_context == type_int) || type == type_float)
                    statement_step = 16;
                else
                    token_diagnostic("Nie zadeklarowana zmienna : '");
            } else if (is_number()) {
                statement_step = 16;
            } else {
                token_diagnostic("Oczekiwano nazwy zmiennej lub liczby lub niezgodność typów, otrzymano: '");
            }
            break;
        case 16:
            if (current_token == ")")
                statement_step = 17;
            else
                token_diagnostic("Oczekiwano ) a otrzymano: '");
            break;
        case 17:
            body_step();
            break;
        }
    }

    // "cin" ">>" variable ";"
    void cin_step()
    {
        switch (statement_step) {
        case 1:
            if (current_token == ">>")
                statement_step = 2;
            else
                token_diagnostic("Oczekiwano >> a otrzymano: '");
            break;
        case 2:
            if (starts_with_letter(current_token)) {
                if (numeric_type() != type_none)
                    statement_step = 3;
                else
                    token_diagnostic("Nie zadeklarowana zmienna : '");
            } else {
                token_diagnostic("Oczekiwano nazwy zmiennej a otrzymano: '");
            }
            break;
        case 3:
            if (current_token == ";")
                end_statement();
            else
                token_diagnostic("Oczekiwano ; a otrzymano: '");
            break;
        }
    }

    // "cout" "<<" item { "<<" item } ";"
    void cout_step()
    {
        switch (statement_step) {
        case 1:
            if (current_token == "<<")
                statement_step = 2;
            else
                token_diagnostic("Oczekiwano << a otrzymano: '");
            break;
        case 2: // item
            if (starts_with_letter(current_token)) {
                if (numeric_type() != type_none)
                    statement_step = 3;
                else
                    token_diagnostic("Nie zadeklarowana zmienna : '");
            } else if (current_token.front() == '"') {
                if (current_token.size() >= 2 && current_token.back() == '"')
                    statement_step = 3;
                else
                    token_diagnostic("Niezamknięty ciąg znaków: '");
            } else {
                token_diagnostic("Oczekiwano nazwy zmiennej lub ciagu do wypisania a otrzymano: '");
            }
            break;
        case 3:
            if (current_token == ";")
                end_statement();
            else if (current_token == "<<")
                statement_step = 2;
            else
                token_diagnostic("Oczekiwano ; lub << a otrzymano: '");
            break;
        }
    }

    // The body of "if" and "for": a block, or one assignment without braces.
    void body_step()
    {
        if (current_token == "{") {
            end_statement(type_context);
            ++brace_depth;
        } else if (starts_with_letter(current_token) && store_.typ(current_token) != type_none) {
            begin(assignment, store_.typ(current_token));
        } else {
            token_diagnostic("Oczekiwano { lub operacji przypisania a otrzymano: '");
        }
    }

    void expect_open_paren()
    {
        if (current_token == "(")
            statement_step = 2;
        else
            token_diagnostic("Oczekiwano '(' gdy otrzymano: '");
    }

    // A declared int or float variable sets the type context and moves to `next_step`.
    void numeric_variable_or(const char* undeclared_prefix, int next_step)
    {
        const TypeCode type = numeric_type();
        if (type == type_none) {
            token_diagnostic(undeclared_prefix);
        } else {
            type_context = type;
            statement_step = next_step;
        }
    }

    bool declare(TypeCode type)
    {
        if (store_.append_name(type, current_token) >= 0)
            return true;
        static constexpr const char* full[] {
            "Za dużo zmiennych typu int (najwyżej 100): '",
            "Za dużo zmiennych typu float (najwyżej 100): '",
            "Za dużo zmiennych typu bool (najwyżej 100): '",
        };
        token_diagnostic(full[type - 1]);
        return false;
    }

    // The int names, then the float names; bool variables count as not found.
    TypeCode numeric_type() const
    {
        if (store_.daj_poz(current_token, type_int) >= 0)
            return type_int;
        if (store_.daj_poz(current_token, type_float) >= 0)
            return type_float;
        return type_none;
    }

    bool is_truth_literal() const { return current_token == "true" || current_token == "false"; }
    bool is_number() const { return parse_float(current_token, separator_).has_value(); }

    bool is_literal_of(TypeCode type) const
    {
        switch (type) {
        case type_int: return parse_int(current_token).has_value();
        case type_float: return is_number();
        case type_bool: return is_truth_literal();
        default: return false;
        }
    }

    void begin(StatementKind kind, TypeCode context)
    {
        statement_kind = kind;
        statement_step = 1;
        type_context = context;
    }

    void end_statement(TypeCode context = type_none) { begin(statement_start, context); }

    std::string current_line() const
    {
        return format_int(tokens_.line(token_index) + 1);
    }

    void token_diagnostic(const char* prefix)
    {
        report(prefix + std::string(current_token) + "' w linni : " + current_line());
    }

    void report(std::string message)
    {
        if (result_.error_token < 0)
            result_.error_token = token_index;
        result_.messages.push_back(std::move(message));
        check_ok = false;
    }

    const TokenList& tokens_;
    const int editor_line_count_;
    const char separator_;
    VariableStore& store_;
    CheckResult& result_;

    int token_index { 0 };
    std::string_view current_token;
    int statement_kind { statement_start };
    int statement_step { 1 };
    TypeCode type_context { type_none };
    bool plain_assignment { false };
    int brace_depth { 0 };
    bool body_started { false };
    bool check_ok { true };
};

} // namespace

CheckResult check(const TokenList& tokens, int editor_line_count, char separator, VariableStore& store)
{
    CheckResult result;
    Checker(tokens, editor_line_count, separator, store, result).run();
    return result;
}

} // namespace tarvik
