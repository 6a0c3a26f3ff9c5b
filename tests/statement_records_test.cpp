/*
 * Tests the statement records that a source check leaves in its report. Small bodies are wrapped
 * in main and checked, their records are printed as rows of text, and the rows are compared with
 * ones written by hand, so a wrong operator, type, span or nesting shows up as a differing row.
 * The last two tests read the report directly: one for a body whose brace is never closed, one for
 * a check told to keep no records.
 */
#include "analysis/check_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// The records of a passed check, written out one statement a row, a body's
// statements indented under their owner. Literals show their type: 3 (int),
// 2.5f (float), true (bool); a term after the first shows its sign.
class RecordText {
public:
    // Keeps references to the report and to the statements inside it, so the report must outlive
    // this object.
    explicit RecordText(const CheckReport& report) : report_(report), records_(report.statements) { }

    // Starts from the top-level statements only; row reaches the nested ones itself, so none is
    // written twice. The rows gather in a member that is not cleared, so one object serves one
    // call.
    std::vector<std::string> rows()
    {
        records_.each_top_level([&](const Statement& s) { row(s, ""); });
        return rows_;
    }

private:
    // A negative index means there is no token, as at the end of a body whose brace has no
    // partner, and is written as a dash.
    std::string token(int k) const { return k < 0 ? "-" : std::string(report_.tokens.text(k)); }
    std::string span(TokenSpan s) const { return token(s.first) + "~" + token(s.last); }

    std::string operand(const record::Operand& o) const
    {
        if (o.kind == record::Operand::variable)
            return report_.symbols.name(o.var);
        switch (o.value.type) {
        case type_int: return std::to_string(o.value.int_value);
        // Written with a point whatever separator the check was given: the case checked with ','
        // still expects 2.5f.
        case type_float: return format_float(o.value.number, '.') + "f";
        case type_bool: return o.value.truth ? "true" : "false";
        // An unexpected type becomes a visible mark in the row, so the comparison fails there.
        default: return "?";
        }
    }

    // The sign of a term is written as an operator, while the sign of a literal stays with its
    // number. In "a / 4 -5" the -5 is one literal in an added term, so the row ends in "a / 4 +
    // -5".
    std::string chain(record::Chain c) const
    {
        std::string text;
        for (const record::Term& term : records_.terms_of(c)) {
            if (!text.empty())
                text += term.negative ? " - " : " + ";
            bool first = true;
            for (const record::Factor& factor : records_.factors_of(term)) {
                if (!first)
                    text += factor.divides ? " / " : " * ";
                text += operand(factor.operand);
                first = false;
            }
        }
        return text;
    }

    std::string assignment(const record::Assignment& a) const
    {
        // Indexed by the numeric value of the operator, so the order here must follow the
        // enumeration.
        static constexpr const char* operators[] { "=", "++", "--", "+=", "-=", "*=", "/=" };
        std::string text = report_.symbols.name(a.target) + " " + operators[static_cast<int>(a.op)];
        // The steps ++ and -- carry no value, so their rows end at the operator: "set a ++".
        if (a.value.count > 0)
            text += " " + chain(a.value);
        return text;
    }

    // A bare condition such as "if ( t )" has Comparison::other and only a left side. It is tested
    // before the table is indexed, because the table has entries for the six real comparisons only
    // and must keep their order.
    std::string condition(const record::Condition& c) const
    {
        static constexpr const char* comparisons[] { "==", "!=", "<", ">", "<=", ">=" };
        std::string text = chain(c.left);
        if (c.comparison != Comparison::other)
            text += std::string(" ") + comparisons[static_cast<int>(c.comparison)] + " " + chain(c.right);
        return text;
    }

    // Tells a braced body from a single statement, as in "body {~}" and "line a~;".
    std::string body(const record::Body& b) const { return (b.braced ? " body " : " line ") + span(b.span); }

