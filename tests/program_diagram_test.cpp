// The flowchart and the pseudocode of whole programs: the examples and the
// test programs against their hand-written pseudocode, the geometry of their
// flowcharts and of generated ones, and the rules case by case.
#include "analysis/check_source.h"
#include "diagram/flowchart_layout.h"
#include "diagram/program_blocks.h"
#include "diagram/program_shape.h"
#include "diagram/pseudocode.h"
#include "help/language_page.h"
#include "flowchart_geometry.h"
#include "interp/code.h"
#include "interp/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace tarvik {
namespace {

// Binary mode keeps line ends as they are, so comparisons are byte for byte. A file that can't be
// opened reads as an empty string.
std::string read_file(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A failed check is recorded but doesn't stop the test, and the report is returned all the same.
// Callers that go on to draw must look at passed themselves if the program might fail.
CheckReport checked(const std::string& source)
{
    CheckReport report = check_source(source, '.');
    EXPECT_TRUE(report.passed) << source << '\n' << report.lines.back().text;
    return report;
}

CheckReport main_of(const std::string& statements) { return checked("main ( ) {\n" + statements + "\n}\n"); }

// The programs beside their expected pseudocode.
std::vector<std::filesystem::path> programs_with_pseudocode()
{
    std::vector<std::filesystem::path> programs;
    for (const char* folder : { TARVIK_EXAMPLES_DIR, TARVIK_PROGRAMS_DIR })
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".cpp")
                programs.push_back(entry.path());
    // Directory iteration has no set order; sorting keeps the order of the programs, and of any
    // failures, the same from run to run.
    std::sort(programs.begin(), programs.end());
    return programs;
}

// A .pseudocode file beside the program wins; otherwise the one of the same name in the example
// cases folder is meant. That second path isn't checked here, so the caller has to test that it
// exists.
std::filesystem::path expected_pseudocode(const std::filesystem::path& program)
{
    const std::filesystem::path beside = std::filesystem::path(program).replace_extension(".pseudocode");
    if (std::filesystem::exists(beside))
        return beside;
    return std::filesystem::path(TARVIK_EXAMPLE_CASES_DIR) / program.filename().replace_extension(".pseudocode");
}

// Whether the step at `token` is a declaration without values.
bool declares_without_values(const CheckReport& report, int token)
{
    const Statements& records = report.statements;
    for (const Statement& s : records.list)
        if (s.span.first == token && s.kind == StatementKind::declaration) {
            // A single value is enough to make the declaration a step that is drawn: "int a ;"
            // gives true, "int a , b = 5 ;" gives false. Steps that are no declaration fall
            // through to the false below.
            const auto names = records.names_of(records.declaration(s));
            return std::none_of(names.begin(), names.end(), [](const record::DeclaredName& n) { return n.has_value; });
        }
    return false;
}

// Every step a stepped run can take is drawn by a block and shown on a
// pseudocode line, except a declaration without values, which is neither.
void expect_steps_drawn(const CheckReport& report, const Flowchart& chart, const std::vector<PseudocodeLine>& lines)
{
    // Stepped mode is what supplies the sites, the places where a stepped run can pause. Blocks
    // and pseudocode lines are both matched to a site by the first token of its span.
    const Code code = lower(resolve(report), RunMode::stepped);
    for (const StepSite& site : code.sites) {
        const bool shown = std::any_of(lines.begin(), lines.end(), [&](const PseudocodeLine& line) {
            return std::find(line.step_tokens.begin(), line.step_tokens.end(), site.span.first) != line.step_tokens.end();
        });
        // A negative index means that no block draws the step.
        const bool drawn = block_of_step(chart, site.span.first) >= 0;
        // Both checks compare with this one value, so a valueless declaration that does get drawn
        // fails as surely as a step that is missing.
        const bool expected = !declares_without_values(report, site.span.first);
        EXPECT_EQ(drawn, expected) << "step at token " << site.span.first;
        EXPECT_EQ(shown, expected) << "step at token " << site.span.first;
    }
}

TEST(ProgramDiagram, ExamplesAndTestProgramsGiveTheirPseudocodeAndSoundFlowcharts)
{
    const std::vector<std::filesystem::path> programs = programs_with_pseudocode();
    // Guards against a wrong or nearly empty folder, with which the loop would pass without
    // testing much.
    ASSERT_GE(programs.size(), 20u);
    for (const std::filesystem::path& program : programs) {
        SCOPED_TRACE(program.string());
        const CheckReport report = checked(read_file(program));
        const std::vector<PseudocodeLine> lines = pseudocode(report);
        const std::string text = pseudocode_text(lines);
        const std::filesystem::path expected = expected_pseudocode(program);
        ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
        // The expected file is never overwritten. The actual text goes to, say,
        // primes.pseudocode.new, to be compared by hand and renamed if the change is wanted.
        if (text != read_file(expected))
            std::ofstream(expected.string() + ".new", std::ios::binary) << text;
        EXPECT_EQ(text, read_file(expected)) << "written beside it as .new";
        const Flowchart chart = lay_out(program_blocks(report));
        geometry::expect_sound(chart);
        // Uses the same report, chart and lines as the checks above, because steps are identified
        // by token positions within one report.
        expect_steps_drawn(report, chart, lines);
    }
}

// Random programs of the language: nested ifs and fors with every kind of statement.
class ProgramGenerator {
public:
    // The seed fixes the whole sequence of choices, so a failing seed can be run again.
    // Distributions may differ between standard libraries, so its program can differ there too.
    explicit ProgramGenerator(unsigned seed) : random_(seed) { }

