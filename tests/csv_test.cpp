#include "text/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

TEST(Csv, QuotesOnlyFieldsThatNeedIt)
{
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
    append_csv_record(out, std::vector<std::string> { "" }, CsvLineEnd::lf);
    EXPECT_EQ(out, "a,,\"b,c\",\na,,\"b,c\",\r\n\n");
}

} // namespace
} // namespace tarvik
