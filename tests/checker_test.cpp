/*
 * Runs check_source() on short programs and compares the console lines it gives. A table row holds
 * a source and the lines expected; checker_lines() takes off the opening lines, which are the same
 * for each row, and one parametrised test compares the rest. Helpers wrap a fragment in main with
 * some declarations, so a row shows only what it is about. Separate tests at the end read the
 * report itself: a lexer error, the error mark and the symbol table.
 */
#include "analysis/check_source.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const std::string lexer_started = "Rozpoczęto podział na leksemy.";
const std::string lexer_done = "Zakończono podział na leksemy.";
const std::string checker_started = "Rozpoczęto sprawdzanie skłdani";
const std::string success = "Sprawdzanie składni zakończone powodzeniem.";

// The lines the checker writes after its opening line.
std::vector<std::string> checker_lines(const std::string& source, char separator)
{
    const std::vector<std::string> lines = check_source(source, separator).texts();
    // EXPECT lets the function go on, and a fatal ASSERT cannot be used in a function that returns
    // a value; the test below therefore returns before lines that do not exist are read.
    EXPECT_GE(lines.size(), 4u);
    if (lines.size() < 4)
        return lines;
    EXPECT_EQ(lines[0], lexer_started);
    EXPECT_EQ(lines[1], lexer_done);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], checker_started);
    // The flag and the last console line must tell the same result, for passing and failing
    // sources alike.
    EXPECT_EQ(check_source(source, separator).passed, lines.back() == success);
    return { lines.begin() + 4, lines.end() };
}

struct CheckCase {
    const char* name;
    std::string source;
    std::vector<std::string> expected;
    char separator { ',' };
};

// GoogleTest finds this by its name and uses it to print a parameter, so a failure shows the row's
// name.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CheckerTable : public testing::TestWithParam<CheckCase> { };

TEST_P(CheckerTable, WritesItsLines)
{
    const CheckCase& c = GetParam();
    EXPECT_EQ(checker_lines(c.source, c.separator), c.expected);
}

std::string in_main(const std::string& body) { return "main ( ) { " + body + " }"; }

// The prefix must end with the opening quotation mark, as the closing one is added here:
// undeclared with x gives "Nie zadeklarowana zmienna : 'x' w linni : 1".
std::string token_error(const std::string& prefix, const std::string& token, int line = 1)
{
    return prefix + token + "' w linni : " + std::to_string(line);
}

// Numbers start at 0: int, v and 2 give "int v0 ; int v1 ; ", and the 101st name is v100.
std::string many_declarations(const char* type, const char* prefix, int count)
{
    std::string out;
    for (int k = 0; k < count; ++k)
        out += std::string(type) + " " + prefix + std::to_string(k) + " ; ";
    return out;
}

const std::string undeclared = "Nie zadeklarowana zmienna : '";