    void row(const Statement& s, const std::string& indent)
    {
        // Indexed by the numeric value of the type; the blanks at both ends keep int, float and
        // bool at positions 1 to 3.
        static constexpr const char* types[] { "", "int", "float", "bool", "" };
        std::string text = indent + span(s.span) + ": ";
        switch (s.kind) {
        case StatementKind::declaration: {
            const record::Declaration& d = records_.declaration(s);
            text += std::string("declare ") + types[d.type];
            for (const record::DeclaredName& name : records_.names_of(d)) {
                text += " " + report_.symbols.name(name.var);
                // The value is wrapped as a literal operand to be written like any other. It keeps
                // the type of the literal, not of the variable: "float x = 2" gives x=2, without
                // the f.
                if (name.has_value)
                    text += "=" + operand({ record::Operand::literal, -1, {}, name.value });
            }
            break;
        }
        case StatementKind::assignment: text += "set " + assignment(records_.assignment(s)); break;
        case StatementKind::if_statement: {
            const record::IfStatement& i = records_.if_statement(s);
            text += "if [" + condition(i.condition) + " | " + span(i.condition.span) + "]" + body(i.body);
            break;
        }
        case StatementKind::for_statement: {
            const record::ForStatement& f = records_.for_statement(s);
            // Each header part is followed by its own span. A declaring header begins its first
            // span at the type, so "int i = 0" gives int~0, while "i = 1" gives i~1.
            text += std::string("for ") + (f.declares == type_none ? "" : types[f.declares] + std::string(" ")) + "["
                + assignment(f.init) + " | " + span(f.init.span) + "] [" + condition(f.test) + " | " + span(f.test.span)
                + "] [" + assignment(f.update) + " | " + span(f.update.span) + "]" + body(f.body);
            break;
        }
        case StatementKind::input: text += "read " + report_.symbols.name(records_.input(s).target); break;
        case StatementKind::output:
            text += "write";
            // Texts are quoted so that the text "x" and a variable called x give different rows.
            for (const record::OutputItem& item : records_.items_of(records_.output(s)))
                text += " " + (item.is_text ? "\"" + item.text + "\"" : report_.symbols.name(item.var));
            break;
        }
        // The owner's row goes in before its children are visited, which keeps the rows in source
        // order; each level of nesting adds two spaces.
        rows_.push_back(text);
        records_.each_child(s, [&](const Statement& child) { row(child, indent + "  "); });
    }

    const CheckReport& report_;
    const Statements& records_;
    std::vector<std::string> rows_;
};

// The report is a named local because the printer refers to it until the rows have been returned
// by value.
std::vector<std::string> records_of(const std::string& body, char separator = '.')
{
    const CheckReport report = check_source("main ( ) { " + body + " }", separator);
    EXPECT_TRUE(report.passed) << report.lines.back().text;
    return RecordText(report).rows();
}

