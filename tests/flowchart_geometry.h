/*
 * Checks a finished chart with GoogleTest, first the blocks, then the arrows, then the exit
 * labels. The small predicates only compute a bool. expect_sound feeds them the chart's boxes and
 * points and turns each answer into an expectation, with a trace naming the element at fault. Most
 * failures are collected and the walk goes on, but an arrow with fewer than two points ends it.
 */
#pragma once

#include "diagram/block_text.h"
#include "diagram/flowchart.h"

#include <gtest/gtest.h>

#include <string>

// The geometry every laid-out chart must have: blocks apart, arrows
// orthogonal from block to block without crossing one, texts and labels
// inside their places, everything inside the picture.
namespace tarvik::geometry {

inline bool overlaps(const Box& a, const Box& b)
{
    // Strict comparisons let boxes touch: with a spanning x from 0 to 10 and b starting at 10, 10
    // < 10 is false, so they do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether the segment runs through the inside of the box (its edges excluded).
inline bool crosses(Point p, Point q, const Box& b)
{
    // The box shrinks by this much on each side, so a segment ending on an edge or running along
    // it does not count as crossing.
    constexpr double e = 0.5;
    const Box inside { b.x + e, b.y + e, b.width - 2 * e, b.height - 2 * e };
    // The bounding box stands in for the segment, which is exact only for horizontal and vertical
    // ones; a diagonal would be reported too often.
    const Box segment { std::min(p.x, q.x), std::min(p.y, q.y), std::abs(p.x - q.x), std::abs(p.y - q.y) };
    return segment.x < inside.x + inside.width && inside.x < segment.x + segment.width && segment.y < inside.y + inside.height
           && inside.y < segment.y + segment.height;
}

inline bool on_edge(Point p, const Box& b)
{
    constexpr double e = 0.01;
    // Needed beside the edge test, which measures distance to endless lines: a point far above the
    // box can still share the x of its left side.
    const bool within = p.x >= b.x - e && p.x <= b.x + b.width + e && p.y >= b.y - e && p.y <= b.y + b.height + e;
    const bool edge = std::abs(p.x - b.x) < e || std::abs(p.x - b.x - b.width) < e || std::abs(p.y - b.y) < e
                      || std::abs(p.y - b.y - b.height) < e;
    return within && edge;
}

// Whether the text's box, centred in the shape, stays inside it.
inline bool text_fits(const PlacedBlock& placed)
{
    int widest = 0;
    for (const std::string& line : placed.lines)
        widest = std::max(widest, block_text::columns(line));
    // Width comes from the widest line in columns, not bytes, so multi-byte characters do not
    // inflate it.
    const double w = widest * block_text::advance;
    const double h = static_cast<double>(placed.lines.size()) * block_text::line_height;
    const Box& b = placed.box;
    switch (placed.block.kind) {
    case BlockKind::start:
    // Taking off the height leaves half of it free at each end of the shape.
    case BlockKind::stop: return w <= b.width - b.height && h <= b.height;
    case BlockKind::input:
    case BlockKind::output: return w <= b.width - 2 * 12 - 4 && h <= b.height;
    case BlockKind::instruction: return w <= b.width - 4 && h <= b.height;
    // A centred w by h rectangle has its corners inside a diamond when the two ratios sum to at
    // most 1. Text of 60 by 20 in a diamond of 120 by 40 gives 0.5 + 0.5, which just fits.
    case BlockKind::condition: return w / b.width + h / b.height <= 1;
    }
    return false;
}

inline void expect_sound(const Flowchart& chart)
{
    const Box picture { 0, 0, chart.width, chart.height };
    for (std::size_t k = 0; k < chart.blocks.size(); ++k) {
        const PlacedBlock& a = chart.blocks[k];
        SCOPED_TRACE("block " + std::to_string(k) + ": " + a.block.text);
        EXPECT_TRUE(text_fits(a));
        EXPECT_LE(a.lines.size(), 3u);
        EXPECT_GE(a.box.x, 0);
        EXPECT_LE(a.box.x + a.box.width, chart.width);
        EXPECT_GE(a.box.y, 0);
        EXPECT_LE(a.box.y + a.box.height, chart.height);
        // Starting at k + 1 tests each pair once and never a block against itself.
        for (std::size_t j = k + 1; j < chart.blocks.size(); ++j)
            EXPECT_FALSE(overlaps(a.box, chart.blocks[j].box)) << "overlaps block " << j;
    }
    for (std::size_t k = 0; k < chart.arrows.size(); ++k) {
        const Arrow& arrow = chart.arrows[k];
        SCOPED_TRACE("arrow " + std::to_string(k));
        // Must stay an ASSERT: front(), back() and the size() - 2 index below need two points.
        ASSERT_GE(arrow.points.size(), 2u);
        // A negative index means no block at this end, and the cast would turn it into a huge
        // subscript.
        if (arrow.from >= 0) {
            EXPECT_TRUE(on_edge(arrow.points.front(), chart.blocks[static_cast<std::size_t>(arrow.from)].box));
        }
        if (arrow.to >= 0) {
            EXPECT_TRUE(on_edge(arrow.points.back(), chart.blocks[static_cast<std::size_t>(arrow.to)].box));
        }
        for (std::size_t s = 0; s + 1 < arrow.points.size(); ++s) {
            const Point p = arrow.points[s];
            const Point q = arrow.points[s + 1];
            // Exactly one coordinate must match, so a segment of zero length fails as well as a
            // slanted one. The comparison is exact, without a tolerance.
            EXPECT_TRUE((p.x == q.x) != (p.y == q.y)) << "segment " << s << " is not horizontal or vertical";
            for (std::size_t b = 0; b < chart.blocks.size(); ++b)
                EXPECT_FALSE(crosses(p, q, chart.blocks[b].box)) << "segment " << s << " crosses block " << b;
            // The added 0.1 gives the segment an area; without it a vertical one at x = 0 would
            // fail the strict 0 < 0 test.
            EXPECT_TRUE(overlaps({ std::min(p.x, q.x), std::min(p.y, q.y), std::abs(p.x - q.x) + 0.1, std::abs(p.y - q.y) + 0.1 }, picture));
        }
        const Point tip = arrow.points.back();
        const Point before = arrow.points[arrow.points.size() - 2];
        // For a horizontal or vertical last segment one difference is zero, so the sum is its
        // length.
        if (arrow.head) {
            EXPECT_GE(std::abs(tip.x - before.x) + std::abs(tip.y - before.y), 8) << "too short for its head";
        }
    }
    for (const ExitLabel& label : chart.labels) {
        SCOPED_TRACE(std::string("label ") + std::string(label_text(label.branch)));
        for (const PlacedBlock& b : chart.blocks)
            EXPECT_FALSE(overlaps(label.box, b.box)) << b.block.text;
        for (const Arrow& arrow : chart.arrows)
            for (std::size_t s = 0; s + 1 < arrow.points.size(); ++s)
                EXPECT_FALSE(crosses(arrow.points[s], arrow.points[s + 1], label.box));
        EXPECT_TRUE(label.box.x >= 0 && label.box.x + label.box.width <= chart.width);
    }
}

} // namespace tarvik::geometry