const CheckCase frame_cases[] = {
    { "empty_text", "", { success } },
    { "blank_text", "  \n \n", { success } },
    { "smallest_program", "main ( ) { }", { success } },
    { "int_before_main", "int main ( ) { }", { "Oczekiwano 'main' w linii 1 a otrzymano int" } },
    { "brace_for_paren", "main { ) { }", { "Oczekiwano '(' w linii 1 a otrzymano {" } },
    { "second_open_paren", "main ( ( { }", { "Oczekiwano ')' w linii 1 a otrzymano (" } },
    { "paren_for_brace", "main ( ) ( }", { "Oczekiwano '{' w linii 1 a otrzymano (" } },
    { "frame_error_on_line_two", "main\nint", { "Oczekiwano '(' w linii 2 a otrzymano int" } },
    { "three_tokens", "main ( )", { "Oczekiwano } w linni : 1" } },
    { "frame_only", "main ( ) {", { "Oczekiwano } w linni : 1" } },
    { "unclosed_block", "main ( ) { { }", { "Oczekiwano '}' w linii 2" } },
    { "unclosed_block_counts_lines", "main ( ) {\n{\n}\n", { "Oczekiwano '}' w linii 4" } },
    { "extra_brace", "main ( ) { } }", { "Nie oczekiwano '}' w linii 1" } },
    { "extra_brace_counts_final_empty_line", "main ( ) {\n}\n}\n\n", { "Nie oczekiwano '}' w linii 4" } },
    { "statements_after_main", "main ( ) {\n}\nint a ; }", { "Nie oczekiwano '}' w linii 3" } },
    { "stray_tokens_passed_over", "main ( ) { ; 5 ; \"s\" ( << }", { success } },
    { "unknown_word", "main ( ) { return ; }", { token_error(undeclared, "return") } },
    { "second_main", in_main("main ( ) { }"), { token_error(undeclared, "main") } },
    { "error_on_last_token", "main ( ) { int 5",
      { token_error("Oczekiwano nazwy zmiennej gdy otrzymano: '", "5"), "Oczekiwano } w linni : 1" } },
    { "last_token_not_brace", "main ( ) { int a ;\n a", { "Oczekiwano } w linni : 2" } },
    { "token_keeps_its_own_line", "main ( ) {\nint a =\n\n x ;\n}",
      { token_error("Oczekiwano liczbę typu całkowitego gdy otrzymano: '", "x", 4) } },
    { "keyword_wins_over_name", in_main("int if ; if ( true ) { } if = 1 ;"),
      { token_error("Oczekiwano '(' gdy otrzymano: '", "=") } },
    { "keyword_as_variable", in_main("int cout ; cout << cout ;"), { success } },
    { "names_have_no_scope", in_main("{ int a ; } a = 1 ; { int a ; }"),
      { "Linia : 1. Zmienna o nazwie : 'a' już istnieje " } },
};
// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within one table; the first becomes Frame/CheckerTable.WritesItsLines/empty_text.
INSTANTIATE_TEST_SUITE_P(Frame, CheckerTable, testing::ValuesIn(frame_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A declared value must be a literal of the variable's type, except that a float also takes a
// whole number. An int runs from -2147483648 to 2147483647, so 2147483648 is an error. Messages
// write numbers with the separator of the check, which is why 1.5 in the source is 1,5 in the
// expected text. Each type holds 100 names: 100 declarations pass, and 101 fail on the name
// numbered 100. A loop variable counts towards the same limit, and a name taken by one type is
// refused for another.
const CheckCase declaration_cases[] = {
    { "list_with_values", in_main("int a , b = 5 , c ; float x = 3 , y = 2.5 ; bool t = true , f = false ;"), { success } },
    { "real_for_int", in_main("int a = 1.5 ;"), { token_error("Oczekiwano liczbę typu całkowitego gdy otrzymano: '", "1,5") } },
    { "int_out_of_range", in_main("int a = 2147483648 ;"),
      { token_error("Oczekiwano liczbę typu całkowitego gdy otrzymano: '", "2147483648") } },
    { "int_limits", in_main("int a = -2147483648 , b = 2147483647 ;"), { success } },
    { "float_from_name", in_main("float x = y ;"), { token_error("Oczekiwano liczbę typu rzeczywistego gdy otrzymano: '", "y") } },
    { "float_with_point_separator", in_main("float x = 2.5 ;"), { success }, '.' },
    { "bool_from_number", in_main("bool b = 1 ;"), { token_error("Oczekiwano typu logicznego(true, false) gdy otrzymano: '", "1") } },
    { "bool_capitalised", in_main("bool b = True ;"), { token_error("Oczekiwano typu logicznego(true, false) gdy otrzymano: '", "True") } },
    { "value_from_variable", in_main("int b ; int a = b ;"), { token_error("Oczekiwano liczbę typu całkowitego gdy otrzymano: '", "b") } },
    { "redeclared_other_type", "main ( ) { int a ;\nfloat a ; }", { "Linia : 2. Zmienna o nazwie : 'a' już istnieje " } },
    { "redeclared_in_statement", in_main("int a = 1 , a = 2 ;"), { "Linia : 1. Zmienna o nazwie : 'a' już istnieje " } },
    { "missing_name_after_comma", in_main("int a , ;"), { token_error("Oczekiwano nazwy zmiennej gdy otrzymano: '", ";") } },
    { "missing_name", in_main("int ;"), { token_error("Oczekiwano nazwy zmiennej gdy otrzymano: '", ";") } },
    { "two_names", in_main("int a b ;"), { token_error("Oczekiwano ';' lub ',' lub '=' gdy otrzymano: '", "b") } },
    { "two_values", in_main("int a = 1 2 ;"), { token_error("Oczekiwano ';' lub ',' gdy otrzymano: '", "2") } },
    { "keyword_as_name", in_main("float int ; bool cin ;"), { success } },
    { "hundred_ints", in_main(many_declarations("int", "v", 100)), { success } },
    { "too_many_ints", in_main(many_declarations("int", "v", 101)),
      { token_error("Za dużo zmiennych typu int (najwyżej 100): '", "v100") } },
    { "too_many_floats", in_main(many_declarations("float", "f", 101)),
      { token_error("Za dużo zmiennych typu float (najwyżej 100): '", "f100") } },
    { "too_many_bools", in_main(many_declarations("bool", "b", 101)),
      { token_error("Za dużo zmiennych typu bool (najwyżej 100): '", "b100") } },
    { "too_many_in_for_header", in_main(many_declarations("int", "v", 100) + "for ( int i = 0 ; i < 1 ; i ++ ) { }"),
      { token_error("Za dużo zmiennych typu int (najwyżej 100): '", "i") } },
};
INSTANTIATE_TEST_SUITE_P(Declaration, CheckerTable, testing::ValuesIn(declaration_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// a, b and c are int, f is float, g and h are bool; in the helpers for conditions and loops the
// same letters can have other types.
std::string with_variables(const std::string& body) { return in_main("int a , b , c ; float f ; bool g , h ; " + body); }

const std::string type_mismatch_or_not_number = "Niezgodnosc typow lub to nie jest liczba: '";
const std::string operator_expected = "Oczekiwano -=,+=,*=,/=,=,++,-- a otrzymano: '";
const std::string chain_expected = "Oczekiwano +,-,*,/ lub niezgodność typów, otrzymano: '";

// A number takes a chain of values joined by operators, without parentheses and without a minus
// before a name. A negative literal right after a value continues the chain, so b -1 passes while
// b 5 is an error. Compound operators take one value: a += 1 + 2 fails on the +. An int refuses a
// float, but a float takes an int. A bool takes only = with true or false; another bool is
// reported as undeclared. For ++ a ; the error names the semicolon, since ++ is passed over and a
// then needs an operator.
const CheckCase assignment_cases[] = {
    { "chain", with_variables("a = b + 2 * c - 7 ; a ++ ; a -- ; a -= b ; a *= 3 ; a /= c ; a += -1 ;"), { success } },
    { "float_accepts_int", with_variables("f = a ; f = 2.5 * a ; f /= a ; f += 0.5 ; f ++ ;"), { success } },
    { "int_from_float", "main ( ) {\nint a ;\nfloat f ;\na = f ; }", { "Niezgodność typów w linni : 4" } },
    { "real_for_int", with_variables("a = 2.5 ;"), { token_error(type_mismatch_or_not_number, "2,5") } },
    { "bool_literal", with_variables("g = true ; h = false ;"), { success } },
    { "bool_from_bool", with_variables("g = h ;"), { token_error(undeclared, "h") } },
    { "bool_from_int", with_variables("g = a ;"), { "Niezgodność typów w linni : 1" } },
    { "bool_increment", with_variables("g ++ ;"), { token_error(operator_expected, "++") } },
    { "bool_compound", with_variables("g += 1 ;"), { token_error(operator_expected, "+=") } },
    { "bool_from_number", with_variables("g = 1 ;"), { token_error(type_mismatch_or_not_number, "1") } },
    { "bool_from_nothing", with_variables("g = ;"), { token_error(type_mismatch_or_not_number, ";") } },
    { "two_names", with_variables("a = b c ;"), { token_error(chain_expected, "c") } },
    { "number_after_value", with_variables("a = b 5 ;"), { token_error(chain_expected, "5") } },
    { "negative_number_after_value", with_variables("a = b -1 ; f = f -2.5 ;"), { success } },
    { "lone_minus", with_variables("a = b - c ; a = 5 - -3 ;"), { success } },
    { "compound_takes_one_value", with_variables("a += 1 2 ;"), { token_error("Oczekiwano ; a otrzymano: '", "2") } },
    { "compound_takes_no_chain", with_variables("a += 1 + 2 ;"), { token_error("Oczekiwano ; a otrzymano: '", "+") } },
    { "increment_then_value", with_variables("a ++ 1 ;"), { token_error("Oczekiwano ; a otrzymano: '", "1") } },
    { "nothing_assigned", with_variables("a = ;"), { token_error(type_mismatch_or_not_number, ";") } },
    { "prefix_increment", with_variables("++ a ;"), { token_error(operator_expected, ";") } },
    { "parenthesis", with_variables("a = ( b ) ;"), { token_error(type_mismatch_or_not_number, "(") } },
    { "unary_minus", with_variables("a = - b ;"), { token_error(type_mismatch_or_not_number, "-") } },
    { "literal_for_number", with_variables("a = true ;"), { token_error(undeclared, "true") } },
    { "undeclared_value", with_variables("f = z ;"), { token_error(undeclared, "z") } },
    { "bool_in_chain", with_variables("a = b + g ;"), { token_error(undeclared, "g") } },
    { "missing_semicolon", with_variables("a = b ; c = 1 }"), { token_error(chain_expected, "}") } },
};
INSTANTIATE_TEST_SUITE_P(Assignment, CheckerTable, testing::ValuesIn(assignment_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A fragment may break off after its wrong token: the one line expected shows that the missing
// body brings no second message.
std::string with_conditions(const std::string& body) { return in_main("int a , b ; bool f , g ; " + body); }

const std::string condition_operator = "Oczekiwano operatora warunku gdy otrzymano: '";
const std::string value_expected = "Oczekiwano wartości lub zmiennej gdy otrzymano: '";
// Shared by the if and for tables; both refuse cout as a body without braces.
const std::string body_expected = "Oczekiwano { lub operacji przypisania a otrzymano: '";

// The left side is one value, while a numeric right side may be a chain: a != b * 2 + 1 passes and
// a + 1 < b fails on the +. A bool may stand alone or be compared with == and !=, also against a
// number or a chain such as g + 1; an int cannot stand alone, and true on the left takes no
// comparison. Int and bool variables do not mix across the operator. Negative literals after a
// value differ: b -5 passes, b -0.5 does not.
const CheckCase if_cases[] = {
    { "accepted_forms",
      with_conditions("if ( a < b ) { } if ( 3 >= a ) { } if ( a != b * 2 + 1 ) { } if ( f ) { } if ( f == true ) { } "
                      "if ( f != g ) { } if ( true ) { } if ( a > 0 ) b = 1 ; if ( f == 1 ) { } if ( a < b -5 ) { } "
                      "if ( a < b - 5 ) { } if ( 2.5 <= a / 2 ) { } if ( f == g + 1 ) { } if ( false ) f = true ;"),
      { success } },
    { "no_parenthesis", with_conditions("if a < b"), { token_error("Oczekiwano '(' gdy otrzymano: '", "a") } },
    { "literal_compared", with_conditions("if ( true == f )"), { token_error("Oczekiwano ')' gdy otrzymano: '", "==") } },
    { "int_alone", with_conditions("if ( a ) { }"), { token_error(condition_operator, ")") } },
    { "bool_ordered", with_conditions("if ( f < g ) { }"), { token_error(condition_operator, "<") } },
    { "bool_on_right", with_conditions("if ( a == f ) { }"), { token_error("Nie zadeklarowana zmienna lub niezgodność typów : '", "f") } },
    { "int_on_bool_right", with_conditions("if ( f == a ) { }"), { token_error("Nie zadeklarowana zmienna lub niezgodność typów : '", "a") } },
    { "truth_on_numeric_right", with_conditions("if ( a == true ) { }"), { token_error("Nie zadeklarowana zmienna lub niezgodność typów : '", "true") } },
    { "number_after_value", with_conditions("if ( a < b 5 ) { }"), { token_error("Oczekiwano +,-,*,/,) gdy otrzymano: '", "5") } },
    { "small_negative_after_value", with_conditions("if ( a < b -0.5 ) { }"), { token_error("Oczekiwano +,-,*,/,) gdy otrzymano: '", "-0,5") } },
    { "output_as_body", with_conditions("if ( a < b ) cout << a ;"), { token_error(body_expected, "cout") } },
    { "number_as_body", with_conditions("if ( a < b ) 5 ;"), { token_error(body_expected, "5") } },
    { "left_is_one_value", with_conditions("if ( a + 1 < b ) { }"), { token_error(condition_operator, "+") } },
    { "nested_parenthesis", with_conditions("if ( ( a < b ) ) { }"), { token_error(value_expected, "(") } },
    { "undeclared_left", with_conditions("if ( x < 1 ) { }"), { token_error(undeclared, "x") } },
    { "missing_right", with_conditions("if ( a < ) { }"), { token_error(value_expected, ")") } },
};
INSTANTIATE_TEST_SUITE_P(If, CheckerTable, testing::ValuesIn(if_cases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string with_loops(const std::string& body) { return in_main("int n ; float x , f ; bool b ; " + body); }

const std::string number_or_name = "Oczekiwano nazwy zmiennej lub liczby a otrzymano: '";
// Covers both forms of the start, with a type and without: a 5 in place of the name gives the same
// message.
const std::string name_expected = "Spodziewano się nazwy zmiennej a otrzymano : '";

// A loop variable declared in the header starts from a literal without a minus sign, whole for an
// int. The bound is one value, so n - 1 fails on the minus, and so is the update's: i = i + 1
// fails on the +. An int loop variable may change by a float such as f or 0.5, but a float one
// refuses the int n as undeclared. The variable stays declared after its loop, so a second loop
// with int i is an error, reported in its own wording.
const CheckCase for_cases[] = {
    { "accepted_forms",
      with_loops("for ( int i = 0 ; i < 10 ; i ++ ) { } for ( n = 1 ; n <= x ; n += 2 ) n = n * 2 ; "
                 "for ( float g = 0.5 ; g < 3 ; g += 0.25 ) { } for ( int j = 0 ; j < 10 ; j += f ) { } "
                 "for ( int k = 0 ; k != n ; k *= 0.5 ) { } for ( x = 1 ; x > 2 ; x = f ) { }"),
      { success } },
    { "loop_variable_redeclared", "main ( ) { for ( int i = 0 ; i < 2 ; i ++ ) { }\nfor ( int i = 0 ; i < 2 ; i ++ ) { } }",
      { "Zmienna o nazwie : 'i' już istnieje w linni : 2" } },
    { "start_from_name", with_loops("for ( int i = n ; i < 2 ; i ++ ) { }"), { token_error("Spodziewano się liczby a otrzymano : '", "n") } },
    { "negative_start", with_loops("for ( int i = -1 ; i < 2 ; i ++ ) { }"), { token_error("Spodziewano się liczby a otrzymano : '", "-1") } },
    { "real_start_for_int", with_loops("for ( int i = 0.5 ; i < 2 ; i ++ ) { }"),
      { token_error("Spodziewano się liczby całkowitej a otrzymano : '", "0,5") } },
    { "missing_equals", with_loops("for ( int i 0 ; i < 2 ; i ++ ) { }"), { "Spodziewano się operacji przypisania w linni : 1" } },
    { "comma_for_semicolon", with_loops("for ( int i = 0 , i < 10 ; i ++ ) { }"),
      { token_error("Spodziewano się średnika a otrzymano : '", ",") } },
    { "missing_second_semicolon", with_loops("for ( int i = 0 ; i < 10 i ++ ) { }"), { token_error(number_or_name, "i") } },
    { "bound_is_one_value", with_loops("for ( int i = 0 ; i < n - 1 ; i ++ ) { }"), { token_error(number_or_name, "-") } },
    { "bound_missing", with_loops("for ( int i = 0 ; i < ; i ++ ) { }"), { token_error(number_or_name, ";") } },
    { "bound_undeclared", with_loops("for ( int i = 0 ; i < m ; i ++ ) { }"), { token_error(undeclared, "m") } },
    { "update_is_one_value", with_loops("for ( int i = 0 ; i < 10 ; i = i + 1 ) { }"), { token_error("Oczekiwano ) a otrzymano: '", "+") } },
    { "float_updated_by_int", with_loops("for ( float g = 0 ; g < 1 ; g += n ) { }"), { token_error(undeclared, "n") } },
    { "bool_loop_variable", with_loops("for ( bool c = true ; c ; ) { }"), { token_error(undeclared, "bool") } },
    { "output_as_body", with_loops("for ( int i = 0 ; i < 10 ; i ++ ) cout << i ;"), { token_error(body_expected, "cout") } },
    { "empty_init", with_loops("for ( ; n < 2 ; n ++ ) { }"), { token_error(name_expected, ";") } },
    { "number_init", with_loops("for ( 5 ; n < 2 ; n ++ ) { }"), { token_error(name_expected, "5") } },
    { "number_as_loop_variable", with_loops("for ( int 5 = 0 ; n < 2 ; n ++ ) { }"), { token_error(name_expected, "5") } },
    { "no_parenthesis", with_loops("for n"), { token_error("Oczekiwano '(' gdy otrzymano: '", "n") } },
    { "number_tested", with_loops("for ( n = 1 ; 5 < n ; n ++ ) { }"), { token_error("Oczekiwano nazwy zmiennej gdy otrzymano: '", "5") } },
    { "bool_tested", with_loops("for ( n = 1 ; b < n ; n ++ ) { }"), { token_error(undeclared, "b") } },
    { "assignment_as_test", with_loops("for ( n = 1 ; n = 5 ; n ++ ) { }"),
      { token_error("Oczekiwano >,<,<=,>=,!=,== a otrzymano: '", "=") } },
    { "number_updated", with_loops("for ( n = 1 ; n < 5 ; 5 ++ ) { }"), { token_error("Oczekiwano nazwy zmiennej a otrzymano: '", "5") } },
    { "undeclared_updated", with_loops("for ( n = 1 ; n < 5 ; m ++ ) { }"), { token_error(undeclared, "m") } },
    { "comparison_as_update", with_loops("for ( n = 1 ; n < 5 ; n < 1 ) { }"), { token_error(operator_expected, "<") } },
    { "update_value_missing", with_loops("for ( n = 1 ; n < 5 ; n += ) { }"),
      { token_error("Oczekiwano nazwy zmiennej lub liczby lub niezgodność typów, otrzymano: '", ")") } },
    { "update_by_bool", with_loops("for ( n = 1 ; n < 5 ; n += b ) { }"), { token_error(undeclared, "b") } },
    { "update_not_closed", with_loops("for ( n = 1 ; n < 5 ; n ++ ; ) { }"), { token_error("Oczekiwano ) a otrzymano: '", ";") } },
};
INSTANTIATE_TEST_SUITE_P(For, CheckerTable, testing::ValuesIn(for_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bool is declared so that its refusal comes from its type and not from a missing declaration,
// though the message is the undeclared one.
std::string with_io(const std::string& body) { return in_main("int a ; float x ; bool f ; " + body); }

const std::string item_expected = "Oczekiwano nazwy zmiennej lub ciagu do wypisania a otrzymano: '";

// cin reads one int or float variable, and a second >> is an error. cout takes strings and int or
// float variables joined by <<, but no number literals; endl is looked up as a plain name and so
// is undeclared. An unclosed string ends with its line, and the message shows it with its opening
// quotation mark. Its rows still go through checker_lines(), which expects the lexer's closing
// line, so this error belongs to the checker and not to the lexer.
const CheckCase io_cases[] = {
    { "accepted_forms", with_io("cin >> a ; cin >> x ; cout << a ; cout << \"a=\" << a << \" x=\" << x ; cout << \"\" ;"), { success } },
    { "two_inputs", with_io("cin >> a >> x ;"), { token_error("Oczekiwano ; a otrzymano: '", ">>") } },
    { "input_wrong_way", with_io("cin << a ;"), { token_error("Oczekiwano >> a otrzymano: '", "<<") } },
    { "output_wrong_way", with_io("cout >> a ;"), { token_error("Oczekiwano << a otrzymano: '", ">>") } },
    { "bool_input", with_io("cin >> f ;"), { token_error(undeclared, "f") } },
    { "bool_output", with_io("cout << f ;"), { token_error(undeclared, "f") } },
    { "number_input", with_io("cin >> 5 ;"), { token_error("Oczekiwano nazwy zmiennej a otrzymano: '", "5") } },
    { "number_output", with_io("cout << 5 ;"), { token_error(item_expected, "5") } },
    { "endl", with_io("cout << endl ;"), { token_error(undeclared, "endl") } },
    { "missing_item", with_io("cout << a << ;"), { token_error(item_expected, ";") } },
    { "two_items", with_io("cout << a b ;"), { token_error("Oczekiwano ; lub << a otrzymano: '", "b") } },
    { "nothing_output", with_io("cout ;"), { token_error("Oczekiwano << a otrzymano: '", ";") } },
    { "unclosed_string", "main ( ) { cout << \"abc\n; }", { token_error("Niezamknięty ciąg znaków: '", "\"abc") } },
    { "lone_quote", "main ( ) { cout << \"\n; }", { token_error("Niezamknięty ciąg znaków: '", "\"") } },
};
INSTANTIATE_TEST_SUITE_P(InputOutput, CheckerTable, testing::ValuesIn(io_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A character the lexer refuses ends the report after two lines, so checker_lines() cannot be used
// here.
TEST(CheckSource, LexerErrorStopsBeforeTheChecker)
{
    const CheckReport report = check_source("main ( ) {\n int x$ ;\n}", ',');
    EXPECT_EQ(report.texts(), (std::vector<std::string> { lexer_started, "Napotkano na niedozwolony znak w wierszu: 2 kolumna: 7" }));
    EXPECT_FALSE(report.passed);
    ASSERT_TRUE(report.error_mark);
    EXPECT_EQ(report.error_mark->line, 1);
    EXPECT_EQ(report.error_mark->column, 7);
}

TEST(CheckSource, MarksTheLineOfTheFirstDiagnostic)
{
    const CheckReport report = check_source("main ( ) {\nint a ;\n\na = b ;\n}", ',');
    ASSERT_TRUE(report.error_mark);
    // The undeclared name stands on the fourth line, index 3; the empty line counts.
    EXPECT_EQ(report.error_mark->line, 3);
    // Tokens count from 0: main ( ) { are 0 to 3, int a ; are 4 to 6, a = are 7 and 8, so b is 9.
    EXPECT_EQ(report.error_mark->token, 9);
    // An unclosed block gives a message but no mark.
    EXPECT_FALSE(check_source("main ( ) { { }", ',').error_mark);
}

TEST(CheckSource, FillsTheSymbolTable)
{
    const CheckReport report = check_source(in_main("int a , b ; float x ; for ( int i = 0 ; i < 1 ; i ++ ) { bool t ; }"), ',');
    ASSERT_TRUE(report.passed);
    const SymbolTable& symbols = report.symbols;
    EXPECT_EQ(symbols.type_of("a"), type_int);
    // Slots count from 0 within a type in order of declaration: a, b and i take int slots 0, 1 and
    // 2, although x is declared between b and i.
    EXPECT_EQ(symbols.find("b").slot, 1);
    EXPECT_EQ(symbols.find("i").slot, 2);
    EXPECT_EQ(symbols.type_of("x"), type_float);
    // t is declared inside the loop's block and is still found after the check.
    EXPECT_EQ(symbols.type_of("t"), type_bool);
    EXPECT_EQ(symbols.type_of("c"), type_none);
}

} // namespace
} // namespace tarvik
