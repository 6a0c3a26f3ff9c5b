/*
 * Builds small block trees by hand, lays them out and checks the resulting charts: their geometry,
 * the order and placing of blocks, the routes between them and the SVG written from them. The
 * helpers block, branch, loop and tree nest like the program they describe, and they draw step
 * tokens from one shared counter. Text wrapping is tested on its own, without a chart.
 */
#include "diagram/block_text.h"
#include "diagram/flowchart_layout.h"
#include "diagram/flowchart_svg.h"
#include "flowchart_geometry.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Shared by the helpers below and never reset, so tokens stay distinct across the trees of a run;
// their values depend on which tests ran before.
int next_token = 0;

FlowItem block(BlockKind kind, std::string text, int line = 1)
{
    FlowItem item;
    // The token is what block_of_step later looks a block up by.
    item.block = { kind, std::move(text), line, next_token++ };
    return item;
}

// The body is an argument and so is built before the condition, which therefore gets a higher
// token than its body. Tokens tell steps apart but do not give their order.
FlowItem branch(std::string condition, FlowSequence body)
{
    FlowItem item = block(BlockKind::condition, std::move(condition));
    item.shape = FlowItem::Shape::branch;
    item.body = std::move(body);
    return item;
}

FlowItem loop(std::string init, std::string test, std::string update, FlowSequence body)
{
    // The test is the item's main block; init and update travel beside it with tokens of their
    // own, so one loop item yields three blocks plus its body.
    FlowItem item = block(BlockKind::condition, std::move(test));
    item.shape = FlowItem::Shape::loop;
    item.init = { BlockKind::instruction, std::move(init), 1, next_token++ };
    item.update = { BlockKind::instruction, std::move(update), 1, next_token++ };
    item.body = std::move(body);
    return item;
}

BlockTree tree(FlowSequence statements)
{
    // START and STOP are given no step token, and the SVG test below expects START to be written
    // without a data-step attribute.
    return { { BlockKind::start, "START", 0 }, std::move(statements), { BlockKind::stop, "STOP", 9 } };
}

FlowItem assign(std::string text) { return block(BlockKind::instruction, std::move(text)); }

// Trees of every shape, nested in each other, with empty bodies and long texts.
std::vector<std::pair<std::string, BlockTree>> shapes()
{
    // 73 characters with many blanks, so wrapping has plenty of places to break; the long input
    // text further down has a single blank and forces breaks inside a word.
    const std::string long_text = "wynik ← a + b * c - d / e + f * g - h + i * j - k + l * m - n + o * p - q";
    std::vector<std::pair<std::string, BlockTree>> trees;
    trees.emplace_back("empty", tree({}));
    trees.emplace_back("sequence", tree({ block(BlockKind::input, "Wczytaj n"), assign("s ← 0"), block(BlockKind::output, "Wypisz \"Suma = \", s") }));
    trees.emplace_back("if_in_for", tree({ loop("i ← 1", "i ≤ n", "i ← i + 1", { branch("i ≠ 3", { assign("s ← s + i") }) }) }));
    trees.emplace_back("nested_for", tree({ loop("i ← 1", "i ≤ 10", "i ← i + 1",
        { loop("j ← 1", "j ≤ 10", "j ← j + 1", { block(BlockKind::output, "Wypisz i * j, \" \"") }), block(BlockKind::output, "Wypisz \"\"") }) }));
    trees.emplace_back("empty_bodies", tree({ branch("a < b", {}), loop("i ← 0", "i < 3", "i ← i + 1", {}), branch("a > b", {}) }));
    trees.emplace_back("if_in_if", tree({ branch("a < b", { branch("b < c", { assign("x ← 1") }), assign("y ← 2") }), assign("z ← 3") }));
    trees.emplace_back("for_in_if_in_for", tree({ loop("i ← 0", "i < n", "i ← i + 1",
        { branch("i > 2", { loop("k ← " + long_text, long_text, "k ← k - 1", { assign(long_text) }) }) }) }));
    trees.emplace_back("long_texts", tree({ assign(long_text), branch(long_text, { block(BlockKind::output, long_text) }),
        block(BlockKind::input, "Wczytaj bardzodługanazwazmiennejktóraniemieścisięwjednymwierszu") }));
    return trees;
}

TEST(FlowchartLayout, EveryShapeIsSound)
{
    for (const auto& [name, t] : shapes()) {
        SCOPED_TRACE(name);
        const Flowchart chart = lay_out(t);
        geometry::expect_sound(chart);
        // Both layouts start from the same t, because calling shapes() again would hand out new
        // step tokens.
        EXPECT_EQ(flowchart_svg(lay_out(t)), flowchart_svg(chart)) << "not deterministic";
    }
}

