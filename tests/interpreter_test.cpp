/*
 * Runs small programs of the language from source text to console and compares the lines written,
 * the way the run ended and its error text. Rows of RunCase tables hold the programs: NAME_CASES
 * hands a table to the RunTable test, which puts a row's statements into a main, runs them
 * straight through and once more stepped, and expects the same from both. The single tests at the
 * end cover nesting at its limit, a stop asked from outside and a second run of one resolved
 * program.
 */
#include "scripted_host.h"

#include "analysis/lexer.h"
#include "analysis/source_lines.h"

#include <pthread.h>

namespace tarvik {
namespace {

using Status = RunOutcome::Status;

// Both lines also serve as markers: RunTable searches the expected console for them to learn
// whether the run must have reported an error, so a row needs no field for it.
const std::string error_line = "Wystąpił nieoczekiwany błąd.";
const std::string input_error = "Nie mogłem zamienić na liczbę.";

// Rows are filled by position, so the order of the fields matters. A row that leaves out the last
// three expects a run that finishes, with no abandon text and a decimal point.
struct RunCase {
    const char* name;
    std::string body; // the statements of main
    std::vector<std::string> input;
    std::vector<std::string> expected;
    Status status { Status::finished };
    // Text of an error that ends the whole run; unlike error_line and input_error it is not among
    // the expected console lines.
    std::string abandon_text {};
    // Decimal separator of the console, for output and typed numbers. The program text keeps its
    // point: float y = 0.1 prints 0,100000001490116 under a comma.
    char separator { '.' };
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class RunTable : public testing::TestWithParam<RunCase> { };

TEST_P(RunTable, WritesTheConsole)
{
    const RunCase& c = GetParam();
    const RunResult result = check_and_run("main ( ) {\n" + c.body + "\n}\n", c.input, c.separator);
    EXPECT_EQ(result.lines, c.expected);
    EXPECT_EQ(result.outcome.status, c.status);
    EXPECT_EQ(result.outcome.error_text, c.abandon_text);
    // The first report found stands for the row: if both kinds were expected, reported_text would
    // be held to the first.
    const auto report = std::find_if(c.expected.begin(), c.expected.end(), [](const std::string& line) {
        return line.starts_with(error_line) || line.starts_with(input_error);
    });
    EXPECT_EQ(result.outcome.error_reported, report != c.expected.end());
    if (report != c.expected.end()) // a line typed at the next cin may follow the report
        EXPECT_TRUE(report->starts_with(error_line) ? result.outcome.reported_text == error_line
                                                    : result.outcome.reported_text == input_error);
    else
        EXPECT_EQ(result.outcome.reported_text, "");
    // Stepping the same source must leave the same console, status and error text. The plain run
    // was checked above, so a failure here alone points at the stepping.
    const RunResult stepped = check_and_step("main ( ) {\n" + c.body + "\n}\n", c.input, c.separator);
    EXPECT_EQ(stepped.lines, result.lines);
    EXPECT_EQ(stepped.outcome.status, result.outcome.status);
    EXPECT_EQ(stepped.outcome.error_text, result.outcome.error_text);
}

// The row's name becomes part of the test's name, so within a table names must be unique and made
// of letters, digits and underscores, or googletest refuses them.
#define NAME_CASES(suite, cases) \
    INSTANTIATE_TEST_SUITE_P(suite, RunTable, testing::ValuesIn(cases), [](const auto& info) { return std::string(info.param.name); })

// A cout statement starts a console line, so blocks_run_in_line gives 2 twice. In
// undeclared_at_run_time the declaration stands in a branch that doesn't run: the check accepts k,
// but the stores do nothing and printing k adds no text. A failed division writes error_line and
// skips the statements after it, yet the run counts as finished. The last row closes main early,
// and the statement behind it still runs.
const RunCase statement_cases[] = {
    { "empty_main", "", {}, {} },
    { "blocks_run_in_line", "int a = 1 ; { a = 2 ; { cout << a ; } } cout << a ;", {}, { "2", "2" } },
    { "skipped_body_with_nested_blocks", "int a = 0 ; if ( a > 0 ) { { a = 5 ; } cout << \"x\" ; } cout << a ;", {}, { "0" } },
    { "undeclared_at_run_time", "if ( false ) { int k ; } k = 5 ; k ++ ; k += 2 ; cout << \"k\" << k ;", {}, { "k" } },
    { "error_stops_the_sequence", "int a = 0 , b ; b = 5 / a ; cout << b ;", {}, { error_line } },
    { "statements_after_main_braces_run", "} cout << \"after\" ; {", {}, { "after" } },
};
NAME_CASES(Statements, statement_cases);

// An int without a value starts at 0, hence 050. When a loop reaches a declaration again, one with
// a value stores it anew (7, 7, 7), while one without keeps the old value, so n counts 1, 2, 3.
// Floats are singles printed with up to 15 significant digits. In the last row the variable cout
// has its value 0 printed before the string.
const RunCase declaration_cases[] = {
    { "defaults_and_values", "int a , b = 5 , c ; cout << a << b << c ;", {}, { "050" } },
    { "float_values", "float x = 3 , y = 0.1 , z = -2.5 ; cout << x << \" \" << y << \" \" << z ;", {},
      { "3 0.100000001490116 -2.5" } },
    { "float_values_with_comma", "float y = 0.1 ; cout << y ;", {}, { "0,100000001490116" }, Status::finished, {}, ',' },
    { "bool_values", "bool t = true , f = false ; if ( t ) { cout << \"t\" ; } if ( f ) { cout << \"f\" ; }", {}, { "t" } },
    { "rerun_declaration_resets_value", "for ( int i = 0 ; i < 3 ; i ++ ) { int k = 7 ; cout << k ; k = 1 ; }", {},
      { "7", "7", "7" } },
    { "rerun_declaration_keeps_value", "for ( int i = 0 ; i < 3 ; i ++ ) { int n ; n = n + 1 ; cout << n ; }", {},
      { "1", "2", "3" } },
    { "many_reruns_fit_the_store", "int s = 0 ; for ( int i = 0 ; i < 500 ; i ++ ) { int k = 2 ; s += k ; } cout << s ;", {},
      { "1000" } },
    { "keyword_named_variable", "int cout ; cout << \"x\" ;", {}, { "0x" } },
};
NAME_CASES(Declarations, declaration_cases);

// Gives the rows a common set of ints: y = 0 is a zero divisor, and m = -1 makes the one quotient
// that doesn't fit an int, -2147483648 / -1.
std::string ints(const std::string& body) { return "int x , a = 10 , b = 3 , c = 2 , y = 0 , m = -1 ; " + body; }
std::string floats(const std::string& body) { return "float f , g = 1.5 , h = 2.25 ; int i = 5 ; " + body; }

// The target's type picks the arithmetic: into an int, 7 / 2 * 2 is 3 * 2 = 6, while into a float
// i / 2 with i = 5 is 2.5. Int results wrap at 32 bits: 10 * 2147483647 becomes -10, and + 5 - 30
// then gives -35. A minus joined to its number still subtracts, after any product: a -3 * 2 is 10
// - 6 = 4.
const RunCase expression_cases[] = {
    { "precedence", ints("x = 2 + 3 * 4 ; cout << x ; x = 2 * 3 + 4 * 5 ; cout << x ;"), {}, { "14", "26" } },
    { "left_to_right_in_a_term", ints("x = 7 / 2 * 2 ; cout << x ; x = 2 * 7 / 2 ; cout << x ;"), {}, { "6", "7" } },
    { "terms_of_one_operand_after_longer_ones",
      ints("x = a * b - 5 + c * c ; cout << x ; x = a * b + c ; cout << x ; x = a * b - c ; cout << x ; "
           "x = a * 2147483647 + 5 - a * 3 ; cout << x ; x = m * a - -2147483648 ; cout << x ; x = a / y + 2 ; cout << x ;"),
      {}, { "29", "32", "28", "-35", "2147483638", error_line } },
    { "truncating_division", ints("x = -7 / 2 ; cout << x ; x = 7 / -2 ; cout << x ;"), {}, { "-3", "-3" } },
    { "joined_minus_subtracts", ints("x = a -3 ; cout << x ; x = a -3 * 2 ; cout << x ;"), {}, { "7", "4" } },
    { "lone_minus_subtracts", ints("x = a - b ; cout << x ; x = a - 2 * 3 ; cout << x ; x = 5 - -3 ; cout << x ;"), {},
      { "7", "4", "8" } },
    { "lone_minus_chain", ints("x = a - b - c ; cout << x ; x = a - b * c + 1 ; cout << x ; x = a - 7 / 2 ; cout << x ;"), {},
      { "5", "5", "7" } },
    { "addition_wraps", ints("x = 2147483647 + 1 ; cout << x ; x = -2147483648 - 1 ; cout << x ;"), {},
      { "-2147483648", "2147483647" } },
    { "multiplication_wraps", ints("x = 65536 * 65536 ; cout << x ; x = 2147483647 * 2 ; cout << x ;"), {}, { "0", "-2" } },
    { "negated_minimum_wraps", ints("x = 0 - -2147483648 ; cout << x ;"), {}, { "-2147483648" } },
    { "division_by_zero_keeps_term", ints("x = a / y ; cout << x ;"), {}, { error_line } },
    { "division_by_zero_term_value", ints("x = a / y + 1 ; if ( x == 11 ) { cout << \"kept\" ; }"), {}, { error_line } },
    { "quotient_out_of_range", ints("x = -2147483648 / m ; y = 1 ; cout << x ;"), {}, { error_line } },
    { "compound_operators", ints("x = 5 ; x += b ; x -= 1 ; x *= c ; x /= 3 ; cout << x ; x ++ ; x -- ; x -- ; cout << x ;"), {},
      { "4", "3" } },
    { "compound_wraps", ints("x = 2147483647 ; x += 1 ; cout << x ; x ++ ; cout << x ;"), {}, { "-2147483648", "-2147483647" } },
    { "compound_division_by_literal_zero", ints("x = 4 ; x /= 0 ; cout << x ;"), {}, { "4" } },
    { "compound_division_by_zero_variable", ints("x = 4 ; x /= y ; cout << x ;"), {}, {}, Status::abandoned,
      "Dzielenie przez zero." },
    { "compound_quotient_out_of_range", ints("x = -2147483648 ; x /= m ;"), {}, {}, Status::abandoned, "Dzielenie przez zero." },
    { "float_third", floats("f = 1 / 3 ; cout << f ;"), {}, { "0.333333343267441" } },
    { "float_from_int_variable", floats("f = i / 2 ; cout << f ;"), {}, { "2.5" } },
    { "float_sum", floats("f = g + h ; cout << f ; f = g - h ; cout << f ; f = g -0.5 ; cout << f ;"), {},
      { "3.75", "-0.75", "1" } },
    { "float_compound", floats("f = 1 ; f += i ; f *= g ; f /= 2 ; f -= 0.25 ; f ++ ; cout << f ;"), {}, { "5.25" } },
    { "float_compound_undeclared_operand", floats("if ( false ) { float q ; } f = 1 ; f += q ; cout << f ;"), {}, { "1" } },
    { "float_division_by_zero", floats("f = 1 / 0 ; cout << f ; f = -1 / 0 ; cout << f ; f = 0 / 0 ; cout << f ; g /= 0 ; cout << g ;"),
      {}, { "inf", "-inf", "nan", "inf" } },
    { "float_overflow", floats("f = 3000000000 * 3000000000 * 3000000000 * 3000000000 * 3000000000 ; cout << f ;"), {}, { "inf" } },
    { "float_terms_are_singles", floats("f = 16777216 + 1 ; cout << f ; f = 1 + 16777216 ; cout << f ;"), {},
      { "16777216", "16777216" } },
    { "bool_assignment", "bool b = true ; b = false ; if ( b ) { cout << \"t\" ; } b = true ; if ( b ) { cout << \"b\" ; }", {}, { "b" } },
};
// Failed int divisions differ by form. x = a / y with y = 0 writes error_line and the run
// finishes; x /= y abandons the run; x /= 0 with a literal zero leaves x at 4 and goes on. The
// quotient -2147483648 / -1 follows the first two, with the abandon text of a zero divisor. Into a
// float, 1 / 0 is inf and no error. Float sums are rounded to singles, so 16777216 + 1 stays
// 16777216.
NAME_CASES(Expressions, expression_cases);

// Division by a constant is made by multiplication: it must truncate toward
// zero for every dividend, the least int and the int extremes included.
std::string quotients(const std::string& divisor)
{
    // The dividend goes through v and the divisor is pasted in as a literal, so the program
    // divides a variable by a constant. A row expects one line per dividend, in the order of the
    // loop.
    std::string text = "int x , v ; ";
    for (const char* dividend : { "0", "1", "7", "-7", "2147483647", "-2147483647", "-2147483648", "-1" })
        text += std::string("v = ") + dividend + " ; x = v / " + divisor + " ; cout << x ; ";
    return text;
}

// Rounding down would turn -7 / 2 into -4 and -1 / 2 into -1; truncation gives -3 and 0. Within a
// term each quotient is truncated before its next use: 13 - 13 / 2 * 2 = 13 - 12 = 1, and 130 / 4
// / 3 = 32 / 3 = 10. Dividing the least int by -1 is an error, since 2147483648 doesn't fit.
const RunCase division_by_constant_cases[] = {
    { "by_two", quotients("2"), {}, { "0", "0", "3", "-3", "1073741823", "-1073741823", "-1073741824", "0" } },
    { "by_three", quotients("3"), {}, { "0", "0", "2", "-2", "715827882", "-715827882", "-715827882", "0" } },
    { "by_seven", quotients("7"), {}, { "0", "0", "1", "-1", "306783378", "-306783378", "-306783378", "0" } },
    { "by_one", quotients("1"), {}, { "0", "1", "7", "-7", "2147483647", "-2147483647", "-2147483648", "-1" } },
    { "by_minus_two", quotients("-2"), {}, { "0", "0", "-3", "3", "-1073741823", "1073741823", "1073741824", "0" } },
    { "by_minus_three", "int x , v = -2147483648 ; x = v / -3 ; cout << x ; x = 7 / -3 ; cout << x ; x = -7 / -3 ; cout << x ;", {},
      { "715827882", "-2", "2" } },
    { "by_the_int_extremes",
      "int x , v = -2147483648 ; x = v / -2147483648 ; cout << x ; x = v / 2147483647 ; cout << x ; "
      "x = 2147483647 / -2147483648 ; cout << x ; x = 2147483647 / 2147483647 ; cout << x ; x = -2147483647 / 2147483647 ; cout << x ;",
      {}, { "1", "-1", "0", "1", "-1" } },
    { "in_a_longer_term", "int x , i = 13 ; x = i - i / 2 * 2 ; cout << x ; x = i * 10 / 4 / 3 ; cout << x ;", {}, { "1", "10" } },
    { "by_minus_one", "int x , v = -2147483648 ; x = 7 / -1 ; cout << x ; x = v / -1 ; cout << x ;", {}, { "-7", error_line } },
    { "by_zero", "int x = 5 ; x = 7 / 0 + 1 ; cout << x ;", {}, { error_line } },
};
NAME_CASES(DivisionByConstant, division_by_constant_cases);

// A chain's first term of one operand begins the chain, as if added to 0.
const RunCase first_term_cases[] = {
    { "int_number_and_variable", ints("x = 7 ; cout << x ; x = -3 - a ; cout << x ; x = a ; cout << x ; x = a + a * b ; cout << x ;"), {},
      { "7", "-13", "10", "40" } },
    { "float_number_int_and_float", floats("f = 2.5 ; cout << f ; f = i - 0.5 ; cout << f ; f = g + h ; cout << f ;"), {},
      { "2.5", "4.5", "3.75" } },
    { "negative_zero_becomes_zero", "float z , w , one = 1 ; cin >> z ; w = z ; w = one / w ; cout << w ; w = one / z ; cout << w ;",
      { "-0" }, { "-0", "inf", "-inf" } },
    { "nan_and_infinity_stay", "float n , w ; n = 0 / 0 ; w = n ; if ( w != 0 ) { cout << w ; } n = -1 / 0 ; w = n ; cout << w ;", {},
      { "nan", "-inf" } },
    { "target_not_declared", "if ( false ) { int k ; float q ; } int a = 2 , b ; float r ; k = a ; q = a ; k = a + a * a ; "
                             "q = 1 * a ; b = k ; r = q ; cout << k << q << b << r ;",
      {}, { "00" } },
    { "two_int_variables",
      ints("x = a + b - c * 2 ; cout << x ; x = a - b + 1 ; cout << x ; x = m - a * 1 ; cout << x ; int big = 2147483647 ; "
           "x = big + a - 0 ; cout << x ; if ( false ) { int k ; } k = a - b + 1 ; y = k ; cout << y ;"),
      {}, { "9", "8", "-11", "-2147483639", "0" } },
};
// Adding to 0 matters for a negative zero: 0 + -0 is 0, so after w = z, one / w is inf, while one
// / z gives -inf. In target_not_declared the stores into k and q do nothing and reading them
// yields 0, so b and r print 00 while k and q print no text. In two_int_variables big + a wraps:
// 2147483657 - 4294967296 = -2147483639.
NAME_CASES(FirstTerms, first_term_cases);

// A term's first operand times or over a variable, for each kind of both.
const RunCase operand_pair_cases[] = {
    { "int_products", ints("x = 3 * b ; cout << x ; x = a * b + 1 ; cout << x ; x = 65536 * a ; cout << x ; "
                           "int big = 65536 ; x = big * big ; cout << x ; x = 2147483647 * c ; cout << x ;"),
      {}, { "9", "31", "655360", "0", "-2" } },
    { "int_quotients", ints("x = 100 / b ; cout << x ; x = a / b * 2 ; cout << x ; x = -7 / c ; cout << x ; x = a / m ; cout << x ;"), {},
      { "33", "6", "-3", "-10" } },
    { "remainder_idiom_and_other_quotients_times_an_operand",
      ints("x = a - a / b * b ; cout << x ; x = a - a / 4 * 4 ; cout << x ; x = m - m / 2 * 2 ; cout << x ; "
           "x = a - a / -3 * -3 ; cout << x ; x = a / b * c ; cout << x ; x = a / 1 * 2147483647 ; cout << x ; x = a / m * m ; cout << x ;"),
      {}, { "1", "2", "-1", "1", "6", "-10", "10" } },
    { "int_quotient_by_zero", ints("x = 1 + a / y ; cout << x ;"), {}, { error_line } },
    { "int_quotient_out_of_range", ints("int low = -2147483648 ; x = low / m ; cout << x ;"), {}, { error_line } },
    { "float_products",
      floats("f = g * h ; cout << f ; f = i * g ; cout << f ; f = g * i ; cout << f ; f = i * i ; cout << f ; "
             "f = 2 * i ; cout << f ; f = 2 * g ; cout << f ;"),
      {}, { "3.375", "7.5", "7.5", "25", "10", "3" } },
    { "float_quotients",
      floats("f = 1 / i ; cout << f ; f = g / i ; cout << f ; f = i / g ; cout << f ; f = 1 / g ; cout << f ; "
             "f = h / g ; cout << f ; f = i / i ; cout << f ;"),
      {}, { "0.200000002980232", "0.300000011920929", "3.33333325386047", "0.666666686534882", "1.5", "1" } },
    { "float_quotients_by_zero", floats("int z = 0 ; float w ; f = 1 / z ; cout << f ; f = g / w ; cout << f ; f = z / w ; cout << f ;"), {},
      { "inf", "inf", "nan" } },
};
// a - a / b * b is a remainder with the sign of the dividend: 10 - 10 / -3 * -3 = 10 - 9 = 1, and
// since -1 / 2 is 0, m - m / 2 * 2 stays -1. A quotient times another operand is a plain product,
// a / b * c = 3 * 2 = 6. Into a float two ints are divided as floats, so 1 / i with i = 5 is about
// 0.2.
NAME_CASES(OperandPairs, operand_pair_cases);

std::string conditions(const std::string& body)
{
    // The values let a comparison tip on one unit: a = 4 equals b - 1, and x = 11 equals 2 * y +
    // 3. big is the first positive int a single can't hold.
    return "int a = 4 , b = 5 , x = 11 , y = 4 , z = 5 , big = 16777217 ; bool f = true , g = true , n = false ; " + body;
}

// An if compares numbers as singles, so big, 16777217, equals 16777216. A bool satisfies neither
// == nor != against a number: both bodies are skipped, without a report. The right side is a float
// chain, so 1 / 0 is inf there and no error. An undeclared variable reads as 0 or false. An error
// inside the body also stops what follows the if, so the last row doesn't print "after".
const RunCase if_cases[] = {
    { "literals", conditions("if ( true ) { cout << \"t\" ; } if ( false ) { cout << \"f\" ; }"), {}, { "t" } },
    { "bool_forms",
      conditions("if ( f ) { cout << \"1\" ; } if ( f == false ) { cout << \"2\" ; } if ( f != false ) { cout << \"3\" ; } "
                 "if ( f == g ) { cout << \"4\" ; } if ( f != g ) { cout << \"5\" ; } if ( n ) { cout << \"6\" ; } "
                 "if ( n == false ) { cout << \"7\" ; } if ( f == true ) { cout << \"8\" ; }"),
      {}, { "1", "3", "4", "7", "8" } },
    { "bool_against_number", conditions("if ( f == 1 ) { cout << \"1\" ; } if ( f != 1 ) { cout << \"2\" ; } if ( n != 0 ) { cout << \"3\" ; }"),
      {}, {} },
    { "joined_minus_on_right", conditions("if ( a < b -1 ) { cout << \"1\" ; } if ( a < b ) { cout << \"2\" ; }"), {}, { "2" } },
    { "lone_minus_on_right", conditions("if ( a > b - 2 ) { cout << \"1\" ; } if ( a > b - 1 ) { cout << \"2\" ; }"), {}, { "1" } },
    { "chain_on_right", conditions("if ( x == 2 * y + 3 ) { cout << \"1\" ; } if ( a > y + z ) { cout << \"2\" ; }"), {}, { "1" } },
    { "number_on_left", conditions("if ( 4 >= a ) { cout << \"1\" ; } if ( 3 >= a ) { cout << \"2\" ; }"), {}, { "1" } },
    { "single_precision", conditions("if ( big == 16777216 ) { cout << \"equal\" ; }"), {}, { "equal" } },
    { "float_division_on_right", conditions("if ( a < 1 / 0 ) { cout << \"inf\" ; } if ( a != 0 / 0 ) { cout << \"nan\" ; } "
                                            "if ( a == 0 / 0 ) { cout << \"no\" ; }"),
      {}, { "inf", "nan" } },
    { "assignment_body", conditions("if ( a > 0 ) b = 1 ; cout << b ; if ( a < 0 ) b = 2 ; cout << b ;"), {}, { "1", "1" } },
    { "undeclared_reads_as_zero",
      "if ( false ) { int u ; bool q ; } if ( u < 5 ) { cout << \"1\" ; } if ( q ) { cout << \"2\" ; } if ( 0 == u ) { cout << \"3\" ; }",
      {}, { "1", "3" } },
    { "error_in_block_body_stops_after_if", "int d = 0 , e ; if ( true ) { e = 1 / d ; cout << \"in\" ; } cout << \"after\" ;",
      {}, { error_line } },
};
NAME_CASES(If, if_cases);

// Each comparison in each form of a numeric condition, NaN included: a NaN
// is unequal to everything and neither less nor greater.
std::string compared(const std::string& left, const std::string& right)
{
    std::string text;
    // The index is the output: 0 stands for ==, 1 for !=, up to 5 for >=. Six separate ifs make
    // the console a list of the comparisons that hold, so 4 against 3 gives 1, 3, 5.
    const char* comparisons[] = { "==", "!=", "<", ">", "<=", ">=" };
    for (int k = 0; k < 6; ++k)
        text += "if ( " + left + " " + comparisons[k] + " " + right + " ) { cout << \"" + std::to_string(k) + "\" ; } ";
    return "int a = 4 , big = 16777217 ; float g = 1.5 , nan ; nan = 0 / 0 ; " + text;
}

// Ordered pairs give one of three patterns: 0 4 5 for equal, 1 2 4 for less, 1 3 5 for greater; a
// NaN on either side leaves 1 alone. 4000000 is less than 4 * 1000000 + 1 because singles hold
// both exactly, unlike big. a / 2 is the float 2, above g = 1.5.
const RunCase comparison_cases[] = {
    { "int_against_smaller_number", compared("a", "3"), {}, { "1", "3", "5" } },
    { "int_against_equal_number", compared("a", "4"), {}, { "0", "4", "5" } },
    { "int_against_larger_number", compared("a", "4.5"), {}, { "1", "2", "4" } },
    { "int_rounded_to_single", compared("big", "16777216"), {}, { "0", "4", "5" } },
    { "float_against_number", compared("g", "1.5"), {}, { "0", "4", "5" } },
    { "float_against_larger_number", compared("g", "2"), {}, { "1", "2", "4" } },
    { "nan_against_number", compared("nan", "1"), {}, { "1" } },
    { "number_against_chain", compared("16", "a * a"), {}, { "0", "4", "5" } },
    { "number_against_larger_chain", compared("4000000", "a * 1000000 + 1"), {}, { "1", "2", "4" } },
    { "int_against_chain", compared("a", "g + g"), {}, { "1", "3", "5" } },
    { "float_against_chain", compared("g", "a / 2"), {}, { "1", "2", "4" } },
    { "number_against_nan_chain", compared("1", "0 / 0"), {}, { "1" } },
    { "nan_against_chain", compared("nan", "a + 1"), {}, { "1" } },
    { "int_against_int", compared("a", "big"), {}, { "1", "2", "4" } },
    { "float_against_nan", compared("g", "nan"), {}, { "1" } },
};
NAME_CASES(Comparisons, comparison_cases);

// Steps wrap like sums: -1 - -2147483648 gives 2147483647. After the failed division c += 10 is
// skipped in both passes, so c shows 1 and 2. In the test of one term, k > i holds for i = 0, 1, 2
// and adds 30, g <= i holds for 3 and 4 and takes 2, and 6 == i * 2 at i = 3 adds 100, which makes
// 128.
const RunCase increase_cases[] = {
    { "steps_and_constants", "int c = 5 ; c ++ ; cout << c ; c -- ; c -- ; cout << c ; c += 10 ; cout << c ; c -= 20 ; cout << c ;", {},
      { "6", "4", "14", "-6" } },
    { "wraps_around",
      "int c = 2147483647 , d = -2147483648 ; c ++ ; d -- ; cout << c << \" \" << d ; c += 2147483647 ; d -= 2147483647 ; "
      "cout << c << \" \" << d ; c -= -2147483648 ; d += -2147483648 ; cout << c << \" \" << d ;",
      {}, { "-2147483648 2147483647", "-1 0", "2147483647 -2147483648" } },
    { "skipped_after_an_error_in_its_block",
      "int c , d = 0 , e ; for ( int i = 0 ; i < 2 ; i ++ ) { c ++ ; cout << c ; e = 1 / d ; c += 10 ; } cout << c ;", {},
      { "1", error_line, "2", error_line } },
    { "as_a_body", "int c ; for ( int i = 0 ; i < 3 ; i ++ ) c += 2 ; if ( c == 6 ) c -- ; cout << c ;", {}, { "5" } },
    { "as_the_body_of_a_test_of_one_term",
      "int c = 0 , k = 3 , w = 2147483647 ; float g = 2.5 ; for ( int i = 0 ; i < 5 ; i ++ ) { if ( k > i * 1 ) c += 10 ;"
      " if ( g <= i * 1 ) c -- ; if ( 6 == i * 2 ) c += 100 ; } cout << c ; if ( 1 < w * 1 ) w ++ ; cout << w ;",
      {}, { "128", "-2147483648" } },
    { "of_an_undeclared_variable", "if ( false ) { int k ; } int a ; k ++ ; k -= 5 ; a = k ; cout << a ;", {}, { "0" } },
};
NAME_CASES(Increases, increase_cases);

// A counter declared in the header outlives the loop, so counts_up prints 3 after it. Bound and
// step are read anew for each pass: with s doubling, i goes 0, 2, 6, 14. An int counter stepped by
// a float drops the fraction of the result: 1, 2.5 to 2, 5, 12.5 to 12. The bound 16777217 is
// rounded to the single 16777216, which leaves one pass from 16777215.
const RunCase for_cases[] = {
    { "counts_up", "for ( int i = 0 ; i < 3 ; i ++ ) { cout << i ; } cout << i ;", {}, { "0", "1", "2", "3" } },
    { "test_before_first_pass", "int i ; for ( i = 5 ; i < 3 ; i ++ ) { cout << i ; } for ( int j = 5 ; j < 3 ; j ++ ) { } cout << j ;",
      {}, { "5" } },
    { "counts_down", "int i ; for ( i = 10 ; i > 0 ; i -= 3 ) { cout << i ; } cout << i ;", {}, { "10", "7", "4", "1", "-2" } },
    { "float_steps", "for ( float f = 0.5 ; f < 2 ; f += 0.5 ) { cout << f ; }", {}, { "0.5", "1", "1.5" } },
    { "float_equal_once", "for ( float f = 0 ; f == 0 ; f += 1 ) { cout << f ; }", {}, { "0" } },
    { "int_against_float", "float x = 2.5 ; for ( int i = 0 ; i < x ; i ++ ) { cout << i ; }", {}, { "0", "1", "2" } },
    { "int_against_real_bound", "for ( int i = 0 ; i <= 2.5 ; i ++ ) { cout << i ; }", {}, { "0", "1", "2" } },
    { "int_below_real_bound", "for ( int i = 0 ; i < 2.5 ; i ++ ) { cout << i ; }", {}, { "0", "1", "2" } },
    { "int_above_negative_real_bound", "for ( int i = 0 ; i > -2.5 ; i -- ) { cout << i ; }", {}, { "0", "-1", "-2" } },
    { "int_at_least_real_bound", "for ( int i = 2 ; i >= 0.5 ; i -- ) { cout << i ; }", {}, { "2", "1" } },
    { "int_always_below_bound_beyond_its_range", "int z = 0 ; for ( int i = 0 ; i < 2147483648.0 ; i ++ ) { cout << i ; i /= z ; }",
      {}, { "0" }, Status::abandoned, "Dzielenie przez zero." },
    { "bound_rounded_to_single", "int n = 0 ; for ( int i = 16777215 ; i < 16777217 ; i ++ ) { n ++ ; } cout << n ;", {}, { "1" } },
    { "bound_read_each_pass", "int n = 3 ; for ( int i = 0 ; i < n ; i ++ ) { n = 2 ; cout << i ; }", {}, { "0", "1" } },
    { "update_value_read_each_pass", "int s = 1 ; for ( int i = 0 ; i < 20 ; i += s ) { cout << i ; s = s * 2 ; }", {},
      { "0", "2", "6", "14" } },
    { "update_by_assignment", "int k = 0 ; for ( int i = 0 ; i < 10 ; i = k ) { k = k + 4 ; cout << i ; }", {}, { "0", "4", "8" } },
    { "division_by_zero_in_update", "for ( int i = 1 ; i < 5 ; i /= 0 ) { cout << i ; }", {}, { "1" }, Status::abandoned,
      "Dzielenie przez zero." },
    { "int_times_float", "float h = 2.5 ; for ( int i = 1 ; i < 20 ; i *= h ) { cout << i ; }", {}, { "1", "2", "5", "12" } },
    { "int_plus_real", "for ( int i = 0 ; i < 3 ; i += 1.5 ) { cout << i ; }", {}, { "0", "1", "2" } },
    { "int_update_out_of_range", "float big = 3000000000 ; for ( int i = 0 ; i < 1 ; i = big ) { cout << i ; }", {}, { "0" },
      Status::abandoned, "Wynik nie mieści się w zakresie typu int." },
    { "undeclared_update_value", "if ( false ) { int m ; } for ( int i = 0 ; i < 3 ; i += m ) { cout << i ; }", {}, { "0" },
      Status::abandoned, "'m' nie jest poprawną liczbą." },
    { "float_update_by_float", "float d = 1.5 ; for ( float f = 0 ; f < 4 ; f += d ) { cout << f ; }", {}, { "0", "1.5", "3" } },
    { "undeclared_update_variable_does_nothing",
      "int n = 0 ; if ( false ) { int u ; } for ( int i = 0 ; i < 3 ; u ++ ) { i ++ ; n ++ ; } cout << n ;", {}, { "3" } },
    { "nested_loops", "int s = 0 ; for ( int i = 0 ; i < 3 ; i ++ ) { for ( int j = 0 ; j < 4 ; j ++ ) { s += j ; } } cout << s ;",
      {}, { "18" } },
    { "error_ends_only_the_pass", "int d = 0 , z ; for ( int i = 0 ; i < 3 ; i ++ ) { z = 5 / d ; cout << i ; } cout << \"end\" ;",
      {}, { error_line, error_line, error_line } },
    { "error_in_assignment_body", "int d = 0 , z ; for ( int i = 0 ; i < 2 ; i ++ ) z = 1 / d ; cout << \"end\" ;", {},
      { error_line, error_line } },
    { "failing_input_in_body", "int a ; for ( int i = 0 ; i < 3 ; i ++ ) { cin >> a ; cout << a ; }", { "1", "x", "3" },
      { "1", "1x", input_error + "3", "3" } },
};
// Errors in a body and in an update act differently. A failed statement in the body ends that pass
// and the loop goes on; what follows the loop is skipped if the last pass failed, so "end" isn't
// printed. A failed update abandons the run: a division by zero, here even by a literal, a result
// outside int, or a value whose declaration didn't run. An update of an undeclared variable does
// nothing.
NAME_CASES(For, for_cases);

// A loop's pass that ends with a store, an increase or a counting if goes on
// with the next pass at once: each such step before each kind of test, a test
// that an if before it jumps to, a failed division and a block left by an
// error.
const RunCase pass_end_cases[] = {
    { "chain_store", "int x = 0 ; for ( int i = 0 ; i < 4 ; i ++ ) { x = i ; } cout << x ;", {}, { "3" } },
    { "float_chain_store", "float f = 0 ; int n = 3 ; for ( int i = 0 ; i <= n ; i ++ ) { f = i ; } cout << f ;", {}, { "3" } },
    { "term_added", "int s = 1 , n = 5 ; for ( int i = 1 ; i < n ; i ++ ) { s = s * i ; } cout << s ;", {}, { "24" } },
    { "term_subtracted", "int s = 100 ; for ( int i = 1 ; i <= 3 ; i ++ ) { s = s - i * 2 ; } cout << s ;", {}, { "88" } },
    { "float_term_added", "float f = 0 ; int n = 4 ; for ( int i = 1 ; i <= n ; i ++ ) { f = f + 1 / i ; } cout << f ;", {},
      { "2.08333349227905" } },
    { "number_added", "int s = 0 ; for ( int i = 0 ; i < 5 ; i ++ ) { s = s + 3 ; } cout << s ;", {}, { "15" } },
    { "variable_added", "int s = 0 , n = 6 ; for ( int i = 0 ; i < n ; i ++ ) { s = s + i ; } cout << s ;", {}, { "15" } },
    { "increase", "int c = 0 , n = 4 ; for ( int i = 0 ; i <= n ; i ++ ) { c += 2 ; } cout << c ;", {}, { "10" } },
    { "remainder_by_a_variable",
      "int r = 0 , s = 0 , n = 30 ; for ( int d = 2 ; d <= 7 ; d ++ ) { s = s + r ; r = n - n / d * d ; } cout << s << r ;", {},
      { "22" } },
    { "remainder_by_a_number", "int r = 0 , n = 29 ; for ( int d = 1 ; d < n ; d ++ ) { r = r + d - d / 2 * 2 ; } cout << r ;", {},
      { "14" } },
    { "remainder_whose_division_fails", "int r = 0 , n = 7 ; for ( int d = 0 ; d < 2 ; d ++ ) { r = n - n / d * d ; } cout << r ;",
      {}, { error_line, "0" } },
    { "counting_if_of_a_number", "int c = 0 ; for ( int i = 0 ; i < 6 ; i ++ ) { if ( 9 > i * i ) c ++ ; } cout << c ;", {}, { "3" } },
    { "counting_if_of_an_int",
      "int c = 0 , k = 2 , n = 5 ; for ( int i = 0 ; i <= n ; i ++ ) { if ( k <= i * 1 ) c += 2 ; } cout << c ;", {}, { "8" } },
    { "counting_if_of_a_float",
      "int c = 0 , n = 6 ; float f = 1.5 ; for ( int i = 0 ; i < n ; i ++ ) { if ( f > i * 0.5 ) c ++ ; } cout << c ;", {}, { "3" } },
    { "store_three_before_the_test",
      "int s = 0 , c = 0 ; for ( int i = 0 ; i < 3 ; i ++ ) { s = s + i ; c ++ ; c ++ ; } cout << s << c ;", {}, { "36" } },
    { "test_an_if_jumps_to", "int c = 0 ; for ( int i = 0 ; i < 6 ; i ++ ) { if ( i > 3 ) { c += 10 ; } } cout << c ;", {}, { "20" } },
    { "block_left_by_an_error", "int d = 0 , z , s = 0 ; for ( int i = 0 ; i < 3 ; i ++ ) { z = 5 / d ; s = s + i ; } cout << s ;",
      {}, { error_line, error_line, error_line } },
    { "nested",
      "int s = 0 , c = 0 , r = 0 ; for ( int i = 0 ; i < 4 ; i ++ ) { for ( int j = 0 ; j <= i ; j ++ ) c ++ ; s = s + i ;"
      " r = i - i / 2 * 2 ; } cout << s << c << r ;",
      {}, { "6101" } },
};
// An error in an earlier pass doesn't stop what follows the loop: in
// remainder_whose_division_fails d = 0 reports, d = 1 stores 7 - 7 = 0, and the cout runs. In
// remainder_by_a_variable s adds the r of the pass before: r runs 0, 0, 2, 0, 0, 2, so both end at
// 2. nested prints s = 6, c = 1 + 2 + 3 + 4 = 10 and r = 3 - 2 = 1 as 6101.
NAME_CASES(PassEnds, pass_end_cases);

// Loops of an int counter stepped by ++ or -- against an int, updated and
// tested in one step, and the loops that look alike but are not.
const RunCase counted_loop_cases[] = {
    { "each_comparison_with_a_constant",
      "int i ; for ( i = 0 ; i != 2 ; i ++ ) { cout << i ; } for ( i = 0 ; i <= 1 ; i ++ ) { cout << i ; } "
      "for ( i = 1 ; i > -1 ; i -- ) { cout << i ; } for ( i = 1 ; i >= 0 ; i -- ) { cout << i ; } "
      "for ( i = 0 ; i == 0 ; i -- ) { cout << i ; } for ( i = 0 ; i < 2 ; i ++ ) { cout << i ; } cout << i ;",
      {}, { "0", "1", "0", "1", "1", "0", "1", "0", "0", "0", "1", "2" } },
    { "each_comparison_with_a_variable",
      "int i , n = 2 , m = 0 ; for ( i = 0 ; i != n ; i ++ ) { cout << i ; } for ( i = 1 ; i <= n ; i ++ ) { cout << i ; } "
      "for ( i = 1 ; i > m ; i -- ) { cout << i ; } for ( i = 1 ; i >= m ; i -- ) { cout << i ; } "
      "for ( i = 0 ; i == m ; i ++ ) { cout << i ; } for ( i = 0 ; i < n ; i ++ ) { cout << i ; }",
      {}, { "0", "1", "1", "2", "1", "1", "0", "0", "0", "1" } },
    { "counter_wraps_around", "int lo = -2147483647 , hi = 2147483646 ; for ( int i = 2147483646 ; i != lo ; i ++ ) { cout << i ; } "
                               "for ( int j = 0 ; j != hi ; j -- ) { if ( j == 0 ) j = -2147483647 ; cout << j ; }",
      {}, { "2147483646", "2147483647", "-2147483648", "-2147483647", "-2147483648", "2147483647" } },
    { "counter_changed_in_the_body", "for ( int i = 0 ; i < 10 ; i ++ ) { i = i * 3 ; cout << i ; } cout << i ;", {},
      { "0", "3", "12", "13" } },
    { "counter_changed_in_an_assignment_body", "int i ; for ( i = 0 ; i < 10 ; i ++ ) i += 4 ; cout << i ;", {}, { "10" } },
    { "bound_changed_in_the_body", "int n = 5 ; for ( int i = 0 ; i < n ; i ++ ) { n -- ; cout << i ; } "
                                   "int m = -1 ; for ( int j = 2 ; j > m ; j -- ) { m = m + 1 ; cout << j ; }",
      {}, { "0", "1", "2", "2", "1" } },
    { "test_of_another_variable",
      "int d , dd = 1 , top = 9 ; for ( d = 1 ; dd < 20 ; d ++ ) { dd = d * d ; cout << dd ; } "
      "for ( d = 1 ; dd > top ; d ++ ) { dd = dd - d ; cout << dd ; }",
      {}, { "1", "4", "9", "16", "25", "24", "22", "19", "15", "10", "4" } },
    { "counter_declared_in_an_earlier_body", "if ( true ) { int k ; } for ( k = 0 ; k < 3 ; k ++ ) { cout << k ; }", {},
      { "0", "1", "2" } },
    { "counter_declared_in_the_body_before", "for ( int i = 0 ; i < 2 ; i ++ ) { int k ; for ( k = 5 ; k > 3 ; k -- ) { cout << k ; } }",
      {}, { "5", "4", "5", "4" } },
    { "bound_near_the_int_range", "int n = 0 ; for ( int i = 2147483517 ; i <= 2147483520.0 ; i ++ ) { n ++ ; } cout << n ;", {},
      { "4" } },
    { "float_counter", "for ( float f = 0 ; f < 3 ; f ++ ) { cout << f ; }", {}, { "0", "1", "2" } },
    { "real_bound", "for ( int i = 0 ; i < 1.5 ; i ++ ) { cout << i ; }", {}, { "0", "1" } },
};
// The body may change counter or bound, and the test sees the new value: i = i * 3 prints 0, 3,
// 12, and 13 ends the loop. bound_near_the_int_range expects four passes, 2147483517 to
// 2147483520. As a single, 2147483521 would round to the bound and the loop would go on, so here
// the counter is compared unrounded, unlike an int in an if.
NAME_CASES(CountedLoops, counted_loop_cases);

// Items of one cout join into one line, and an empty string alone still makes a line. Whole floats
// print without a decimal point, as 100 for w.
const RunCase output_cases[] = {
    { "string_then_int", "int a = -5 ; cout << \"v=\" << a ;", {}, { "v=-5" } },
    { "empty_strings", "cout << \"\" ; cout << \"a\" << \"\" << \"b\" ;", {}, { "", "ab" } },
    { "blanks_kept", "cout << \"  x  \" ;", {}, { "  x  " } },
    { "float_formats", "float t = 1 , z = 0 , p = 3.14 , w = 100 ; t = t / 3 ; cout << t << \" \" << z << \" \" << p << \" \" << w ;",
      {}, { "0.333333343267441 0 3.14000010490417 100" } },
    { "undeclared_item_adds_nothing", "if ( false ) { int k ; } cout << \"a\" << k << \"b\" ;", {}, { "ab" } },
};
NAME_CASES(Output, output_cases);

// Typed text is echoed at the end of the last console line, so two reads after "Podaj" give
// Podaj12. Text that is no number of the target's type, such as 2.5 or 2147483648 for an int, or
// an empty line, writes input_error and skips the rest. An undeclared target still uses up a line
// of input, and abc is no error there. When input runs out the run ends as input_ended, without a
// report.
const RunCase input_cases[] = {
    { "reads_int", "int a ; cin >> a ; cout << a ; cin >> a ; cout << a ;", { "12", "-7" }, { "12", "12-7", "-7" } },
    { "prompt_line_gets_typed_text", "int a , b ; cout << \"Podaj\" ; cin >> a ; cin >> b ; cout << a << b ;", { "1", "2" },
      { "Podaj12", "12" } },
    { "real_for_int", "int a = 3 ; cin >> a ; cout << a ;", { "2.5" }, { "2.5", input_error } },
    { "empty_line", "int a ; cout << \"?\" ; cin >> a ; cout << a ;", { "" }, { "?", input_error } },
    { "out_of_range", "int a ; cin >> a ;", { "2147483648" }, { "2147483648", input_error } },
    { "blanks_and_sign", "int a ; cin >> a ; cout << a ;", { " +5 " }, { " +5 ", "5" } },
    { "reads_float", "float x ; cin >> x ; cout << x ; cin >> x ; cout << x ;", { "2.5", "0.1" },
      { "2.5", "2.50.1", "0.100000001490116" } },
    { "float_wrong_separator", "float x ; cin >> x ;", { "2,5" }, { "2,5", input_error } },
    { "float_with_comma", "float x ; cin >> x ; cout << x ;", { "2,5" }, { "2,5", "2,5" }, Status::finished, {}, ',' },
    { "undeclared_target_discards", "if ( false ) { int k ; } cin >> k ; cout << \"ok\" ;", { "abc" }, { "abc", "ok" } },
    { "state_words_are_plain_input", "float x ; cin >> x ;", { "start" }, { "start", input_error } },
    { "input_ended", "int a ; cout << \"?\" ; cin >> a ; cout << a ;", {}, { "?" }, Status::input_ended },
};
NAME_CASES(Input, input_cases);

// Nested bodies, built as text.
std::string nested_ifs(int depth, const std::string& inner)
{
    std::string text;
    for (int k = 0; k < depth; ++k)
        text += "if ( true ) {\n";
    text += inner + "\n";
    for (int k = 0; k < depth; ++k)
        text += "}\n";
    return text;
}

TEST(Nesting, ThousandDeepBodiesRun)
{
    const RunResult result = check_and_run("main ( ) {\n" + nested_ifs(1000, "cout << \"deep\" ;") + "}\n");
    EXPECT_EQ(result.lines, std::vector<std::string> { "deep" });
    EXPECT_EQ(result.outcome.status, Status::finished);
}

// Runs `work` on a thread of its own with a stack of `bytes`, far less than a
// call per nesting level would take at the deepest nesting a run allows.
template <typename Work>
void on_small_stack(std::size_t bytes, Work& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    // The plus turns the captureless lambda into the function pointer that pthread_create takes;
    // work travels as a void pointer and is cast back to its own type.
    const auto start = +[](void* argument) -> void* {
        (*static_cast<Work*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, start, &work), 0);
    // The join has to come before the return: work refers to locals of the caller, which reads
    // what the thread wrote.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// The page's stack is small: the run form of the deepest nesting allowed is
// built without a call per level.
TEST(Nesting, TheRunFormOfTheDeepestBodiesTakesLittleStack)
{
    // At the limit the innermost cout is part of the run form and failures is empty. One level
    // deeper all the ifs are still there, but the cout is left out and failures holds
    // nesting_too_deep.
    for (const int depth : { max_nesting, max_nesting + 1 }) {
        SCOPED_TRACE(depth);
        const CheckReport report = check_source("main ( ) {\n" + nested_ifs(depth, "cout << \"x\" ;") + "}\n", '.');
        ASSERT_TRUE(report.passed);
        Program program;
        // The check has already run on the test's own stack, so the small one carries resolve
        // alone.
        auto build = [&] { program = resolve(report); };
        on_small_stack(128 * 1024, build);
        EXPECT_EQ(program.ifs.size(), static_cast<std::size_t>(depth));
        EXPECT_EQ(program.couts.size(), depth <= max_nesting ? 1u : 0u);
        EXPECT_EQ(program.failures, depth <= max_nesting ? std::vector<Message> {} : std::vector { Message::nesting_too_deep });
    }
}

TEST(Nesting, TooDeepIsAnErrorNotACrash)
{
    // "start" is printed first: excess nesting doesn't prevent the run but abandons it once the
    // bodies that go too deep are reached.
    const RunResult result = check_and_run("main ( ) {\ncout << \"start\" ;\n" + nested_ifs(max_nesting + 5, "cout << \"x\" ;") + "}\n");
    EXPECT_EQ(result.lines, std::vector<std::string> { "start" });
    EXPECT_EQ(result.outcome.status, Status::abandoned);
    EXPECT_EQ(result.outcome.error_text, "Zbyt głębokie zagnieżdżenie instrukcji.");
}

TEST(Nesting, UnmatchedBraceAbandonsWhereItIsReached)
{
    // Braces are equal in number, three of each, but don't pair up. The surplus closing brace
    // after main doesn't end the run, since x is printed; the run is abandoned further on, at the
    // if whose block isn't closed.
    const RunResult result = check_and_run("main ( ) { } } cout << \"x\" ; if ( true ) { { }");
    EXPECT_EQ(result.lines, std::vector<std::string> { "x" });
    EXPECT_EQ(result.outcome.status, Status::abandoned);
    EXPECT_EQ(result.outcome.error_text, "Niesparowany nawias klamrowy.");
}

TEST(Stop, EndlessLoopStopsWhenAsked)
{
    // The update sets i back to 0, so i < 1 always holds and the loop can end only through the
    // stop, which adds a console line of its own.
    const RunResult result = check_and_run("main ( ) { int n = 0 ; for ( int i = 0 ; i < 1 ; i = 0 ) { n ++ ; } }", {}, '.', 3);
    EXPECT_EQ(result.outcome.status, Status::stopped);
    EXPECT_EQ(result.lines, std::vector<std::string> { "Wykonywanie programu przerwane." });
}

// The host is kept alive by the work done, not only by the number of passes:
// a few hundred heavy passes already reach it.
TEST(Stop, HeavyPassesKeepTheHostAlive)
{
    std::string long_body;
    for (int k = 0; k < 2000; ++k)
        long_body += "s = s + 1 ; ";
    // Both loops are finite, so if the stop weren't noticed within 300 passes the run would end as
    // finished. The first is heavy in output, 10000 characters a pass, the second in statements,
    // 2000 a pass.
    const std::string sources[] = {
        "main ( ) { for ( int i = 0 ; i < 300 ; i ++ ) { cout << \"" + std::string(10000, 'x') + "\" ; } }",
        "main ( ) { int s ; for ( int i = 0 ; i < 300 ; i ++ ) { " + long_body + "} }",
    };
    for (const std::string& source : sources) {
        const RunResult result = check_and_run(source, {}, '.', 1);
        EXPECT_EQ(result.outcome.status, Status::stopped);
    }
}

TEST(Store, SecondRunStartsFromClearedStore)
{
    const CheckReport report = check_source("main ( ) { int a ; cout << a ; a = 5 ; }", '.');
    ASSERT_TRUE(report.passed);
    const Program program = resolve(report);
    // The first run leaves a at 5. The second run of the same resolved program must print 0 again,
    // so values may not carry over from run to run.
    for (int run = 0; run < 2; ++run) {
        ScriptedHost host;
        run_program(program, host);
        EXPECT_EQ(host.lines(), std::vector<std::string> { "0" });
    }
}

TEST(Input, TypedIntoEmptyConsoleBecomesItsLine)
{
    // With no line to be appended to, the typed 5 makes one, and the cout adds the second.
    const RunResult result = check_and_run("main ( ) { int a ; cin >> a ; cout << a ; }", { "5" });
    EXPECT_EQ(result.lines, (std::vector<std::string> { "5", "5" }));
}

} // namespace
} // namespace tarvik