// Whole lists of rows are compared, so an extra or a missing record fails too. The number
// 3000000000 is beyond the int range and is expected as a float, 3000000000f.
TEST(StatementRecords, EveryKindWithItsTypedParts)
{
    const struct {
        const char* body;
        std::vector<std::string> records;
        // Passed to the check only: the source text keeps its decimal point even in the case that
        // uses ','.
        char separator { '.' };
    } cases[] = {
        { "int a = 1 , b ; float x = 2 , y = 0.5 ; bool t = true ;",
          { "int~;: declare int a=1 b", "float~;: declare float x=2 y=0.5f", "bool~;: declare bool t=true" } },
        { "float x = 2.5 ;", { "float~;: declare float x=2.5f" }, ',' },
        { "int a ; a = a + 2 * -3 - a / 4 -5 ;",
          { "int~;: declare int a", "a~;: set a = a + 2 * -3 - a / 4 + -5" } },
        { "int a ; float x ; bool t ; a ++ ; x -- ; a += 4 ; x /= 0.5 ; t = false ; x = 3000000000 * a ;",
          { "int~;: declare int a", "float~;: declare float x", "bool~;: declare bool t", "a~;: set a ++",
            "x~;: set x --", "a~;: set a += 4", "x~;: set x /= 0.5f", "t~;: set t = false",
            "x~;: set x = 3000000000f * a" } },
        { "int a ; bool t ; if ( a < 2 - a ) a = 1 ; if ( t ) { } if ( true ) { } if ( t != false ) { } if ( 3 >= a * 2 -1 ) { }",
          { "int~;: declare int a", "bool~;: declare bool t", "if~): if [a < 2 - a | a~a] line a~;", "  a~;: set a = 1",
            "if~): if [t | t~t] body {~}", "if~): if [true | true~true] body {~}",
            "if~): if [t != false | t~false] body {~}", "if~): if [3 >= a * 2 + -1 | 3~-1] body {~}" } },
        { "for ( int i = 0 ; i < 3 ; i += 2 ) { cin >> i ; }",
          { "for~): for int [i = 0 | int~0] [i < 3 | i~3] [i += 2 | i~2] body {~}", "  cin~;: read i" } },
        { "int i ; float x ; for ( i = 1 ; i <= x ; i ++ ) x = x * 2 ;",
          { "int~;: declare int i", "float~;: declare float x", "for~): for [i = 1 | i~1] [i <= x | i~x] [i ++ | i~++] line x~;",
            "  x~;: set x = x * 2" } },
        // The keyword reads like the name of a number variable called cout.
        { "cout << \"a\" ; int cout ; cout << \"x\" << cout ;",
          { "cout~;: write cout \"a\"", "int~;: declare int cout", "cout~;: write cout \"x\" cout" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(records_of(c.body, c.separator), c.records);
    }
}

// The inner block around "a = 1" gets no row, and its statement stands at the depth of the if's
// other statements. The body of the for goes one level deeper, and the final cin is back at the
// top.
TEST(StatementRecords, BodiesHoldTheirStatementsAndFreeBlocksNone)
{
    EXPECT_EQ(records_of("int a ; if ( true ) { { a = 1 ; } for ( a = 0 ; a < 2 ; a ++ ) { cout << a ; } a ++ ; } cin >> a ;"),
              (std::vector<std::string> {
                  "int~;: declare int a",
                  "if~): if [true | true~true] body {~}",
                  "  a~;: set a = 1",
                  "  for~): for [a = 0 | a~0] [a < 2 | a~2] [a ++ | a~++] body {~}",
                  "    cout~;: write a",
                  "  a~;: set a ++",
                  "cin~;: read a",
              }));
}

// The text has three opening and three closing braces, yet the if's own brace has no partner,
// since the last pair closes on itself. The body then has no last token.
TEST(StatementRecords, AnUnmatchedBodyBraceHoldsAllThatFollows)
{
    const CheckReport report = check_source("main ( ) { } } if ( true ) { int a ; { }", '.');
    ASSERT_TRUE(report.passed);
    // An assertion, because the lines below index the list.
    ASSERT_EQ(report.statements.list.size(), 2u);
    EXPECT_EQ(report.statements.body(report.statements.list[0]).span.last, -1);
    // One past the last statement owned: the if is at index 0 and holds the declaration at index
    // 1.
    EXPECT_EQ(report.statements.list[0].end, 2u);
}

// The verdict and the symbol table are still complete enough to ask for the type of a; only the
// statement lists stay empty.
TEST(StatementRecords, AReportOnlyCheckKeepsNone)
{
    const CheckReport report = check_source("main ( ) { int a ; a = 1 ; if ( a < 2 ) { } }", '.', Recording::report_only);
    EXPECT_TRUE(report.passed);
    EXPECT_TRUE(report.statements.list.empty());
    EXPECT_TRUE(report.statements.terms.empty());
    EXPECT_EQ(report.symbols.type_of("a"), type_int);
}

} // namespace
} // namespace tarvik
