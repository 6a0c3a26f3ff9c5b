/*
 * Pins the conversions between text and values as tables of exact results: parse_int, parse_float
 * and parse_bool give nullopt for text they refuse, and format_float and format_int write the text
 * back. The decimal separator is an argument for floating point in both directions. Floating-point
 * results are compared for equality, without a tolerance, so a rounding change in the last bit
 * shows up as a failure.
 */
#include "analysis/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

TEST(Conversions, TextToInteger)
{
    // Spaces around the number are dropped, but a tab is refused. One sign is allowed, leading
    // zeros stay decimal ("007" is 7), and a value one past either end of the 32-bit range gives
    // nullopt instead of wrapping.
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        { "0", 0 }, { "42", 42 }, { "-7", -7 }, { "+5", 5 }, { "  12  ", 12 }, { "007", 7 },
        { "2147483647", 2147483647 }, { "-2147483648", std::numeric_limits<std::int32_t>::min() },
        { "2147483648", std::nullopt }, { "-2147483649", std::nullopt }, { "99999999999999999999", std::nullopt },
        { "", std::nullopt }, { " ", std::nullopt }, { "-", std::nullopt }, { "+", std::nullopt },
        { "1.5", std::nullopt }, { "1,5", std::nullopt }, { "12a", std::nullopt }, { "1 2", std::nullopt },
        { "\t3", std::nullopt }, { "--1", std::nullopt }, { "0x10", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_int(c.text), c.value);
    }
}

TEST(Conversions, TextToFloatingPoint)
{
    // Digits may be missing on one side of the separator but not on both: ",5" is 0.5 while "," is
    // refused. An exponent mark needs digits after it. Too small a value becomes 0, whereas too
    // large a one is refused, so "1e-400" converts and "1e400" does not.
    const struct {
        const char* text;
        char separator;
        std::optional<double> value;
    } cases[] = {
        { "7", ',', 7.0 }, { "7,", ',', 7.0 }, { ",5", ',', 0.5 }, { "7,5", ',', 7.5 }, { "-2,25", ',', -2.25 },
        { "+1", '.', 1.0 }, { " 1.5 ", '.', 1.5 }, { "1e3", '.', 1000.0 }, { "2.5E-1", '.', 0.25 },
        { "1e+2", '.', 100.0 }, { "1e-400", '.', 0.0 }, { "0.1", '.', 0.1 },
        { "7.5", ',', std::nullopt }, { "7,5", '.', std::nullopt }, { ",", ',', std::nullopt },
        { "", '.', std::nullopt }, { "1e", '.', std::nullopt }, { "1e+", '.', std::nullopt },
        { "1.2.3", '.', std::nullopt }, { "inf", '.', std::nullopt }, { "nan", '.', std::nullopt },
        { "1e400", '.', std::nullopt }, { "abc", '.', std::nullopt }, { "-", '.', std::nullopt },
        { "0x1p3", '.', std::nullopt },
        // The edges of the double range: subnormals keep their value, a text
        // that rounds past the largest double does not convert.
        { "1e-310", '.', 1e-310 }, { "4.9e-324", '.', 4.9406564584124654e-324 }, { "2e-324", '.', 0.0 },
        { "1.7976931348623158e308", '.', 1.7976931348623157e308 }, { "1.7976931348623159e308", '.', std::nullopt },
        { "0e99999", '.', 0.0 }, { "1e-99999999999999999999", '.', 0.0 }, { "1e99999999999999999999", '.', std::nullopt },
        // More digits than a double holds, rounded once from all of them.
        { "9007199254740993.000000000000000000000000001", '.', 9007199254740994.0 },
        { "9007199254740993", '.', 9007199254740992.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_float(c.text, c.separator), c.value);
    }
}

// Just the two lowercase words convert; another case or a digit gives nullopt, which differs from
// a converted false.
TEST(Conversions, TextToBoolean)
{
    EXPECT_EQ(parse_bool("true"), true);
    EXPECT_EQ(parse_bool("false"), false);
    EXPECT_EQ(parse_bool("True"), std::nullopt);
    EXPECT_EQ(parse_bool("1"), std::nullopt);
}

TEST(Conversions, FloatingPointToText)
{
    const double inf = std::numeric_limits<double>::infinity();
    // At most 15 significant digits are written, and trailing zeros are dropped. A float argument
    // is widened to double first, so 0.1f shows its stored value, 0,100000001490116. The exponent
    // form starts at 1E15 and below 0.00001, with no plus sign or padding. Rounding comes before
    // the choice of form: 9.999999999999999e14 rounds up to 1E15. Negative zero loses its sign.
    const struct {
        double value;
        char separator;
        const char* text;
    } cases[] = {
        { 0.1f, ',', "0,100000001490116" }, { 3.14f, ',', "3,14000010490417" }, { 1.0f / 3.0f, ',', "0,333333343267441" },
        { 100.0f, ',', "100" }, { 2.5f, ',', "2,5" }, { 1e20f, ',', "1,00000002004088E20" }, { 2.5, '.', "2.5" },
        { 0.0, '.', "0" }, { -0.0, '.', "0" }, { -5.0, '.', "-5" }, { 1.5e-6, ',', "1,5E-6" }, { 1e20, '.', "1E20" },
        { 1e-5, '.', "0.00001" }, { 1.25e-5, '.', "0.0000125" }, { 99999999999999.0, '.', "99999999999999" },
        { 1e15, '.', "1E15" }, { 123456789012345678.0, '.', "1.23456789012346E17" }, { 16777216.0f, '.', "16777216" },
        { 0.5, '.', "0.5" }, { -1e-7, '.', "-1E-7" }, { std::nan(""), '.', "nan" }, { inf, '.', "inf" },
        { -inf, '.', "-inf" }, { 9.999999999999999e14, '.', "1E15" },
        // A 16th digit of exactly 5 rounds to even; the largest and the smallest doubles.
        { 1000000000000005.0, '.', "1E15" }, { 1000000000000015.0, '.', "1.00000000000002E15" },
        { 1.7976931348623157e308, '.', "1.79769313486232E308" }, { 4.9406564584124654e-324, '.', "4.94065645841247E-324" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_float(c.value, c.separator), c.text);
    }
}

TEST(Conversions, IntegerToText)
{
    EXPECT_EQ(format_int(0), "0");
    EXPECT_EQ(format_int(-5), "-5");
    // The smallest 32-bit integer has no positive counterpart, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(format_int(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

// Looks at the first byte and accepts ASCII letters: an underscore, a digit, a quotation mark, the
// first byte of a UTF-8 letter and empty text all fail.
TEST(Conversions, LetterTest)
{
    EXPECT_TRUE(starts_with_letter("a1"));
    EXPECT_TRUE(starts_with_letter("Z"));
    EXPECT_FALSE(starts_with_letter("_a"));
    EXPECT_FALSE(starts_with_letter("1a"));
    EXPECT_FALSE(starts_with_letter("\"a\""));
    EXPECT_FALSE(starts_with_letter("\xC5\xBC"));
    EXPECT_FALSE(starts_with_letter(""));
}

} // namespace
} // namespace tarvik