    std::string program()
    {
        // Declares the variables that the fixed statements, conditions and loop headers below use.
        // A new snippet may use only these names, or "@" in a loop header.
        out_ = "main ( ) {\nint a , b = 2 , i , j , k ;\nfloat x = 0.5 , y ;\nbool t = true ;\n";
        for (int n = 0; n < 6; ++n)
            statement(0);
        return out_ + "}\n";
    }

private:
    // Gives 0 to count - 1; count must be at least 1, or the distribution's range is invalid.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // Appends one statement, calling itself through body() for the nested ones. Of the four kinds
    // two are simple statements, so about half come out simple, a quarter are ifs and a quarter
    // fors.
    void statement(int depth)
    {
        static const char* const simple[] {
            "a = b + 3 * a - b / 2 ;", "a ++ ;", "b -= a ;", "x = x / 2 + y * 3.25 ;", "y *= 2 ;", "cin >> a ;",
            "cout << \"a = \" << a << \" i x = \" << x ;", "t = false ;", "a = b -3 ;",
            "a = a + b + a + b + a + b + a + b + a + b + a + b + a + b + a + b ;",
            "cout << \"bardzo dlugi napis, ktory nie miesci sie w jednym wierszu bloku schematu\" ;",
        };
        // From depth 4 on only simple statements are made, which ends the recursion: blocks nest
        // at most four deep.
        const int kind = depth >= 4 ? 0 : pick(4);
        if (kind <= 1) {
            out_ += simple[pick(static_cast<int>(std::size(simple)))];
            out_ += '\n';
        } else if (kind == 2) {
            // The 6 in the pick below is the length of this list, written by hand, as is the 4 for
            // the loop headers. Both must change with their lists, while the simple statements
            // take theirs from std::size.
            static const char* const conditions[] { "a < b", "x >= y * 2", "t", "t == false", "a != b - 1", "true" };
            out_ += "if ( " + std::string(conditions[pick(6)]) + " ) {\n";
            body(depth);
        } else {
            // "@" stands for a fresh name.
            static const char* const headers[] { "int @ = 0 ; @ < 3 ; @ ++", "i = 10 ; i >= b ; i --", "j = 0 ; j < a ; j += 2",
                                                 "float @ = 0.5 ; @ <= 2 ; @ ++" };
            std::string header = headers[pick(4)];
            // The counter goes up before the body is generated, so a loop nested in this one gets
            // another name: q1 outside, q2 inside.
            const std::string name = "q" + std::to_string(++loops_);
            // Replaces each "@", so "int @ = 0 ; @ < 3 ; @ ++" becomes "int q1 = 0 ; q1 < 3 ; q1
            // ++". Searching from the start again still ends, because the name holds no "@".
            for (std::size_t at = header.find('@'); at != std::string::npos; at = header.find('@'))
                header.replace(at, 1, name);
            out_ += "for ( " + header + " ) {\n";
            body(depth);
        }
    }

    void body(int depth)
    {
        // From 0 to 3 statements, so empty bodies are drawn as well.
        const int count = pick(4);
        for (int n = 0; n < count; ++n)
            statement(depth + 1);
        out_ += "}\n";
    }

