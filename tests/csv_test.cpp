/*
 * Checks how text becomes CSV: append_csv_field quotes a field where its content requires it,
 * append_csv_record joins fields and adds the chosen line end, and formula_safe prefixes text that
 * a spreadsheet would take for a formula.
 */
#include "text/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

TEST(Csv, QuotesOnlyFieldsThatNeedIt)
{
    // A comma, a quotation mark, a line feed or a carriage return forces quotes, and inner
    // quotation marks are doubled. Spaces, semicolons and apostrophes do not.
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },
        { "Suma 1..3 = 6", "Suma 1..3 = 6" },
        { "a,b", "\"a,b\"" },
        { "say \"hi\"", "\"say \"\"hi\"\"\"" },
        { "\"", "\"\"\"\"" },
        { "a\nb", "\"a\nb\"" },
        { "a\r", "\"a\r\"" },
        { "'ź' ;", "'ź' ;" },
    };
    for (const auto& [text, field] : cases) {
        SCOPED_TRACE(text);
        // The starting "x" shows that the field is appended and earlier content kept.
        std::string out = "x";
        append_csv_field(out, text);
        EXPECT_EQ(out, "x" + field);
    }
}

TEST(Csv, RecordsJoinFieldsByCommasAndEndAsAsked)
{
    const std::vector<std::string> fields { "a", "", "b,c", "" };
    std::string out;
    append_csv_record(out, fields, CsvLineEnd::lf);
    append_csv_record(out, fields, CsvLineEnd::cr_lf);
    // A record of one empty field is just its line end.
    append_csv_record(out, std::vector<std::string> { "" }, CsvLineEnd::lf);
    EXPECT_EQ(out, "a,,\"b,c\",\na,,\"b,c\",\r\n\n");
}

// What a program prints, or a file's name, never becomes a live formula.
TEST(Csv, FormulaSafeCellsStartWithAQuoteUnlessTheyAreNumbers)
{
    // A leading sign is left alone if the whole text is a number, with either decimal separator:
    // "+2,5" stays, "-5e" gets the prefix. CSV quoting is not done here.
    const std::pair<std::string, std::string> cases[] = {
        { "=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")" },
        { "=1+2.cpp", "'=1+2.cpp" },
        { "+cmd", "'+cmd" },
        { "-x", "'-x" },
        { "-", "'-" },
        { "@SUM(A1)", "'@SUM(A1)" },
        { "\tx", "'\tx" },
        { "\rx", "'\rx" },
        { "-5", "-5" },
        { "+2,5", "+2,5" },
        { "-1.5e-3", "-1.5e-3" },
        { "-.5", "-.5" },
        { "-5e", "'-5e" },
        { "-5-5", "'-5-5" },
        { "Suma = 6", "Suma = 6" },
        { "", "" },
    };
    for (const auto& [text, cell] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(formula_safe(text), cell);
    }
}

} // namespace
} // namespace tarvik