TEST(FlowchartLayout, IfBodyStandsRightOfItsDiamondAndLoopGoesBackOnTheLeft)
{
    const Flowchart chart = lay_out(tree({ loop("i ← 1", "i ≤ n", "i ← i + 1", { branch("i ≠ 3", { assign("s ← s + i") }) }) }));
    // START, init, test, condition, body, update, STOP
    ASSERT_EQ(chart.blocks.size(), 7u);
    // Indices follow the order listed above, so a change in the order of blocks breaks these
    // lookups before any geometry is compared.
    const Box& test = chart.blocks[2].box;
    const Box& condition = chart.blocks[3].box;
    const Box& body = chart.blocks[4].box;
    EXPECT_GT(body.x, condition.x + condition.width);
    EXPECT_GT(body.y, condition.y);
    // Starting from the full width makes the check below fail if no arrow leaves block 5, the
    // update.
    double leftmost = chart.width;
    for (const Arrow& arrow : chart.arrows)
        if (arrow.from == 5)
            for (const Point& p : arrow.points)
                leftmost = std::min(leftmost, p.x);
    EXPECT_LT(leftmost, test.x);
    // Two diamonds, the loop test and the if, with two labelled exits each.
    EXPECT_EQ(chart.labels.size(), 4u);
}

TEST(FlowchartLayout, RoutesFollowTheTakenExit)
{
    // START 0, condition 1, STOP 2: both exits of an empty if lead to STOP.
    const Flowchart chart = lay_out(tree({ branch("a < b", {}) }));
    // The result is a list of indices into chart.arrows, in travel order; the last argument picks
    // the exit when the starting block is a condition.
    const std::vector<int> taken = route(chart, 1, 2, true);
    const std::vector<int> not_taken = route(chart, 1, 2, false);
    // These must be ASSERTs, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(taken.empty());
    ASSERT_FALSE(not_taken.empty());
    EXPECT_EQ(chart.arrows[static_cast<std::size_t>(taken.front())].branch, Branch::yes);
    EXPECT_EQ(chart.arrows[static_cast<std::size_t>(not_taken.front())].branch, Branch::no);
    EXPECT_EQ(taken.back(), not_taken.back()); // the arrow from the join to STOP
    const std::vector<int> first = route(chart, 0, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(chart.arrows[static_cast<std::size_t>(first.front())].from, 0);
    // Empty because the condition stands between the two: a route does not pass through another
    // block.
    EXPECT_TRUE(route(chart, 0, 2).empty());

    // START 0, init 1, test 2, body 3, update 4, STOP 5.
    const Flowchart loop_chart = lay_out(tree({ loop("i ← 0", "i < 3", "i ← i + 1", { assign("s ← s + i") }) }));
    EXPECT_FALSE(route(loop_chart, 4, 2).empty()); // back to the test
    EXPECT_FALSE(route(loop_chart, 1, 2).empty());
    EXPECT_FALSE(route(loop_chart, 2, 3, true).empty());
    // The body hangs on the yes exit alone, so asking for it through the no exit finds nothing.
    EXPECT_TRUE(route(loop_chart, 2, 3, false).empty());
    EXPECT_FALSE(route(loop_chart, 2, 5, false).empty());
    // Goes from token back to index; the next line expects -1 for a token that finds no block.
    EXPECT_EQ(block_of_step(loop_chart, loop_chart.blocks[3].block.step_token), 3);
    EXPECT_EQ(block_of_step(loop_chart, -1), -1);
}

TEST(BlockText, WrapsAtBlanksAndCuts)
{
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
        bool cut;
    };
    // Width counts characters, and the blank at a break is dropped. An empty text still gives one
    // empty line. When text is left over after the third line, the ellipsis takes a column of its
    // own: "eee fff" already fills 7, so it becomes "eee ff…".
    const Case cases[] {
        { "s ← s + i", 24, { "s ← s + i" }, false },
        { "", 24, { "" }, false },
        { "aaa bbb ccc", 7, { "aaa bbb", "ccc" }, false },
        { "aaa bbb ccc ddd eee", 7, { "aaa bbb", "ccc ddd", "eee" }, false },
        { "aaa bbb ccc ddd eee fff ggg", 7, { "aaa bbb", "ccc ddd", "eee ff…" }, true },
        { "abcdefghij", 4, { "abcd", "efgh", "ij" }, false },
        { "żółćżółćżółć", 4, { "żółć", "żółć", "żółć" }, false },
        { "żółćżółćżółćż", 4, { "żółć", "żółć", "żół…" }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const block_text::Fitted fitted = block_text::fit(c.text, c.width, 3);
        EXPECT_EQ(fitted.lines, c.lines);
        EXPECT_EQ(fitted.cut, c.cut);
    }
    // Five characters in eleven bytes; in the next line each invalid byte counts as one column.
    EXPECT_EQ(block_text::columns("≤ ← …"), 5);
    EXPECT_EQ(block_text::columns("\xff\xfe"), 2);
}

TEST(FlowchartSvg, EscapesTextAndReplacesWhatXmlCannotHold)
{
    const std::string svg = flowchart_svg(lay_out(tree({ block(BlockKind::output, "Wypisz \"<a & b>\"\x01\xff") })));
    // The control character is not allowed in XML 1.0 and the byte ff never occurs in UTF-8; each
    // becomes its own U+FFFD, written here as EF BF BD.
    EXPECT_NE(svg.find("Wypisz &quot;&lt;a &amp; b&gt;&quot;\xEF\xBF\xBD\xEF\xBF\xBD"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(<g class="blok" id="blok-1" data-kind="wypisz" data-line="2" data-step=")"), std::string::npos);
    EXPECT_NE(svg.find(R"(<g class="blok" id="blok-0" data-kind="start" data-line="1"><title>)"), std::string::npos);
    EXPECT_NE(svg.find(R"(<path class="strzalka")"), std::string::npos);
}

} // namespace
} // namespace tarvik
