/*
 * Runs small programs step by step and compares the CSV table of their trace, together with the
 * final status, with the text expected. Each case's body is wrapped in a program, checked and
 * resolved, then run by a TracedRun that hands finished rows to a callback, which appends them to
 * one string. The header is written before the first step, so it comes first in that string.
 * Whenever the run pauses for input, the next scripted line is supplied, or the end of input is
 * signalled when none is left.
 */
#include "main_body.h"
#include "text/csv.h"
#include "trace/traced_run.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using Status = RunOutcome::Status;

struct TraceCase {
    const char* name;
    std::vector<std::string> body; // the lines of main, from line 2 on
    // One element is handed over at each pause for input.
    std::vector<std::string> input;
    // Written without the final line end, which the test adds. A quoted cell may itself hold a
    // line break, as the two error messages of reported_error_ends_the_pass do.
    std::vector<std::string> expected; // the CSV records, header first
    Status status { Status::finished };
    // Passed to check_source. Bodies are written with a dot whatever this is; under ',' the source
    // 2.5 appears in the trace as 2,5, and the CSV cell then needs quotes.
    char separator { '.' };
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.name; }

struct Traced {
    std::string csv;
    RunOutcome outcome;
};

// Gives the whole CSV text and the outcome for one case. A program that fails its check is
// reported with the last line of the report.
Traced trace(const TraceCase& c)
{
    const CheckReport report = check_source(program_with_body(c.body), c.separator);
    EXPECT_TRUE(report.passed) << report.lines.back().text;
    const Program program = resolve(report);
    Traced result;
    // The callback appends to result by reference, so result is declared before the run and
    // outlives it.
    TracedRun run(report, program, [&](std::span<const std::string> row) { append_csv_record(result.csv, row, CsvLineEnd::lf); });
    append_csv_record(result.csv, run.header(), CsvLineEnd::lf);
    std::deque<std::string> input(c.input.begin(), c.input.end());
    // Any pause other than needs_input ends the loop. The large step allowance lets these short
    // programs get from one pause to the next in a single call.
    while (run.step(1'000'000) == Pause::needs_input) {
        if (input.empty()) {
            // The outcome is read with no further step: input_ends expects the status input_ended
            // and no row for the cin that was left waiting.
            run.run().end_input();
            break;
        }
        // front() refers to the element inside the deque, so it is removed only after it has been
        // handed over.
        run.run().provide_input(input.front());
        input.pop_front();
    }
    result.outcome = run.run().outcome();
    return result;
}

class TraceRows : public testing::TestWithParam<TraceCase> { };

TEST_P(TraceRows, HaveOnePerStep)
{
    const TraceCase& c = GetParam();
    const Traced result = trace(c);
    std::string expected;
    for (const std::string& record : c.expected)
        expected += record + "\n";
    // The text is compared as a whole, so a missing, extra or reordered row fails as surely as a
    // wrong cell.
    EXPECT_EQ(result.csv, expected);
    EXPECT_EQ(result.outcome.status, c.status);
}

