/*
 * Feeds one fixed task and one fixed set of results to the text, CSV and HTML report writers and
 * compares what they print. sample_task gives the case names and the secret texts of a hidden
 * case; sample_results gives five submissions, whose case results line up by index with the task's
 * cases. The text and CSV tests compare the whole output, while the HTML test looks for fragments.
 * Other tests check that control characters in names cannot forge report lines and that hidden
 * texts stay out of the reports.
 */
#include "grade/csv_report.h"
#include "grade/html_report.h"
#include "grade/text_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tarvik {
namespace {

// Two visible cases and a hidden one whose texts must never be shown.
Task sample_task()
{
    // The hidden texts share the marker TAJNE, which occurs nowhere else in the sample data, so
    // finding it in a report proves a leak.
    Task task;
    task.cases = {
        { "1", false, "3", "x\n" },
        { "2", false, {}, "y\n" },
        { "ukryte/3", true, "TAJNE-WEJSCIE", "TAJNE-WYJSCIE\n" },
    };
    return task;
}

std::vector<SubmissionResult> sample_results()
{
    std::vector<SubmissionResult> results(5);
    results[0].file = "dobry.cpp";
    // A default CaseResult counts as passed: the reports show this file as 3/3.
    results[0].cases.assign(3, CaseResult {});
    // The comma and the quotes make the CSV writer quote this field and the HTML writer escape it.
    results[1].file = "zly, \"nowy\".cpp";
    results[1].cases = { CaseResult { Verdict::wrong, Difference { 2, "a <b> & \"c\"", "a,b" } },
                         CaseResult { Verdict::time_limit, std::nullopt },
                         CaseResult { Verdict::wrong, std::nullopt } };
    // The check message is stored once per file, and the text and CSV reports repeat it for every
    // case.
    results[2].file = "skladnia.cpp";
    results[2].check_line = "Nie zadeklarowana zmienna : 'j' w linni : 6";
    results[2].cases.assign(3, CaseResult { Verdict::syntax_error, std::nullopt });
    results[3].file = "katalog";
    // There are no case results here, so the reports must take the total from the task: 0/3 in
    // text, and one cell spanning three columns in HTML.
    results[3].failure = "Nie można otworzyć pliku: to jest katalog";
    // A leading '=' would make a spreadsheet read the name as a formula. The printed text of the
    // first case below tests the same, and its expected "-5" shows that a plain negative number is
    // left alone.
    results[4].file = "=1+2.cpp";
    results[4].cases = { CaseResult { Verdict::wrong, Difference { 1, "-5", "=HYPERLINK(\"x\")" } },
                         CaseResult { Verdict::runtime_error, std::nullopt, true },
                         CaseResult { Verdict::ok, std::nullopt } };
    return results;
}

TEST(TextReport, ListsTheCasesThatDidNotPass)
{
    std::ostringstream out;
    write_text_report(out, sample_task(), sample_results());
    // A passed case gets no line of its own, so dobry.cpp has just its total. The wrong hidden
    // case shows its verdict without a difference.
    EXPECT_EQ(out.str(), "dobry.cpp: 3/3\n"
                         "zly, \"nowy\".cpp: 0/3\n"
                         "  1: ŹLE, wiersz 2: oczekiwano \"a <b> & \"c\"\", otrzymano \"a,b\"\n"
                         "  2: LIMIT CZASU\n"
                         "  ukryte/3: ŹLE\n"
                         "skladnia.cpp: 0/3\n"
                         "  1: BŁĄD SKŁADNI, Nie zadeklarowana zmienna : 'j' w linni : 6\n"
                         "  2: BŁĄD SKŁADNI, Nie zadeklarowana zmienna : 'j' w linni : 6\n"
                         "  ukryte/3: BŁĄD SKŁADNI, Nie zadeklarowana zmienna : 'j' w linni : 6\n"
                         "katalog: 0/3\n"
                         "  Nie można otworzyć pliku: to jest katalog\n"
                         "=1+2.cpp: 1/3\n"
                         "  1: ŹLE, wiersz 1: oczekiwano \"-5\", otrzymano \"=HYPERLINK(\"x\")\"\n"
                         "  2: BŁĄD WYKONANIA, za mało pamięci\n");
}

TEST(TextReport, EscapesControlCharactersInNames)
{
    // Line feed and tab get short escapes, other control bytes \x and two capital hex digits. A
    // backslash already in the name stays as it is, so the result is for reading and cannot be
    // turned back into the name. The literal before "b" is split because b would otherwise be read
    // as a hex digit.
    const std::pair<std::string, std::string> cases[] = {
        { "a.cpp", "a.cpp" },
        { "x.cpp\nok.cpp: 3/3", "x.cpp\\nok.cpp: 3/3" },
        { "a\tb", "a\\tb" },
        { "a\rb\x1b[2J\x7f", "a\\x0Db\\x1B[2J\\x7F" },
        { "a\xc2\x9b" "b", "a\\xC2\\x9Bb" }, // a C1 control
        { "zadanie ź\\n", "zadanie ź\\n" },
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(escaped_name(name), shown);
    }
    Task task = sample_task();
    // Both names try to start a new line that looks like a passing result. Once escaped, they stay
    // inside the lines they belong to.
    task.cases[0].name = "1\nukryte/3: OK";
    std::vector<SubmissionResult> results = sample_results();
    results[1].file = "zly.cpp\ndobry.cpp: 3/3";
    std::ostringstream out;
    write_text_report(out, task, results);
    EXPECT_NE(out.str().find("zly.cpp\\ndobry.cpp: 3/3: 0/3\n  1\\nukryte/3: OK: ŹLE,"), std::string::npos) << out.str();
}

TEST(CsvReport, WritesARowPerCaseOfEveryFile)
{
    std::ostringstream out;
    write_csv_report(out, sample_task(), sample_results());
    // Rows end in CRLF, and quotes inside a quoted field are doubled. A file that failed to open
    // gets a single row with the test and verdict empty and the reason in the last column. An
    // apostrophe goes before a leading '=', but not before -5.
    EXPECT_EQ(out.str(), "plik,test,wynik,wiersz,oczekiwano,otrzymano\r\n"
                         "dobry.cpp,1,OK,,,\r\n"
                         "dobry.cpp,2,OK,,,\r\n"
                         "dobry.cpp,ukryte/3,OK,,,\r\n"
                         "\"zly, \"\"nowy\"\".cpp\",1,ŹLE,2,\"a <b> & \"\"c\"\"\",\"a,b\"\r\n"
                         "\"zly, \"\"nowy\"\".cpp\",2,LIMIT CZASU,,,\r\n"
                         "\"zly, \"\"nowy\"\".cpp\",ukryte/3,ŹLE,,,\r\n"
                         "skladnia.cpp,1,BŁĄD SKŁADNI,,,Nie zadeklarowana zmienna : 'j' w linni : 6\r\n"
                         "skladnia.cpp,2,BŁĄD SKŁADNI,,,Nie zadeklarowana zmienna : 'j' w linni : 6\r\n"
                         "skladnia.cpp,ukryte/3,BŁĄD SKŁADNI,,,Nie zadeklarowana zmienna : 'j' w linni : 6\r\n"
                         "katalog,,,,,Nie można otworzyć pliku: to jest katalog\r\n"
                         "'=1+2.cpp,1,ŹLE,1,-5,\"'=HYPERLINK(\"\"x\"\")\"\r\n"
                         "'=1+2.cpp,2,BŁĄD WYKONANIA,,,za mało pamięci\r\n"
                         "'=1+2.cpp,ukryte/3,OK,,,\r\n");
}

TEST(HtmlReport, ShowsEveryResultAndEscapesTexts)
{
    std::ostringstream out;
    write_html_report(out, "zadanie <1>", sample_task(), sample_results());
    const std::string page = out.str();
    for (const char* part : {
             "<title>Wyniki testów: zadanie &lt;1&gt;</title>",
             "<th>Plik</th><th>Zaliczone</th><th>1</th><th>2</th><th>ukryte/3</th>",
             "<tr><th>dobry.cpp</th><td>3/3</td><td class=\"ok\">OK</td>",
             "<tr><th>zly, &quot;nowy&quot;.cpp</th><td>0/3</td><td class=\"wrong\">ŹLE<div class=\"difference\">wiersz 2"
             "<br>oczekiwano: <code>a &lt;b&gt; &amp; &quot;c&quot;</code><br>otrzymano: <code>a,b</code></div></td>"
             "<td class=\"limit\">LIMIT CZASU</td><td class=\"wrong\">ŹLE</td></tr>",
             "<td class=\"syntax\">BŁĄD SKŁADNI<div class=\"difference\"><code>Nie zadeklarowana zmienna : 'j' w linni : 6",
             "<td class=\"failure\" colspan=\"3\">Nie można otworzyć pliku: to jest katalog</td>",
             "</html>\n" }) {
        // Fragments are searched for separately, so their order and the markup between them are
        // not checked.
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
}

TEST(Reports, NeverShowTheTextsOfAHiddenCase)
{
    std::ostringstream text;
    std::ostringstream csv;
    std::ostringstream html;
    write_text_report(text, sample_task(), sample_results());
    write_csv_report(csv, sample_task(), sample_results());
    write_html_report(html, "zadanie", sample_task(), sample_results());
    for (const std::string& report : { text.str(), csv.str(), html.str() }) {
        EXPECT_EQ(report.find("TAJNE"), std::string::npos) << report;
        // The hidden case must still be listed; otherwise a report that dropped it would pass the
        // check above.
        EXPECT_NE(report.find("ukryte/3"), std::string::npos) << report;
    }
}

} // namespace
} // namespace tarvik
