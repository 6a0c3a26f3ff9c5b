/*
 * Tests the explanations given for a failed check, from the fixed text of each message to the hint
 * for a particular program. Sources go through check_source, explain_check turns the report into
 * an Explanation, and the tests compare its message, mistake, place, quote and example. Examples
 * are themselves checked, either put back into the learner's program or wrapped as a program of
 * their own. Tables of cases feed two parameterized tests; the remaining tests cover marks,
 * formatting and the bounds on what is quoted from oversized or malformed input.
 */
#include "analysis/check_source.h"
#include "analysis/explanation.h"
#include "analysis/message_explanations.h"
#include "help/language_page.h"
#include "interp/run.h"
#include "scripted_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvik {
namespace {

// Every line gets a newline, the last one too, so the result can be placed directly before a
// closing brace.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

bool is_section_of_the_page(std::string_view id)
{
    const std::vector<HelpSection> sections = language_page_sections();
    return std::any_of(sections.begin(), sections.end(), [&](const HelpSection& s) { return s.id == id; });
}

// An example that stands alone: a program, or the body of main.
std::string standalone(const std::vector<std::string>& lines)
{
    const std::string text = joined(lines);
    // rfind with position 0 tests the start of the text alone. An example such as "int a ;" does
    // not start with "main" and gets the frame around it.
    return text.rfind("main", 0) == 0 ? text : "main ( ) {\n" + text + "}\n";
}

// What an example does to the program it explains: put in place of its lines,
// the program passes the check; standing alone, it passes by itself.
CheckReport check_of_example(std::string_view source, const Example& example, char separator)
{
    // A first_line above 0 is the learner's line that the example replaces; 0 marks a general
    // example with no place in the program.
    if (example.first_line > 0)
        return check_source(with_example(source, example), separator);
    return check_source(standalone(example.lines), separator);
}

// Messages that name no mistake in the program, and so have no example.
constexpr Message without_example[] {
    Message::blank,       Message::lexing_started, Message::lexing_done,        Message::check_started,
    Message::check_passed, Message::run_stopped,   Message::input_not_a_number, Message::input_ended,
};

TEST(MessageExplanations, EveryMessageIsExplainedAndPointsAtASectionOfThePage)
{
    // The loop casts plain integers to Message, so it relies on the values running from 0 to
    // message_count - 1 without gaps.
    for (int k = 0; k < message_count; ++k) {
        const auto message = static_cast<Message>(k);
        SCOPED_TRACE(std::string(message_template(message)));
        const MessageExplanation e = explanation_of(message);
        EXPECT_FALSE(e.text.empty());
        EXPECT_TRUE(is_section_of_the_page(e.section)) << e.section;
        const bool has_none = std::find(std::begin(without_example), std::end(without_example), message)
            != std::end(without_example);
        // Checked in both directions: a message outside the list must have an example, and a
        // listed one must have none.
        EXPECT_EQ(e.example.empty(), has_none);
    }
}

TEST(MessageExplanations, EveryExamplePassesTheCheckAndRunsCleanly)
{
    for (int k = 0; k < message_count; ++k) {
        const MessageExplanation e = explanation_of(static_cast<Message>(k));
        if (e.example.empty())
            continue;
        SCOPED_TRACE(std::string(e.example));
        const std::vector<std::string> lines = split_lines(e.example);
        // The same limit of two lines holds for the examples made from a learner's program.
        EXPECT_LE(lines.size(), 2u);
        const CheckReport report = check_source(standalone(lines), '.');
        // Stops the test here, because a program that failed the check cannot be resolved and run
        // below.
        ASSERT_TRUE(report.passed) << report.lines.back().text;
        // Two numbers are ready as input for examples that read with cin.
        ScriptedHost host({ "7", "7" });
        const RunOutcome outcome = run_program(resolve(report), host);
        // Passing the check is not enough: an example must also run to its end without reporting
        // an error such as a division by zero.
        EXPECT_EQ(outcome.status, RunOutcome::Status::finished);
        EXPECT_FALSE(outcome.error_reported);
    }
}

// The section of "Język Tarvika" that explains each message: F1 opens it.
TEST(MessageExplanations, EachMessageOpensTheSectionThatExplainsIt)
{
    using enum Message;
    // Each message stands under exactly one section. A new message has to be added here as well,
    // or the last loop of this test fails.
    const std::pair<std::string_view, std::vector<Message>> sections[] {
        { "sprawdzanie", { blank, lexing_started, lexing_done, check_started, check_passed } },
        { "znaki", { illegal_character } },
        // Statements end in ";": the program's build says so.
        { "program", { expected_main, expected_main_open, expected_main_close, expected_main_brace, expected_final_brace,
                       expected_semicolon } },
        { "bloki", { missing_close_brace, extra_close_brace, expected_body, unmatched_brace, nesting_too_deep } },
        { "zmienne", { undeclared, expected_declared_name, name_exists, too_many_ints, too_many_floats, too_many_bools,
                       expected_declaration_continuation, expected_int_literal, expected_float_literal,
                       expected_bool_literal, expected_declaration_end } },
        { "przypisanie", { expected_assignment_operator, expected_value_of_type, type_mismatch, expected_chain_operator } },
        { "if", { expected_open_paren, expected_value, expected_close_paren, expected_condition_operator,
                  undeclared_or_mismatch, expected_condition_continuation } },
        { "for", { expected_loop_variable, loop_variable_exists, expected_loop_assignment, expected_start_value,
                   expected_int_start_value, expected_float_start_value, expected_loop_semicolon, expected_comparison,
                   expected_bound, expected_update_value, expected_loop_close, not_a_number } },
        { "cin", { expected_variable, expected_input_operator, input_not_a_number, input_ended } },
        { "cout", { expected_output_operator, expected_output_item, unclosed_string, expected_output_continuation } },
        { "liczby", { int_out_of_range } },
        { "wykonanie", { runtime_error, run_stopped, division_by_zero } },
    };
    // One flag per message value, set as the table is walked, finds both repeats and omissions.
    std::vector<bool> listed(message_count, false);
    for (const auto& [section, messages] : sections)
        for (const Message message : messages) {
            EXPECT_EQ(explanation_of(message).section, section) << message_template(message);
            // A flag already set means that the table names the message twice.
            EXPECT_FALSE(listed[static_cast<std::size_t>(message)]) << message_template(message);
            listed[static_cast<std::size_t>(message)] = true;
        }
    for (int k = 0; k < message_count; ++k)
        EXPECT_TRUE(listed[static_cast<std::size_t>(k)]) << "no section listed for: " << message_template(static_cast<Message>(k));
}

// One faulty program and what its explanation must say. The source is checked as it stands, so
// line and column refer to the whole text, including the "main ( ) {" line that in_main adds.
struct ExplainCase {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores and
    // must be unique within its table.
    const char* name;
    std::string source;
    // What the check reports; the mistake below is the finer cause recognised behind it. One
    // message can have many causes: undeclared stands for else, while, endl and a misspelt name
    // alike.
    Message message;
    Mistake mistake;
    // Counted from 1, and the place the explanation points at, which can differ from the place
    // where the check stopped.
    std::int64_t line;
    // Counted from 1 in characters, not bytes, so a Polish letter earlier in the line counts once.
    std::int64_t column;
    std::vector<std::string> words; // the hint names these
    // The decimal separator handed to the check; cases that leave it out use the dot.
    char separator { '.' };
};

// GoogleTest finds this overload through the namespace and shows the case's name in place of a
// dump of the whole struct.
void PrintTo(const ExplainCase& c, std::ostream* out) { *out << c.name; }

// Both TEST_P bodies below run for each case of each table instantiated on this fixture, so a new
// row is tested twice.
class ExplainTable : public testing::TestWithParam<ExplainCase> { };

// The character at a 1-based character column, or "" past the end.
std::string character_at(std::string_view text, std::int64_t column)
{
    // Offsets count characters from 0, so column - 1 is where the character begins and column is
    // where it ends. In "żab" column 2 runs from byte 2 to byte 3 and gives "a".
    const std::size_t begin = byte_offset_of_character(text, column - 1);
    return std::string(text.substr(begin, byte_offset_of_character(text, column) - begin));
}

std::string in_main(const std::string& body) { return "main ( ) {\n" + body + "}\n"; }

// The source with a statement that uses an undeclared name before its last
// line: another error after the one explained.
std::string with_later_error(const std::string& source)
{
    // Starting at size - 2 skips the final newline, so the search finds the one before the last
    // line. For a source built by in_main the statement lands just before the closing "}". If
    // there is no earlier newline, npos + 1 wraps to 0 and the statement goes first.
    const std::size_t last = source.rfind('\n', source.size() - 2);
    return source.substr(0, last + 1) + " nieznana = 1 ;\n" + source.substr(last + 1);
}

// The learner's example stays when the program holds another error later:
// it fixes the one the explanation names.
TEST_P(ExplainTable, ALaterErrorLeavesTheExampleOfTheLearnersLine)
{
    const ExplainCase& c = GetParam();
    // The explanation of the unchanged source is the reference for the comparison below.
    const std::optional<Explanation> alone = explain_check(c.source, check_source(c.source, c.separator));
    const std::string source = with_later_error(c.source);
    const std::optional<Explanation> e = explain_check(source, check_source(source, c.separator));
    ASSERT_TRUE(alone && e);
    // The two are comparable only while the explanation still concerns the same line and message.
    if (e->line != alone->line || e->message != alone->message)
        return; // the added line comes before the error, or changes it
    SCOPED_TRACE(format_explanation(*e));
    // front() on an empty vector is undefined, so the test has to stop here.
    ASSERT_FALSE(e->example.lines.empty());
    // For a line of nothing but spaces find_first_not_of gives npos, which substr would reject
    // with an exception; the min turns that into the line's size and the result into "".
    const auto unindented = [](const std::string& line) { return line.substr(std::min(line.find_first_not_of(' '), line.size())); };
    EXPECT_EQ(unindented(e->example.lines.front()), unindented(alone->example.lines.front()));
    // An equal first_line shows that the example still replaces the same line and has not fallen
    // back to the general one, whose first_line is 0.
    EXPECT_EQ(e->example.first_line, alone->example.first_line);
}

TEST_P(ExplainTable, NamesThePlaceTheMistakeAndAnExampleThatPasses)
{
    const ExplainCase& c = GetParam();
    // The report is kept in a variable because both its last line and the explanation made from it
    // are examined.
    const CheckReport report = check_source(c.source, c.separator, Recording::report_only);
    ASSERT_FALSE(report.passed);
    // The error is the last line of the report of a failed check.
    EXPECT_EQ(report.lines.back().message, c.message) << report.lines.back().text;
    const std::optional<Explanation> e = explain_check(c.source, report);
    ASSERT_TRUE(e.has_value());
    SCOPED_TRACE(format_explanation(*e));
    EXPECT_EQ(e->message, c.message);
    EXPECT_EQ(e->mistake, c.mistake);
    EXPECT_EQ(e->line, c.line);
    EXPECT_EQ(e->column, c.column);
    // The lines are joined with newlines, so an expected phrase has to lie within one line of the
    // text to be found.
    const std::string text = joined(e->text);
    for (const std::string& word : c.words)
        EXPECT_NE(text.find(word), std::string::npos) << "missing: " << word;
    EXPECT_TRUE(is_section_of_the_page(e->section)) << e->section;
    // The quote shows the place's character under the caret; a control
    // character as "?".
    const std::string_view line = SourceText(c.source).line(static_cast<int>(e->line - 1));
    // The place may be just past the end of the line, as after a missing semicolon: " int a = 5"
    // has 10 characters and the place is column 11. Both sides are then "" and must agree on that.
    const std::string character = character_at(line, e->column);
    EXPECT_EQ(character_at(e->quote, e->quote_column),
              character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x20 ? "?" : character);
    ASSERT_FALSE(e->example.lines.empty());
    // Keeps the example short enough to show beside the text.
    EXPECT_LE(e->example.lines.size(), 2u);
    // The strongest check of the hint: following it must give a program that passes, not merely
    // one with a different error.
    const CheckReport corrected = check_of_example(c.source, e->example, c.separator);
    EXPECT_TRUE(corrected.passed) << corrected.lines.back().text;
}


std::string many_ints(int count)
{
    std::string lines;
    for (int k = 0; k < count; ++k)
        lines += " int v" + std::to_string(k) + " ;\n";
    return lines;
}

const ExplainCase frame_cases[] = {
    { "int_main", "int main ( ) {\n}\n", Message::expected_main, Mistake::int_main, 1, 1, { "main ( ) {", "'int'" } },
    { "int_main_packed", "int main() {\n int a = 1 ;\n}\n", Message::expected_main, Mistake::int_main, 1, 1, { "'int'" } },
    { "include", "#include <iostream>\nmain ( ) {\n}\n", Message::illegal_character, Mistake::include, 1, 1,
      { "#include", "Usuń" } },
    { "include_using_and_int_main", "#include <iostream>\nusing namespace std;\nint main() {\n cout << \"a\" ;\n}\n",
      Message::illegal_character, Mistake::include, 1, 1, { "#include" } },
    { "using_before_main", "using namespace std ;\nmain ( ) {\n}\n", Message::expected_main, Mistake::using_namespace, 1,
      1, { "using namespace std", "Usuń" } },
    { "using_in_main", in_main(" using namespace std ;\n int a ;\n"), Message::undeclared, Mistake::using_namespace, 2, 2,
      { "using namespace std" } },
    { "std_prefix", in_main(" int a = 1 ;\n std::cout << a ;\n"), Message::illegal_character, Mistake::std_prefix, 3, 2,
      { "std::" } },
    { "return", in_main(" int a = 1 ;\n return 0 ;\n"), Message::undeclared, Mistake::return_statement, 3, 2,
      { "return", "Usuń" } },
    { "text_after_main", "main ( ) {\n}\n;\n", Message::expected_final_brace, Mistake::text_after_main, 3, 1,
      { "wierszu 2" } },
};
// The generator takes the test's suffix from the case, so a failure reads Frame/ExplainTable, the
// test and int_main, not a bare index.
INSTANTIATE_TEST_SUITE_P(Frame, ExplainTable, testing::ValuesIn(frame_cases), [](const auto& info) { return info.param.name; });

// C++ features that the language lacks, each with its replacement. For else the hint negates the
// condition: "a > 0" becomes "a <= 0", "a == 1" becomes "a != 1", and a bare bool t becomes "t ==
// false". For % it builds the remainder from division: with a = 7, 7 / 2 is 3 in integers, so a -
// a / 2 * 2 is 1. The place is the start of the construct, not the character that stopped the
// check: in the comment "// policz sumę" it is column 2, not column 15 with the "ę".
const ExplainCase lacking_cases[] = {
    { "else_after_block", in_main(" int a = 1 ;\n if ( a > 0 ) {\n a = 2 ;\n } else {\n a = 3 ;\n }\n"),
      Message::undeclared, Mistake::else_branch, 5, 4, { "else", "if ( a <= 0 )" } },
    { "else_after_assignment", in_main(" int a = 1 ;\n if ( a == 1 ) a = 2 ; else a = 3 ;\n"), Message::undeclared,
      Mistake::else_branch, 3, 24, { "if ( a != 1 )" } },
    { "else_after_bool", in_main(" bool t = true ;\n int a ;\n if ( t ) a = 1 ;\n else a = 2 ;\n"), Message::undeclared,
      Mistake::else_branch, 5, 2, { "if ( t == false )" } },
    { "else_if", in_main(" int a = 1 ;\n if ( a > 0 ) {\n a = 2 ;\n } else if ( a < 0 ) {\n a = 3 ;\n }\n"),
      Message::undeclared, Mistake::else_branch, 5, 4, { "else" } },
    { "while", in_main(" int a = 1 ;\n while ( a < 5 ) {\n a ++ ;\n }\n"), Message::undeclared, Mistake::while_loop, 3, 2,
      { "while", "for ( int i = 0" } },
    { "do_while", in_main(" int a = 1 ;\n do {\n a ++ ;\n } while ( a < 5 ) ;\n"), Message::undeclared,
      Mistake::while_loop, 3, 2, { "while" } },
    { "endl", in_main(" int a = 1 ;\n cout << a << endl ;\n"), Message::undeclared, Mistake::endl, 3, 15,
      { "endl", "każde cout wypisuje swój własny wiersz" } },
    { "endl_alone", in_main(" cout << endl ;\n"), Message::undeclared, Mistake::endl, 2, 10, { "endl" } },
    { "newline_character", in_main(" int a = 1 ;\n cout << a << '\\n' ;\n"), Message::illegal_character,
      Mistake::newline_character, 3, 15, { "'\\n'", "każde cout" } },
    { "newline_character_alone", in_main(" cout << '\\n' ;\n"), Message::illegal_character, Mistake::newline_character,
      2, 10, { "'\\n'" } },
    { "comment_after_a_statement", in_main(" int a = 1 ; // suma\n"), Message::undeclared, Mistake::comment, 2, 14,
      { "komentarzy", "//" } },
    { "comment_line_with_polish_letters", in_main(" // policz sumę\n int a = 1 ;\n"), Message::illegal_character,
      Mistake::comment, 2, 2, { "komentarzy" } },
    { "comment_inside_a_statement", in_main(" int a = 1 // liczba\n ;\n"), Message::expected_declaration_end,
      Mistake::comment, 2, 12, { "komentarzy" } },
    { "block_comment", in_main(" /* suma */\n int a ;\n"), Message::undeclared, Mistake::comment, 2, 2, { "/*" } },
    { "modulo", in_main(" int a = 7 , b ;\n b = a % 2 ;\n"), Message::illegal_character, Mistake::modulo, 3, 8,
      { "%", "a - a / 2 * 2" } },
    { "modulo_in_a_condition", in_main(" int a = 7 , b ;\n if ( a % 2 == 0 ) b = 1 ;\n"), Message::illegal_character,
      Mistake::modulo, 3, 9, { "a - a / 2 * 2" } },
    { "modulo_without_operands", in_main(" int a ;\n a = % ;\n"), Message::illegal_character, Mistake::modulo, 3, 6,
      { "a - a / b * b" } },
    { "and", in_main(" int a = 1 ;\n if ( a > 0 && a < 5 ) a = 2 ;\n"), Message::illegal_character,
      Mistake::logical_operator, 3, 13, { "&&", "if w if" } },
    { "or", in_main(" int a = 1 ;\n if ( a < 0 || a > 5 ) a = 2 ;\n"), Message::illegal_character,
      Mistake::logical_operator, 3, 13, { "||" } },
    { "parentheses", in_main(" int a = 1 ;\n a = ( a + 1 ) * 2 ;\n"), Message::expected_value_of_type,
      Mistake::parentheses, 3, 6, { "nawiasów ( )" } },
    { "double", in_main(" double x = 2.5 ;\n"), Message::undeclared, Mistake::other_cpp_word, 2, 2, { "'float'" } },
    { "printf", in_main(" printf ( \"a\" ) ;\n"), Message::undeclared, Mistake::other_cpp_word, 2, 2, { "'cout'" } },
    { "assignment_in_condition", in_main(" int a = 1 ;\n if ( a = 1 ) a = 2 ;\n"), Message::expected_condition_operator,
      Mistake::assignment_in_condition, 3, 9, { "==" } },
};
INSTANTIATE_TEST_SUITE_P(Lacking, ExplainTable, testing::ValuesIn(lacking_cases), [](const auto& info) { return info.param.name; });

// Characters that the language does not accept. The first one on the line sets the place, while
// the hint corrects the whole word: "Żółw" is marked at "Ż" and becomes "Zolw". Two rows expect
// Mistake::none and a hint that just names the character. One of them is "1e5": parse_float
// accepts an exponent in text, but in a program the "e" after a digit is an illegal character.
const ExplainCase character_cases[] = {
    { "polish_letter_in_a_string", in_main(" cout << \"Podaj liczbę: \" ;\n"), Message::illegal_character,
      Mistake::polish_letter, 2, 22, { "„ę”", "„liczbę” → „liczbe”" } },
    { "polish_letters_in_a_string_and_more", in_main("  cout << \"Żółw: ł!\" ;\n"), Message::illegal_character,
      Mistake::polish_letter, 2, 12, { "„Ż”", "„Żółw” → „Zolw”" } },
    { "polish_letter_in_a_name", in_main(" int wartość = 1 ;\n"), Message::illegal_character, Mistake::polish_letter, 2, 11,
      { "„ś”", "„wartosc”" } },
    { "tab", in_main("\tint a = 1 ;\n"), Message::illegal_character, Mistake::tab, 2, 1, { "tabulacji", "spacjami" } },
    { "single_quotes", in_main(" cout << 'a' ;\n"), Message::illegal_character, Mistake::single_quotes, 2, 10,
      { "cudzysłów" } },
    { "typographic_quotes", in_main(" cout << “Witaj” ;\n"), Message::illegal_character, Mistake::typographic_quotes, 2,
      10, { "drukarski" } },
    { "exclamation_in_a_string", in_main(" cout << \"Witaj!\" ;\n"), Message::illegal_character,
      Mistake::illegal_in_string, 2, 16, { "„!”" } },
    { "letter_after_a_number", in_main(" float x = 1e5 ;\n"), Message::illegal_character, Mistake::none, 2, 13,
      { "„e”" } },
    { "no_break_space", in_main(" int a\xC2\xA0= 1 ;\n"), Message::illegal_character, Mistake::none, 2, 7,
      { "twarda spacja" } },
};
INSTANTIATE_TEST_SUITE_P(Characters, ExplainTable, testing::ValuesIn(character_cases), [](const auto& info) { return info.param.name; });

// When an unknown name counts as a misspelling. Two differing letters are accepted in a name of
// five, "wymok" for "wynik", but not in one of four, "sxmy" for "suma". "lizcbaa" is two steps
// from "liczba" if a swap of neighbours counts as one step: "cz" swapped and an "a" added.
// Keywords are candidates too, so "Cout" leads to "cout". A name declared further down is not a
// misspelling; its hint gives the line of the declaration.
const ExplainCase name_cases[] = {
    { "one_letter_away", in_main(" int suma = 0 ;\n sums = 1 ;\n"), Message::undeclared, Mistake::misspelt_name, 3, 2,
      { "Czy chodziło o 'suma'?" } },
    { "two_letters_away", in_main(" int liczba = 0 ;\n cin >> lizcbaa ;\n"), Message::undeclared, Mistake::misspelt_name,
      3, 9, { "Czy chodziło o 'liczba'?" } },
    { "five_letters_two_away", in_main(" int wynik = 0 ;\n wymok = 1 ;\n"), Message::undeclared, Mistake::misspelt_name,
      3, 2, { "Czy chodziło o 'wynik'?" } },
    { "four_letters_two_away_are_no_typo", in_main(" int suma = 0 ;\n sxmy = 1 ;\n"), Message::undeclared, Mistake::none,
      3, 2, { "'sxmy'", "int sxmy ;" } },
    { "case_differs", in_main(" int suma = 0 ;\n Suma = 1 ;\n"), Message::undeclared, Mistake::misspelt_name, 3, 2,
      { "'suma'", "Wielkość liter" } },
    { "misspelt_keyword", in_main(" int a = 1 ;\n Cout << a ;\n"), Message::undeclared, Mistake::misspelt_name, 3, 2,
      { "'cout'" } },
    { "misspelt_in_a_condition", in_main(" int wynik = 1 ;\n if ( wynik > wynk ) wynik = 0 ;\n"),
      Message::undeclared_or_mismatch, Mistake::misspelt_name, 3, 15, { "'wynik'" } },
    { "misspelt_body", in_main(" int suma = 0 ;\n for ( int i = 0 ; i < 3 ; i ++ ) sum += i ;\n"),
      Message::expected_body, Mistake::misspelt_name, 3, 35, { "'suma'" } },
    { "declared_later", in_main(" x = 1 ;\n int x ;\n"), Message::undeclared, Mistake::declared_later, 2, 2,
      { "wierszu 3" } },
    { "undeclared_far_from_any_name", in_main(" int a ;\n wynik = 1 ;\n"), Message::undeclared, Mistake::none, 3, 2,
      { "'wynik'", "int wynik ;" } },
    { "loop_variable_again", in_main(" for ( int i = 0 ; i < 3 ; i ++ ) i += 0 ;\n for ( int i = 0 ; i < 3 ; i ++ ) i += 0 ;\n"),
      Message::loop_variable_exists, Mistake::loop_variable_redeclared, 3, 12, { "for ( i = 0" } },
    { "variable_101_of_int", in_main(many_ints(101)), Message::too_many_ints, Mistake::too_many_variables, 102, 6,
      { "101", "100", "'v100'" } },
};
INSTANTIATE_TEST_SUITE_P(Names, ExplainTable, testing::ValuesIn(name_cases), [](const auto& info) { return info.param.name; });

// Mistakes within a statement. A missing semicolon is noticed at the next token but marked right
// after the last thing written: in "{ a = 1 }" that is column 22, just behind the 1, and at a
// line's end it is one past the last character. Rows ending in ',' run under a comma separator,
// yet their hints still write numbers with a dot, since a program's text uses the dot whatever the
// separator. For chained input the hint splits the statement into one cin for each variable.
const ExplainCase statement_cases[] = {
    { "missing_semicolon_after_a_declaration", in_main(" int a = 5\n a = a + 1 ;\n"), Message::expected_declaration_end,
      Mistake::missing_semicolon, 2, 11, { "średnik", "wiersza 2" } },
    { "missing_semicolon_after_an_assignment", in_main(" int a = 5 , b ;\n b = a + 1\n cout << b ;\n"),
      Message::expected_chain_operator, Mistake::missing_semicolon, 3, 11, { "średnik" } },
    { "missing_semicolon_after_cout", "main ( ) {\n int a = 5 ;\n cout << a\n}\n", Message::expected_output_continuation,
      Mistake::missing_semicolon, 3, 11, { "średnik" } },
    { "missing_semicolon_before_a_brace", in_main(" int a = 5 ;\n if ( a > 0 ) { a = 1 }\n"),
      Message::expected_chain_operator, Mistake::missing_semicolon, 3, 22, { "średnik", "}" } },
    { "cout_bool", in_main(" bool t = true ;\n cout << \"t = \" << t ;\n"), Message::undeclared, Mistake::cout_bool, 3,
      20, { "'t'", "bool", "if ( t )" } },
    { "cin_bool", in_main(" bool t ;\n cin >> t ;\n"), Message::undeclared, Mistake::cin_bool, 3, 9, { "bool" } },
    { "bool_in_a_sum", in_main(" bool t ; int a ;\n a = t + 1 ;\n"), Message::undeclared, Mistake::bool_as_number, 3, 6,
      { "bool" } },
    { "true_in_a_sum", in_main(" int a ;\n a = true ;\n"), Message::undeclared, Mistake::bool_as_number, 3, 6,
      { "'true'" } },
    { "cout_number", in_main(" cout << 5 ;\n"), Message::expected_output_item, Mistake::cout_literal, 2, 10,
      { "cout << \"5\" ;" } },
    { "cout_real_number_under_a_comma", in_main(" cout << 2.5 ;\n"), Message::expected_output_item, Mistake::cout_literal,
      2, 10, { "\"2.5\"" }, ',' },
    { "cout_truth", in_main(" cout << true ;\n"), Message::undeclared, Mistake::cout_literal, 2, 10,
      { "\"true\"" } },
    { "cout_body_of_if", in_main(" int a = 1 ;\n if ( a > 0 ) cout << a ;\n"), Message::expected_body,
      Mistake::unbraced_body, 3, 15, { "{ }" } },
    { "cin_body_of_for_on_the_next_line", in_main(" int a ;\n for ( int i = 0 ; i < 3 ; i ++ )\n  cin >> a ;\n"),
      Message::expected_body, Mistake::unbraced_body, 4, 3, { "{ }", "cin" } },
    { "decimal_comma_under_a_polish_locale", in_main(" float x = 2,5 ;\n"), Message::expected_declared_name,
      Mistake::decimal_comma, 2, 13, { "2.5", "polskie ustawienia" }, ',' },
    { "decimal_comma_in_an_assignment", in_main(" float x ;\n x = 2,5 ;\n"), Message::expected_chain_operator,
      Mistake::decimal_comma, 3, 7, { "kropką" } },
    { "two_variables_in_one_cin", in_main(" int a , b ;\n cin >> a >> b ;\n"), Message::expected_semicolon,
      Mistake::chained_input, 3, 11, { "cin >> a ; cin >> b ;" } },
    { "variables_after_a_comma_in_cin", in_main(" int a , b ;\n cin >> a , b ;\n"), Message::expected_semicolon,
      Mistake::chained_input, 3, 11, { "cin >> a ; cin >> b ;" } },
    { "computation_in_cout", in_main(" int a = 1 ;\n cout << \"Wynik: \" << a * 2 ;\n"),
      Message::expected_output_continuation, Mistake::computation_in_output, 3, 25, { "działanie" } },
    { "three_variables_in_one_cin", in_main(" int a , b , c ;\n cin >> a >> b >> c ;\n"), Message::expected_semicolon,
      Mistake::chained_input, 3, 11, { "cin >> a ; cin >> b ; cin >> c ;" } },
};
INSTANTIATE_TEST_SUITE_P(Statements, ExplainTable, testing::ValuesIn(statement_cases), [](const auto& info) { return info.param.name; });

const ExplainCase brace_cases[] = {
    { "unclosed_block_by_its_indentation",
      "main ( ) {\n  int a = 1 ;\n  if ( a > 0 ) {\n    a = 2 ;\n  a = 3 ;\n}\n", Message::missing_close_brace,
      Mistake::unclosed_brace, 3, 16, { "wierszu 3" } },
    { "unclosed_block_without_indentation", "main ( ) {\nint a = 1 ;\nif ( a > 0 ) {\na = 2 ;\n}\n",
      Message::missing_close_brace, Mistake::unclosed_brace, 1, 10, { "wierszu 1" } },
    { "unclosed_main", "main ( ) {\n int a = 1 ;\n", Message::expected_final_brace, Mistake::unclosed_brace, 1, 10,
      { "wierszu 1" } },
    { "extra_brace", in_main(" int a = 1 ;\n}\n"), Message::extra_close_brace, Mistake::extra_brace, 4, 1,
      { "wierszu 3" } },
};
INSTANTIATE_TEST_SUITE_P(Braces, ExplainTable, testing::ValuesIn(brace_cases), [](const auto& info) { return info.param.name; });

TEST(Explanation, MessagesWithoutAMistakeKeepTheirOwnWords)
{
    // Two values in a row fit none of the recognised mistakes, so both the text and the example
    // come from the message itself.
    const std::string source = in_main(" int a = 1 ;\n a = a b ;\n");
    const std::optional<Explanation> e = explain_check(source, check_source(source, '.'));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->mistake, Mistake::none);
    EXPECT_EQ(e->text, split_lines(explanation_of(Message::expected_chain_operator).text));
    EXPECT_EQ(e->example.lines, split_lines(explanation_of(Message::expected_chain_operator).example));
    // Zero, because the general example replaces none of the learner's lines.
    EXPECT_EQ(e->example.first_line, 0);
}

