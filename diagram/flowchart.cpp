/*
 * Gives the texts for block kinds and exits, and looks things up in a finished chart without
 * changing it. A step's token leads to a block index through block_of_step, and route takes block
 * indices and returns indices into the chart's arrows.
 */
#include "diagram/flowchart.h"

namespace tarvik {

std::string_view block_kind_name(BlockKind kind)
{
    switch (kind) {
    case BlockKind::start: return "start";
    case BlockKind::stop: return "stop";
    case BlockKind::input: return "wczytaj";
    case BlockKind::output: return "wypisz";
    case BlockKind::instruction: return "instrukcja";
    case BlockKind::condition: return "warunek";
    }
    return {};
}

// The layout takes a label's width from the byte count of this text, which equals its characters
// only while it is ASCII.
std::string_view label_text(Branch branch) { return branch == Branch::no ? "NIE" : "TAK"; }

std::vector<int> route(const Flowchart& chart, int from, int to, std::optional<bool> condition)
{
    const auto leaving = [&](int node, std::optional<Branch> branch) {
        for (std::size_t k = 0; k < chart.arrows.size(); ++k) {
            const Arrow& arrow = chart.arrows[k];
            if (arrow.from == node && (!branch || arrow.branch == *branch))
                return static_cast<int>(k);
        }
        return -1;
    };
    // Without a condition TAK is tried before NIE, so when an empty body lets both exits reach
    // `to`, the TAK route is returned.
    for (const Branch exit : { Branch::none, Branch::yes, Branch::no }) {
        if (condition && exit != Branch::none && (exit == Branch::yes) != *condition)
            continue;
        std::vector<int> arrows;
        // A join has one arrow leaving it; at most every arrow is passed once.
        for (int k = leaving(from, exit); k >= 0 && arrows.size() <= chart.arrows.size(); k = leaving(chart.arrows[k].to, std::nullopt)) {
            arrows.push_back(k);
            const int node = chart.arrows[static_cast<std::size_t>(k)].to;
            if (node == to)
                return arrows;
            if (node >= 0)
                break;
        }
    }
    return {};
}

int block_of_step(const Flowchart& chart, int token)
{
    for (std::size_t k = 0; k < chart.blocks.size(); ++k)
        if (chart.blocks[k].block.step_token == token && token >= 0)
            return static_cast<int>(k);
    return -1;
}

} // namespace tarvik
