/*
 * Checks the styling of C++ source one line at a time by turning the styled runs into a string
 * with one letter per byte, which can be read against the line itself. The in_comment flag is the
 * state carried between lines: it goes in as the line starts and comes out as the line ends.
 */
#include "text/cpp_styles.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// One letter per byte: _ plain, c comment, p preprocessor, i identifier,
// k keyword, s symbol, n number, h hexadecimal number, q string,
// r character, x invalid.
std::string style_letters(std::string_view line, bool& in_comment)
{
    std::vector<StyledRun> runs;
    style_cpp_line(line, in_comment, runs);
    std::string letters;
    // The run's style value indexes the letter string, so the letters must stay in the order of
    // the style enum.
    for (const StyledRun& run : runs)
        letters.append(run.length, "_cpiksnhqrx"[static_cast<int>(run.style)]);
    return letters;
}

TEST(CppStyles, EachByteGetsItsStyle)
{
    // An unclosed string ends with its line, unlike a block comment, which sets the flag for the
    // next line. A "0x" without digits counts as a plain number.
    const struct {
        const char* line;
        bool in_comment_before;
        const char* letters;
        bool in_comment_after;
    } cases[] = {
        { "int a = 0x1F ;", false, "kkk_i_s_hhhh_s", false },
        { "x = 12 + 2.5e-3 + .5 ;", false, "i_s_nn_s_nnnnnn_s_nn_s", false },
        { "0x ; 0XaBu 019", false, "nn_s_hhhhh_nnn", false },
        { "cout << \"a\\\"b\" << 'c' ;\n", false, "iiii_ss_qqqqqq_ss_rrr_s_", false },
        { "cout << \"open", false, "iiii_ss_qqqqq", false },
        { "a ; // b \"c\"", false, "i_s_cccccccc", false },
        { "a /* b */ c /* d", false, "i_ccccccc_i_cccc", true },
        { "still */ for", true, "cccccccc_kkk", false },
        { "nothing closes", true, "cccccccccccccc", true },
        { "  # include <x>", false, "ppppppppppppppp", false },
        { "a # b", false, "i_s_i", false },
        { "a$ @ \xC4\x85", false, "ix_x_xx", false },
        { "if ( main_2 ) { }\r\n", false, "kk_s_iiiiii_s_s_s__", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        bool in_comment = c.in_comment_before;
        EXPECT_EQ(style_letters(c.line, in_comment), c.letters);
        EXPECT_EQ(in_comment, c.in_comment_after);
    }
}

} // namespace
} // namespace tarvik
