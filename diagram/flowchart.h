#pragma once

#include "diagram/block_tree.h"

#include <optional>
#include <string>
#include <vector>

// A laid-out flowchart: blocks with their shapes' bounds and fitted texts,
// orthogonal arrows between them, and the labels of a condition's exits.
// Coordinates are pixels, y downwards, from the picture's top left corner.
namespace tarvik {

struct Point {
    double x { 0 };
    double y { 0 };
};

struct Box {
    double x { 0 }; // the left edge
    double y { 0 }; // the top edge
    double width { 0 };
    double height { 0 };
};

struct PlacedBlock {
    FlowBlock block;
    Box box;                        // of its shape
    std::vector<std::string> lines; // its text as drawn, centred in the shape
    bool cut { false };             // the text was cut: the full text is the block's title
};

enum class Branch : std::uint8_t { none, yes, no };

// Nodes are the blocks, by index, and the points where arrows join, as -1, -2, ...
struct Arrow {
    std::vector<Point> points; // two or more, each segment horizontal or vertical
    int from { 0 };
    int to { 0 };
    Branch branch { Branch::none }; // of a condition's exit
    bool head { true };             // an arrowhead at the last point; none where it runs straight on
};

// "TAK" or "NIE", left end of its baseline at `at`.
struct ExitLabel {
    Point at;
    Branch branch { Branch::yes };
    Box box; // the space its text takes
};

struct Flowchart {
    std::vector<PlacedBlock> blocks; // START first, STOP last
    std::vector<Arrow> arrows;
    std::vector<ExitLabel> labels;
    double width { 0 };
    double height { 0 };
};

std::string_view label_text(Branch branch);

// The arrows a run passes going from block `from` to block `to`, through the
// points where arrows join; from a condition, the exit `condition` says (or
// either, when not given). Empty when `to` is not the next block that way.
std::vector<int> route(const Flowchart& chart, int from, int to, std::optional<bool> condition = std::nullopt);

// The block that draws the step beginning at token `token`, or -1.
int block_of_step(const Flowchart& chart, int token);

} // namespace tarvik
