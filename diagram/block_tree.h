#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The program as a flowchart sees it: blocks in sequence, ifs with their body
// and fors with their init, test, body and update. The layout turns it into a
// picture (diagram/flowchart.h).
namespace tarvik {

enum class BlockKind : std::uint8_t { start, stop, input, output, instruction, condition };

// The name of a kind in the picture's data-kind attribute.
std::string_view block_kind_name(BlockKind kind);

struct FlowBlock {
    BlockKind kind { BlockKind::instruction };
    std::string text;     // as drawn, before wrapping: "s ← s + i"
    int line { 0 };       // 0-based source line
    int step_token { -1 }; // the first token of the step it draws; -1 for START and STOP
};

struct FlowItem;
using FlowSequence = std::vector<FlowItem>;

struct FlowItem {
    enum class Shape : std::uint8_t { block, branch, loop } shape { Shape::block };
    FlowBlock block;      // block: the block; branch: the condition; loop: the test
    FlowBlock init;       // loop: its init
    FlowBlock update;     // loop: its update
    FlowSequence body;    // branch, loop: the body
};

// START, the program's statements, STOP.
struct BlockTree {
    FlowBlock start;
    FlowSequence statements;
    FlowBlock stop;
};

} // namespace tarvik