TEST(Explanation, AnExampleThatWouldNotPassGivesWayToTheGeneralOne)
{
    // "} if ( a <= 0 ) if ( a < 0 ) {" would not pass: an if is no body.
    const std::string source = in_main(" int a = 1 ;\n if ( a > 0 ) {\n a = 2 ;\n } else if ( a < 0 ) {\n a = 3 ;\n }\n");
    const std::optional<Explanation> e = explain_check(source, check_source(source, '.'));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->example.first_line, 0);
    // The first line of the general example for an undeclared name; a change to that example has
    // to be made here too.
    EXPECT_EQ(e->example.lines.front(), "int a = 5 , b ;");
}

// Another error on the corrected line itself, before or after the place
// (the lexer looks at the whole text first), leaves the learner's line with
// the one fix the explanation names.
TEST(Explanation, AnotherErrorOnTheSameLineLeavesTheFixOfTheLearnersLine)
{
    const struct {
        std::string body;
        Mistake mistake;
        // The learner's line after the fix, without its indentation. It is compared as text and
        // not checked again, because the other error is still in it: "b" stays undeclared in the
        // first case.
        std::vector<std::string> example;
    } cases[] = {
        { " int a = 0 ;\n if ( a = 1 ) b = 2 ;\n", Mistake::assignment_in_condition, { "if ( a == 1 ) b = 2 ;" } },
        { " int a = 0 ;\n if ( a = 1 ) { cout << \"ą\" ; }\n", Mistake::polish_letter,
          { "if ( a = 1 ) { cout << \"a\" ; }" } },
        { " cout << \"zażółć\" << x ;\n", Mistake::polish_letter, { "cout << \"zazolc\" << x ;" } },
        { " cout << \"zażółć\" ; int a = 5\n", Mistake::polish_letter, { "cout << \"zazolc\" ; int a = 5" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string source = in_main(c.body);
        const std::optional<Explanation> e = explain_check(source, check_source(source, '.'));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->mistake, c.mistake);
        EXPECT_EQ(e->example.lines, c.example);
        // Shows that the example is the learner's own line and not the general one.
        EXPECT_GT(e->example.first_line, 0);
    }
}

// The window and the page mark the place the explanation names; the report's
// line, when it is another one, gets a lighter mark.
TEST(Explanation, MarksThePlaceTheExplanationNames)
{
    const struct {
        std::string source;
        std::int64_t line, column, report_line;
    } cases[] = {
        { in_main(" int a = 1\n a = 2 ;\n"), 1, 11, 2 },  // the end of the line before the report's
        { in_main(" int a ;\n a = b ;\n"), 2, 6, -1 },    // the report's own token
        { in_main(" int x$ ;\n"), 1, 7, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const CheckReport report = check_source(c.source, '.');
        const std::optional<ErrorMarks> marks = error_marks(report, explain_check(c.source, report));
        ASSERT_TRUE(marks.has_value());
        EXPECT_EQ(marks->place.line, c.line);
        EXPECT_EQ(marks->place.column, c.column);
        EXPECT_EQ(marks->report_line, c.report_line);
    }
    const CheckReport passed = check_source(in_main(""), '.');
    // A passed check has neither an explanation nor a place, so no marks come back.
    EXPECT_FALSE(error_marks(passed, std::nullopt).has_value());
}

TEST(Explanation, NothingForACheckThatPassed)
{
    const std::string source = in_main(" int a = 1 ;\n");
    EXPECT_FALSE(explain_check(source, check_source(source, '.')).has_value());
}

TEST(Explanation, FormatsTheBlockTheCommandLinePrints)
{
    const std::string source = "main ( ) {\nint a , b ;\na = 1 ;\nb = a + c ;\n}\n";
    const std::optional<Explanation> e = explain_check(source, check_source(source, '.'));
    ASSERT_TRUE(e.has_value());
    // Compared as one exact text. The quoted line is indented by four spaces and so is the caret
    // line: column 9 puts the caret behind 4 + 8 = 12 spaces, right under the "c".
    EXPECT_EQ(format_explanation(*e),
              "Wiersz 4, kolumna 9:\n"
              "    b = a + c ;\n"
              "            ^\n"
              "Tarvik nie zna nazwy 'c': nie jest to zmienna zadeklarowana wcześniej ani słowo języka.\n"
              "Zmienną trzeba zadeklarować, zanim się jej użyje, np. int c ;\n"
              "Przykład:\n"
              "    int c ;\n"
              "    b = a + c ;\n");
}

TEST(Explanation, ATextOtherThanTheOneCheckedIsNotQuoted)
{
    const std::string source = in_main(" x = 1 ;\n");
    const CheckReport report = check_source(source, '.');
    // The text passed here is not the one the report was made from, as can happen when it is
    // edited after the check.
    const std::optional<Explanation> e = explain_check("something else", report);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->line, 2);
    // The quote comes from the checked program, which the report must therefore be able to supply
    // by itself.
    EXPECT_EQ(e->quote, " x = 1 ;");
}

// Bad input: huge tokens and long lines are quoted in part, so that no line
// of the block grows with them.
std::optional<Explanation> explained(const std::string& source, char separator = '.')
{
    return explain_check(source, check_source(source, separator, Recording::report_only));
}

void expect_short_block(const Explanation& e)
{
    // The limit counts characters, so multi-byte Polish letters do not use it up faster. A failure
    // prints just the first 300 bytes of the line, which keeps the test log readable.
    for (const std::string& line : split_lines(format_explanation(e)))
        EXPECT_LE(character_count(line), 250) << line.substr(0, 300);
}

std::string repeated(std::string_view text, int count)
{
    std::string result;
    for (int k = 0; k < count; ++k)
        result += text;
    return result;
}

TEST(ExplanationOfBadInput, AHugeNameIsQuotedInPart)
{
    // One token of 100,000 characters, undeclared, so the hint has to name it.
    const std::string name(100'000, 'x');
    const std::optional<Explanation> e = explained(in_main(" " + name + " = 1 ;\n"));
    ASSERT_TRUE(e.has_value());
    const std::string text = joined(e->text);
    // The name is cut after 60 characters and the cut is shown by an ellipsis inside the quotes;
    // the next check makes sure that not even a 61st gets through.
    EXPECT_NE(text.find("'" + std::string(60, 'x') + "…'"), std::string::npos);
    EXPECT_EQ(text.find(std::string(61, 'x')), std::string::npos);
    EXPECT_EQ(e->example.first_line, 0); // its own line corrected would be too long to show
    expect_short_block(*e);
}

TEST(ExplanationOfBadInput, ALongLineIsQuotedAroundThePlace)
{
    // Polish letters after the place count as one character each.
    const std::string line = " int a ;" + repeated(" a = 1 ;", 600) + " $" + repeated(" a = 1 ;", 20) + " // żółć" + repeated("ż", 600);
    const std::optional<Explanation> e = explained(in_main(line + "\n"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->line, 2);
    // " int a ;" has 8 characters, each of the 600 repeats of " a = 1 ;" has 8, and " $" adds 2,
    // so the "$" is at column 4810.
    EXPECT_EQ(e->column, 8 + 8 * 600 + 2);
    // quote_column is the position within the shortened quote, while column keeps the position in
    // the full line; the caret depends on the former.
    EXPECT_EQ(character_at(e->quote, e->quote_column), "$");
    // The line is cut on both sides of the place, so the quote starts and ends with an ellipsis.
    EXPECT_EQ(e->quote.rfind("…", 0), 0u);
    EXPECT_EQ(e->quote.substr(e->quote.size() - std::string_view("…").size()), "…");
    // The ellipses count towards the limit.
    EXPECT_LE(character_count(e->quote), max_quoted_line);
    expect_short_block(*e);
}

TEST(ExplanationOfBadInput, ALineJustLongEnoughIsQuotedWhole)
{
    // " int a ; $" has 10 characters, so the padding brings the line to exactly max_quoted_line,
    // the longest that is still quoted whole.
    const std::string line = " int a ; $" + repeated(" ", static_cast<int>(max_quoted_line) - 10);
    const std::optional<Explanation> e = explained(in_main(line + "\n"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->quote, line);
    // With nothing cut from the front, the two columns are the same.
    EXPECT_EQ(e->quote_column, e->column);
}

TEST(ExplanationOfBadInput, ControlCharactersAndBytesThatAreNoCharacterAreNamedAndQuotedAsQuestionMarks)
{
    // The length is given because a plain C string would end at the zero byte. The 22 bytes are 11
    // for the first line with its newline, 8 for " int a ;", the two control characters and a
    // newline.
    const std::optional<Explanation> nul = explained(std::string("main ( ) {\n int a ;\0\x01\n}\n", 22));
    ASSERT_TRUE(nul.has_value());
    EXPECT_NE(joined(nul->text).find("niewidoczny znak o kodzie 0"), std::string::npos);
    // One question mark for each control character, so the caret still lines up with the place.
    EXPECT_EQ(nul->quote, " int a ;??");
    // The bytes FF and FE cannot occur in UTF-8, so each is treated as a unit of its own; the text
    // names the first by its decimal value, 255.
    const std::optional<Explanation> byte = explained(in_main(" int a ; \xFF\xFE\n"));
    ASSERT_TRUE(byte.has_value());
    EXPECT_NE(joined(byte->text).find("bajt o kodzie 255"), std::string::npos);
    EXPECT_EQ(byte->quote, " int a ; ??");
}

TEST(ExplanationOfBadInput, AMissingSemicolonAfterALongLineIsFoundWithoutQuotingTheLine)
{
    const std::string source = in_main(" int a ;\n a = 0" + repeated(" + 1", 100) + "\n cout << a ;\n");
    const std::optional<Explanation> e = explained(source);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->mistake, Mistake::missing_semicolon);
    // " a = 0" has 6 characters and each " + 1" has 4, so the line ends at 406 and the place is
    // the column after it, 407.
    EXPECT_EQ(e->column, 6 + 4 * 100 + 1);
    // The line with its semicolon added would be too long to show, so the general example is used
    // although the mistake was recognised.
    EXPECT_EQ(e->example.first_line, 0);
    expect_short_block(*e);
}

TEST(HugeInput, ExplainsAMissingSemicolonAfterATenMegabyteLine)
{
    // 2,500,000 repeats of 4 characters make one statement of about ten megabytes, followed by a
    // line that reveals the missing semicolon.
    const std::string source = "main ( ) {\nint a ;\na = 0" + repeated(" + 1", 2'500'000) + "\ncout << a ;\n}\n";
    const std::optional<Explanation> e = explained(source);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->mistake, Mistake::missing_semicolon);
    EXPECT_EQ(e->line, 3);
    // The block stays within the same limits as for ordinary input, so the size of the line must
    // not reach the output.
    expect_short_block(*e);
}

TEST(HugeInput, ExplainsAHundredThousandBracesNeverClosed)
{
    const std::string source = "main ( ) {\n" + repeated("{\n", 100'000) + repeated("}\n", 99'999) + "\n";
    const std::optional<Explanation> e = explained(source);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->mistake, Mistake::unclosed_brace);
    EXPECT_EQ(e->line, 2); // the innermost still open
}

} // namespace
} // namespace tarvik