    std::mt19937 random_;
    std::string out_;
    int loops_ { 0 };
};

TEST(ProgramDiagram, GeneratedProgramsGiveSoundFlowcharts)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const std::string source = ProgramGenerator(seed).program();
        // The source itself is the trace, so a failure prints the program that caused it.
        SCOPED_TRACE(source);
        const CheckReport report = checked(source);
        if (!report.passed)
            continue;
        const Flowchart chart = lay_out(program_blocks(report));
        geometry::expect_sound(chart);
        expect_steps_drawn(report, chart, pseudocode(report));
        // Stops after the first bad chart rather than repeating one fault over many seeds.
        // HasFailure covers the whole test, so a program that failed its check also ends the loop,
        // at the next seed that passes.
        if (HasFailure())
            return;
    }
}

TEST(ProgramDiagram, PseudocodeRules)
{
    struct Case {
        const char* statements;
        const char* pseudocode;
    };
    // A for becomes "dla" when its int variable goes up or down by one towards the limit and the
    // body doesn't change it. A strict limit is moved by one, so i < 10 ends at 9 and i > n at n +
    // 1. A step of 2, a float variable, a condition on another variable or in the wrong direction,
    // or a body that writes the variable gives "dopóki", with the step as its last line. A
    // division of two ints is written "div".
    const Case cases[] {
        { "int a , b = 5 , c = 1 ;", "b ← 5\nc ← 1\n" },
        { "int a ;", "" },
        { "int a , b ; a = b / 2 * 3 - b ;", "a ← b div 2 * 3 - b\n" },
        { "float x , y ; x = y / 2 ;", "x ← y / 2\n" },
        { "int a , b ; a /= b ; a *= 3 ; a -= b ; a += -3 ; a ++ ; a -- ;",
          "a ← a div b\na ← a * 3\na ← a - b\na ← a + -3\na ← a + 1\na ← a - 1\n" },
        { "int a , b ; a = b -3 ; a = -3 - b ;", "a ← b - 3\na ← -3 - b\n" },
        { "float x = 2.50 ; bool t = true , f = false ; t = false ;", "x ← 2.50\nt ← prawda\nf ← fałsz\nt ← fałsz\n" },
        { "bool t ; if ( t ) t = false ; if ( t == true ) { } if ( false ) { }",
          "jeżeli t, to\n    t ← fałsz\njeżeli t = prawda, to\njeżeli fałsz, to\n" },
        { "int a ; float x ; if ( a >= x / 2 ) { } if ( a <= 1 ) { } if ( a == 1 ) { } if ( a > 1 ) { }",
          "jeżeli a ≥ x / 2, to\njeżeli a ≤ 1, to\njeżeli a = 1, to\njeżeli a > 1, to\n" },
        { "cout << \"Suma = \" << \"\" ; int s ; cout << s << \"?\" ;", "wypisz \"Suma = \", \"\"\nwypisz s, \"?\"\n" },
        { "for ( int i = 10 ; i >= 1 ; i -- ) { }", "dla i = 10, 9, …, 1 wykonuj\n" },
        { "for ( int i = 0 ; i < 10 ; i ++ ) { }", "dla i = 0, 1, …, 9 wykonuj\n" },
        { "int n ; for ( int i = 5 ; i > n ; i -- ) { }", "dla i = 5, 4, …, n + 1 wykonuj\n" },
        { "int i ; for ( i = 0 ; i < 10 ; i += 2 ) { cout << i ; }", "i ← 0\ndopóki i < 10 wykonuj\n    wypisz i\n    i ← i + 2\n" },
        { "for ( int i = 0 ; i > 10 ; i ++ ) { }", "i ← 0\ndopóki i > 10 wykonuj\n    i ← i + 1\n" },
        { "for ( float x = 0.5 ; x <= 2 ; x ++ ) { }", "x ← 0.5\ndopóki x ≤ 2 wykonuj\n    x ← x + 1\n" },
        { "int j ; for ( int i = 0 ; j < 3 ; i ++ ) { }", "i ← 0\ndopóki j < 3 wykonuj\n    i ← i + 1\n" },
        { "for ( int i = 0 ; i < 3 ; i ++ ) { cin >> i ; }", "i ← 0\ndopóki i < 3 wykonuj\n    wczytaj i\n    i ← i + 1\n" },
        { "for ( int i = 0 ; i < 3 ; i ++ ) { { i = 1 ; } }", "i ← 0\ndopóki i < 3 wykonuj\n    i ← 1\n    i ← i + 1\n" },
        { "for ( int i = 0 ; i < 3 ; i ++ ) { for ( int j = 0 ; j < 3 ; j ++ ) { } }",
          "dla i = 0, 1, …, 2 wykonuj\n    dla j = 0, 1, …, 2 wykonuj\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statements);
        EXPECT_EQ(pseudocode_text(pseudocode(main_of(c.statements))), c.pseudocode);
    }
}

// The blocks of each statement, START and STOP aside, as "kind: text".
std::vector<std::string> drawn(const CheckReport& report)
{
    const Flowchart chart = lay_out(program_blocks(report));
    std::vector<std::string> blocks;
    // Written as k + 1 < size because size - 1 would wrap round to a huge number for an empty
    // chart.
    for (std::size_t k = 1; k + 1 < chart.blocks.size(); ++k)
        blocks.push_back(std::string(block_kind_name(chart.blocks[k].block.kind)) + ": " + chart.blocks[k].block.text);
    return blocks;
}

TEST(ProgramDiagram, FlowchartBlocks)
{
    using Blocks = std::vector<std::string>;
    // The values of one declaration share a block, while the pseudocode gives each its own line.
    // The valueless a and d leave no trace.
    EXPECT_EQ(drawn(main_of("int a , b = 5 , c = 1 ; int d ;")), Blocks { "instrukcja: b ← 5, c ← 1" });
    // The extra parentheses keep the preprocessor from taking the comma between the list's items
    // as one between macro arguments.
    EXPECT_EQ(drawn(main_of("int a ; cin >> a ; cout << \"a = \" << a ;")), (Blocks { "wczytaj: Wczytaj a", "wypisz: Wypisz \"a = \", a" }));
    // A for is drawn as its init, condition, body and step, even where the pseudocode would write
    // "dla i = 1, 2, …, 3".
    EXPECT_EQ(drawn(main_of("int s ; for ( int i = 1 ; i <= 3 ; i ++ ) s = s + i / 2 ;")),
              (Blocks { "instrukcja: i ← 1", "warunek: i ≤ 3", "instrukcja: s ← s + i div 2", "instrukcja: i ← i + 1" }));
    EXPECT_EQ(drawn(main_of("int a ; if ( a != 0 ) { a = 0 ; }")), (Blocks { "warunek: a ≠ 0", "instrukcja: a ← 0" }));
}

TEST(ProgramDiagram, DeepOrHugeProgramsAreRefusedWithAReason)
{
    // Opens depth ifs and closes them with as many braces, so depth is exactly the nesting within
    // main.
    const auto nested = [](int depth) {
        std::string text;
        for (int k = 0; k < depth; ++k)
            text += "if ( true ) {\n";
        return text + std::string(static_cast<std::size_t>(depth), '}');
    };
    // One level over the limit is refused with a reason for each drawing; the program exactly at
    // the limit, below, must be accepted.
    const CheckReport too_deep = main_of(nested(max_drawn_depth + 1));
    EXPECT_EQ(drawing_refusal(too_deep, Drawing::flowchart),
              "Program jest zbyt głęboko zagnieżdżony, by narysować jego schemat (najwyżej 50 poziomów).");
    EXPECT_EQ(drawing_refusal(too_deep, Drawing::pseudocode),
              "Program jest zbyt głęboko zagnieżdżony, by zapisać go w pseudokodzie (najwyżej 50 poziomów).");
    const CheckReport deepest = main_of(nested(max_drawn_depth));
    EXPECT_FALSE(drawing_refusal(deepest, Drawing::flowchart));
    // The variable a isn't declared, so the check fails, and the refusal names that instead of a
    // limit.
    EXPECT_EQ(drawing_refusal(check_source("main ( ) { a = 1 ; }", '.'), Drawing::pseudocode),
              "Pseudokod pojawi się, gdy program przejdzie sprawdzenie.");
    // A depth that is accepted must also lay out soundly, not merely escape refusal.
    geometry::expect_sound(lay_out(program_blocks(deepest)));

    std::string many = "int a ;\n";
    // The declaration counts as a statement too, so this makes 2000 + 1, one over the flowchart's
    // limit but well within the pseudocode's 20000.
    for (std::size_t k = 0; k < max_flowchart_statements; ++k)
        many += "a ++ ;\n";
    const CheckReport huge = main_of(many);
    EXPECT_EQ(drawing_refusal(huge, Drawing::flowchart),
              "Program ma zbyt wiele instrukcji, by narysować jego schemat (najwyżej 2000).");
    EXPECT_FALSE(drawing_refusal(huge, Drawing::pseudocode));
    std::string more = "int a ;\n";
    // With <= there is one increment more than the limit, so the program is over it even without
    // the declaration.
    for (std::size_t k = 0; k <= max_pseudocode_statements; ++k)
        more += "a ++ ;\n";
    EXPECT_EQ(drawing_refusal(main_of(more), Drawing::pseudocode),
              "Program ma zbyt wiele instrukcji, by zapisać go w pseudokodzie (najwyżej 20000).");

    // A chain of 20,000 terms, and a cout of 400 items, are cut after 1000 bytes.
    std::string chain = "int a ;\na = a";
    std::string items = "cout << a";
    for (int k = 0; k < 20000; ++k)
        chain += " + a";
    // With the first item that makes 401, at three bytes for each ", a": about 1200 bytes, enough
    // to pass the cut.
    for (int k = 0; k < 400; ++k)
        items += " << a";
    const std::vector<PseudocodeLine> lines = pseudocode(main_of(chain + " ;\n" + items + " ;"));
    // The declaration has no value and so no line, which leaves the assignment and the cout.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GT(lines[0].text.size(), max_drawn_text);
    // The text may pass the limit by the term that crosses it and the ellipsis, which alone takes
    // three bytes in UTF-8; 20 bytes leave room for both. The endings checked here show that the
    // cut falls between terms, not inside one.
    EXPECT_LT(lines[0].text.size(), max_drawn_text + 20);
    EXPECT_TRUE(lines[0].text.ends_with(" + a + a …")) << lines[0].text;
    EXPECT_LT(lines[1].text.size(), max_drawn_text + 20);
    EXPECT_TRUE(lines[1].text.ends_with(", a, a, …")) << lines[1].text;
    // The last 7 bytes are one "a ++ ;" with its newline, so this leaves exactly as many
    // statements as the limit allows.
    EXPECT_FALSE(drawing_refusal(main_of(many.substr(0, many.size() - 7)), Drawing::flowchart));
}

// The help's section on the notation shows its example's pseudocode as the tool writes it.
TEST(ProgramDiagram, TheHelpShowsItsExamplesPseudocode)
{
    const std::string_view page = language_page();
    const std::size_t section = page.find("<h2 id=\"schemat\">");
    ASSERT_NE(section, std::string_view::npos);
    // Searches from the section's heading, so the first example after it is taken; 5 is the length
    // of the opening tag.
    const std::size_t pre = page.find("<pre>", section) + 5;
    std::string program(page.substr(pre, page.find("</pre>", pre) - pre));
    // The page holds the program as HTML, so its comparison signs must be decoded before the
    // program can be checked. Each inner loop ends because the replacement doesn't contain the
    // entity.
    for (const auto& [entity, character] : { std::pair { "&lt;", "<" }, { "&gt;", ">" } })
        for (std::size_t at = program.find(entity); at != std::string::npos; at = program.find(entity))
            program.replace(at, std::string_view(entity).size(), character);
    std::string shown;
    for (const PseudocodeLine& line : pseudocode(checked(program))) {
        std::string text = line.text;
        // The leading blanks become as many non-breaking spaces, since HTML would collapse them;
        // four blanks of indent give four entities. The rest of the line goes in unchanged.
        std::size_t blanks = text.find_first_not_of(' ');
        std::string indent;
        for (std::size_t k = 0; k < blanks; ++k)
            indent += "&nbsp;";
        shown += "<code>" + indent + text.substr(blanks) + "</code>";
    }
    // The introducing sentence is kept as the start of the compared text. If it is no longer on
    // the page, substr throws and the test fails.
    std::string help(page.substr(page.find("w pseudokodzie wygląda tak:", section)));
    help = help.substr(0, help.find("</p>"));
    // Line breaks only separate the lines on the page and have no counterpart in the text built
    // above; each is 5 characters with its newline.
    for (std::size_t at = help.find("<br>\n"); at != std::string::npos; at = help.find("<br>\n"))
        help.erase(at, 5);
    EXPECT_EQ(help, "w pseudokodzie wygląda tak:" + shown);
}

} // namespace
} // namespace tarvik
