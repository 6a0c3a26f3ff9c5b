/*
 * Checks the counting of characters in UTF-8 text and the console selection that relies on places
 * given as line and character. A selection is started at one place and extended to another, and
 * its text is then read out of the lines passed in. Line numbers keep counting when old lines are
 * dropped, which keeps a selection on its text.
 */
#include "console/console_limits.h"
#include "console/console_selection.h"
#include "console/utf8_columns.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(Utf8Columns, CountAndSkipByCharacters)
{
    // Three letters are written as bytes, so the test also covers text not spelled out in the
    // source. The space after \x87 ends that escape.
    const std::string_view text = "zaż\xC3\xB3\xC5\x82\xC4\x87 gęślą"; // "zażółć gęślą"
    EXPECT_EQ(count_characters(text), 12u);
    EXPECT_EQ(count_characters(text, 3), 4u); // stops once past the limit
    EXPECT_EQ(count_characters(""), 0u);
    EXPECT_EQ(skip_characters(text, 0, 0), 0u);
    EXPECT_EQ(skip_characters(text, 0, 3), 4u); // "zaż" is four bytes
    // The first seven characters are "zażółć" and the space, eleven bytes in all.
    EXPECT_EQ(text.substr(skip_characters(text, 0, 7)), "gęślą");
    // The start is a byte offset and the result counts from the beginning of the text: two
    // characters on from byte 4, and five from byte 0, both end at byte 8.
    EXPECT_EQ(skip_characters(text, 4, 2), skip_characters(text, 0, 5));
    EXPECT_EQ(skip_characters(text, 0, 50), text.size());
}

// Keeps the text and the selection side by side; the selection is given the text with each call
// that needs it.
struct Console {
    BoundedLines text { window_console_limits };
    ConsoleSelection selection;

    explicit Console(std::initializer_list<std::string_view> lines)
    {
        for (const std::string_view line : lines)
            text.append(line);
    }
};

TEST(ConsoleSelection, TextBetweenTwoPlacesInEitherDirection)
{
    Console c { "Podaj a: 12", "zażółć", "", "koniec" };
    const struct {
        ConsolePlace from, to;
        std::string text;
    } cases[] = {
        { { 0, 6 }, { 0, 11 }, "a: 12" },
        { { 0, 11 }, { 0, 6 }, "a: 12" },                          // dragged backwards
        { { 1, 2 }, { 3, 3 }, "żółć\n\nkon" },                       // across lines, by characters
        { { 0, 8 }, { 1, 0 }, " 12\n" },                             // up to the next line's start
        { { 3, 2 }, { 3, 2 }, "" },                                  // a click selects nothing
        { { 2, 0 }, { 9, 0 }, "\nkoniec" },                          // past the last line
        { { 3, 4 }, { 3, 99 }, "ec" },                              // past the line's end
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        c.selection.start(k.from);
        c.selection.extend(k.to);
        EXPECT_EQ(c.selection.text(c.text), k.text);
        // Only the click, whose two places are equal, counts as an empty selection.
        EXPECT_EQ(c.selection.empty(), k.text.empty() && k.from == k.to);
    }
    c.selection.select_all(c.text);
    EXPECT_EQ(c.selection.text(c.text), "Podaj a: 12\nzażółć\n\nkoniec");
    EXPECT_TRUE(c.selection.contains({ 1, 5 }));
    // "koniec" has characters 0 to 5, so place 6 is already behind the last one.
    EXPECT_FALSE(c.selection.contains({ 3, 6 }));
}

TEST(ConsoleSelection, StaysOnItsTextWhileOldLinesAreDropped)
{
    Console c {};
    // Fills the console to its line limit, so that each later append pushes out one old line.
    for (std::size_t k = 0; k < window_console_limits.lines; ++k)
        c.text.append(std::to_string(k));
    c.selection.start({ 5, 0 });
    c.selection.extend({ 7, 1 });
    EXPECT_EQ(c.selection.text(c.text), "5\n6\n7");
    for (int k = 0; k < 6; ++k)
        c.text.append("new");
    EXPECT_EQ(c.selection.text(c.text), "6\n7"); // line 5 is gone
    c.selection.select_all(c.text);
    // The oldest line left still has number 6, not 0.
    EXPECT_EQ(c.selection.first(), (ConsolePlace { 6, 0 }));
    c.text.clear();
    EXPECT_EQ(c.selection.text(c.text), "");
    c.selection.select_all(c.text);
    EXPECT_TRUE(c.selection.empty());
}

} // namespace
} // namespace tarvik