// The columns are step, line, statement, condition, one for each variable, input and output. A
// variable's cell is filled when the step stores to it, even if the value stays the same: in
// nested_for, step 6 adds 0 to s and still shows 0. In reported_error_ends_the_pass, 1 / a / a
// with a equal to 0 reports twice in one row, b becomes 1, and the cout after it is skipped, so
// the next row is i ++. In abandoned_run, a /= z gets a row with no values and nothing follows it.
const TraceCase cases[] = {
    // A step's line is that of its first token.
    { "statements_over_two_lines",
      { "int a = 1 ;", "a = a +", "2 ;", "for ( int i = 0 ;", "i < 1 ; i ++ ) a ++ ;" },
      {},
      {
          "krok,wiersz,instrukcja,warunek,a,i,wejście,wyjście",
          "1,2,int a = 1 ;,,1,,,",
          "2,3,a = a + 2 ;,,3,,,",
          "3,5,int i = 0,,,0,,",
          "4,6,i < 1,prawda,,,,",
          "5,6,a ++ ;,,4,,,",
          "6,6,i ++,,,1,,",
          "7,6,i < 1,fałsz,,,,",
      } },
    { "if_true_and_false",
      { "int a = 2 , b ;", "if ( a > 1 ) b = a ;", "if ( a == 5 ) { b = 0 ; }", "cout << \"b=\" << b ;" },
      {},
      {
          "krok,wiersz,instrukcja,warunek,a,b,wejście,wyjście",
          "1,2,\"int a = 2 , b ;\",,2,0,,",
          "2,3,if ( a > 1 ),prawda,,,,",
          "3,3,b = a ;,,,2,,",
          "4,4,if ( a == 5 ),fałsz,,,,",
          "5,5,\"cout << \"\"b=\"\" << b ;\",,,,,b=2",
      } },
    { "nested_for",
      { "int s = 0 ;", "for ( int i = 1 ; i <= 2 ; i ++ ) {", "for ( int j = 0 ; j < i ; j ++ ) s += j ;", "}" },
      {},
      {
          "krok,wiersz,instrukcja,warunek,s,i,j,wejście,wyjście",
          "1,2,int s = 0 ;,,0,,,,",
          "2,3,int i = 1,,,1,,,",
          "3,3,i <= 2,prawda,,,,,",
          "4,4,int j = 0,,,,0,,",
          "5,4,j < i,prawda,,,,,",
          "6,4,s += j ;,,0,,,,",
          "7,4,j ++,,,,1,,",
          "8,4,j < i,fałsz,,,,,",
          "9,3,i ++,,,2,,,",
          "10,3,i <= 2,prawda,,,,,",
          "11,4,int j = 0,,,,0,,",
          "12,4,j < i,prawda,,,,,",
          "13,4,s += j ;,,0,,,,",
          "14,4,j ++,,,,1,,",
          "15,4,j < i,prawda,,,,,",
          "16,4,s += j ;,,1,,,,",
          "17,4,j ++,,,,2,,",
          "18,4,j < i,fałsz,,,,,",
          "19,3,i ++,,,3,,,",
          "20,3,i <= 2,fałsz,,,,,",
      } },
    { "cin",
      { "int n ;", "float x ;", "cout << \"Podaj n:\" ;", "cin >> n ;", "cin >> x ;", "x = x * n ;", "cout << x ;" },
      { "3", "1.5" },
      {
          "krok,wiersz,instrukcja,warunek,n,x,wejście,wyjście",
          "1,2,int n ;,,0,,,",
          "2,3,float x ;,,,0,,",
          "3,4,\"cout << \"\"Podaj n:\"\" ;\",,,,,Podaj n:",
          "4,5,cin >> n ;,,3,,3,",
          "5,6,cin >> x ;,,,1.5,1.5,",
          "6,7,x = x * n ;,,,4.5,,",
          "7,8,cout << x ;,,,,,4.5",
      } },
    { "cin_not_a_number_stops_the_block",
      { "int n ;", "cin >> n ;", "cout << n ;" },
      { "x1" },
      {
          "krok,wiersz,instrukcja,warunek,n,wejście,wyjście",
          "1,2,int n ;,,0,,",
          "2,3,cin >> n ;,,,x1,Nie mogłem zamienić na liczbę.",
      } },
    { "input_ends",
      { "int n ;", "cin >> n ;", "cout << n ;" },
      {},
      {
          "krok,wiersz,instrukcja,warunek,n,wejście,wyjście",
          "1,2,int n ;,,0,,",
      },
      Status::input_ended },
    { "reported_error_ends_the_pass",
      { "int a = 0 , b ;", "for ( int i = 0 ; i < 2 ; i ++ ) {", "b = 1 / a / a ;", "cout << \"skipped\" ;", "}" },
      {},
      {
          "krok,wiersz,instrukcja,warunek,a,b,i,wejście,wyjście",
          "1,2,\"int a = 0 , b ;\",,0,0,,,",
          "2,3,int i = 0,,,,0,,",
          "3,3,i < 2,prawda,,,,,",
          "4,4,b = 1 / a / a ;,,,1,,,\"Wystąpił nieoczekiwany błąd.\nWystąpił nieoczekiwany błąd.\"",
          "5,3,i ++,,,,1,,",
          "6,3,i < 2,prawda,,,,,",
          "7,4,b = 1 / a / a ;,,,1,,,\"Wystąpił nieoczekiwany błąd.\nWystąpił nieoczekiwany błąd.\"",
          "8,3,i ++,,,,2,,",
          "9,3,i < 2,fałsz,,,,,",
      } },
    { "abandoned_run",
      { "int a = 5 , z = 0 ;", "a /= z ;", "cout << a ;" },
      {},
      {
          "krok,wiersz,instrukcja,warunek,a,z,wejście,wyjście",
          "1,2,\"int a = 5 , z = 0 ;\",,5,0,,",
          "2,3,a /= z ;,,,,,",
      },
      Status::abandoned },
    { "rerun_declaration",
      { "for ( int i = 0 ; i < 2 ; i ++ ) {", "int k = 7 ;", "k += i ;", "}" },
      {},
      {
          "krok,wiersz,instrukcja,warunek,i,k,wejście,wyjście",
          "1,2,int i = 0,,0,,,",
          "2,2,i < 2,prawda,,,,",
          "3,3,int k = 7 ;,,,7,,",
          "4,4,k += i ;,,,7,,",
          "5,2,i ++,,1,,,",
          "6,2,i < 2,prawda,,,,",
          "7,3,int k = 7 ;,,,7,,",
          "8,4,k += i ;,,,8,,",
          "9,2,i ++,,2,,,",
          "10,2,i < 2,fałsz,,,,",
      } },
    { "skipped_statements",
      { "int a = 1 ;", "if ( a > 5 ) {", "bool t = true ;", "a = 9 ;", "}", "cout << a << \",\" ;" },
      {},
      {
          "krok,wiersz,instrukcja,warunek,a,t,wejście,wyjście",
          "1,2,int a = 1 ;,,1,,,",
          "2,3,if ( a > 5 ),fałsz,,,,",
          "3,7,\"cout << a << \"\",\"\" ;\",,,,,\"1,\"",
      } },
    { "decimal_comma_and_bools",
      { "float x = 2.5 ; bool t ;", "x = x / 2 ; t = true ;" },
      {},
      {
          "krok,wiersz,instrukcja,warunek,x,t,wejście,wyjście",
          "1,2,\"float x = 2,5 ;\",,\"2,5\",,,",
          "2,2,bool t ;,,,false,,",
          "3,3,x = x / 2 ;,,\"1,25\",,,",
          "4,3,t = true ;,,,true,,",
      },
      Status::finished,
      ',' },
};
// The case's name becomes the end of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, TraceRows, testing::ValuesIn(cases), [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik
