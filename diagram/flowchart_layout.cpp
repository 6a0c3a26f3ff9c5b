#include "diagram/flowchart_layout.h"

#include "diagram/block_text.h"

#include <algorithm>

namespace tarvik {
namespace {

constexpr double gap = 32;         // between two blocks on an axis: room for an arrow
constexpr double side_gap = 40;    // beside a diamond: room for its exit's label
constexpr double loop_margin = 20; // between a loop's outer arrows and what they pass
constexpr double margin = 16;      // around the picture
constexpr double padding_x = 12;
constexpr double padding_y = 9;
constexpr double slant = 12;       // of a parallelogram's sides
constexpr double terminal_width = 96;
constexpr double terminal_height = 36;
constexpr double min_width = 96;
constexpr int block_columns = 24;
constexpr int condition_columns = 20;
constexpr int max_lines = 3;
constexpr double label_height = 15;

// A laid-out part in its own coordinates: its axis at x = 0, its entry at
// (0, 0) and its exit at (0, height).
struct Fragment {
    std::vector<PlacedBlock> blocks;
    std::vector<Arrow> arrows;
    std::vector<ExitLabel> labels;
    int joins { 0 };
    double left { 0 };  // how far it reaches left of its axis
    double right { 0 };
    double height { 0 };
    int entry { 0 }; // its first node and its last; meaningless when it has no blocks
    int exit { 0 };

    bool empty() const { return blocks.empty(); }
};

// Renumbers the nodes of a fragment appended after `blocks` blocks and `joins` joins.
struct NodeShift {
    int blocks { 0 };
    int joins { 0 };
    int operator()(int node) const { return node >= 0 ? node + blocks : node - joins; }
};

int new_join(Fragment& f) { return -1 - f.joins++; }

PlacedBlock fitted_block(const FlowBlock& block)
{
    PlacedBlock placed { block, {}, {}, false };
    const bool terminal = block.kind == BlockKind::start || block.kind == BlockKind::stop;
    const int width = block.kind == BlockKind::condition ? condition_columns : block_columns;
    block_text::Fitted fitted = block_text::fit(block.text, terminal ? 12 : width, terminal ? 1 : max_lines);
    int widest = 0;
    for (const std::string& line : fitted.lines)
        widest = std::max(widest, block_text::columns(line));
    const double text_width = widest * block_text::advance;
    const double text_height = static_cast<double>(fitted.lines.size()) * block_text::line_height;
    double w = 0;
    double h = 0;
    switch (block.kind) {
    case BlockKind::start:
    case BlockKind::stop:
        w = std::max(terminal_width, text_width + terminal_height);
        h = terminal_height;
        break;
    case BlockKind::input:
    case BlockKind::output:
        w = std::max(min_width, text_width + 2 * (padding_x + slant));
        h = text_height + 2 * padding_y;
        break;
    case BlockKind::instruction:
        w = std::max(min_width, text_width + 2 * padding_x);
        h = text_height + 2 * padding_y;
        break;
    case BlockKind::condition:
        // The text's box fits the diamond when its half-sizes, as fractions
        // of the diamond's, add up to less than one.
        h = 2 * text_height + 2 * padding_y;
        w = std::max(min_width, text_width / (1 - text_height / h) + 2 * padding_x);
        break;
    }
    placed.box = { -w / 2, 0, w, h };
    placed.lines = std::move(fitted.lines);
    placed.cut = fitted.cut;
    return placed;
}

void shift(Fragment& f, double dx, double dy)
{
    for (PlacedBlock& b : f.blocks) {
        b.box.x += dx;
        b.box.y += dy;
    }
    for (Arrow& a : f.arrows)
        for (Point& p : a.points) {
            p.x += dx;
            p.y += dy;
        }
    for (ExitLabel& l : f.labels) {
        l.at.x += dx;
        l.at.y += dy;
        l.box.x += dx;
        l.box.y += dy;
    }
}

// Moves `part` by (dx, dy) into `into`; gives the renumbering of its nodes.
NodeShift append(Fragment& into, Fragment part, double dx, double dy)
{
    shift(part, dx, dy);
    const NodeShift renumber { static_cast<int>(into.blocks.size()), into.joins };
    for (Arrow& a : part.arrows) {
        a.from = renumber(a.from);
        a.to = renumber(a.to);
    }
    into.blocks.insert(into.blocks.end(), std::make_move_iterator(part.blocks.begin()), std::make_move_iterator(part.blocks.end()));
    into.arrows.insert(into.arrows.end(), std::make_move_iterator(part.arrows.begin()), std::make_move_iterator(part.arrows.end()));
    into.labels.insert(into.labels.end(), part.labels.begin(), part.labels.end());
    into.joins += part.joins;
    return renumber;
}

void add_label(Fragment& f, Branch branch, Point at)
{
    const double width = static_cast<double>(label_text(branch).size()) * block_text::label_advance;
    f.labels.push_back({ at, branch, { at.x, at.y - block_text::label_font_size, width, label_height } });
}

// Adds the block with its top centre at (0, y); gives its node.
int add_block(Fragment& f, const FlowBlock& block, double y)
{
    PlacedBlock placed = fitted_block(block);
    placed.box.y = y;
    f.left = std::max(f.left, placed.box.width / 2);
    f.right = std::max(f.right, placed.box.width / 2);
    f.blocks.push_back(std::move(placed));
    return static_cast<int>(f.blocks.size()) - 1;
}

const Box& box_of(const Fragment& f, int node) { return f.blocks[static_cast<std::size_t>(node)].box; }

Fragment item_fragment(const FlowItem& item);

// The parts one below the other on one axis, each exit joined to the next entry.
Fragment stack(std::vector<Fragment> parts)
{
    Fragment f;
    bool first = true;
    for (Fragment& part : parts) {
        if (part.empty())
            continue;
        const double top = first ? 0 : f.height + gap;
        const double left = part.left;
        const double right = part.right;
        const double height = part.height;
        const int entry = part.entry;
        const int exit = part.exit;
        const NodeShift renumber = append(f, std::move(part), 0, top);
        if (first)
            f.entry = renumber(entry);
        else
            f.arrows.push_back({ { { 0, f.height }, { 0, top } }, f.exit, renumber(entry) });
        f.exit = renumber(exit);
        f.left = std::max(f.left, left);
        f.right = std::max(f.right, right);
        f.height = top + height;
        first = false;
    }
    return f;
}

Fragment sequence_fragment(const FlowSequence& sequence)
{
    std::vector<Fragment> parts;
    parts.reserve(sequence.size());
    for (const FlowItem& item : sequence)
        parts.push_back(item_fragment(item));
    return stack(std::move(parts));
}

Fragment block_fragment(const FlowBlock& block)
{
    Fragment f;
    f.entry = f.exit = add_block(f, block, 0);
    f.height = f.blocks.back().box.height;
    return f;
}

// The diamond on the axis; TAK to the right, into the body, which comes back
// to the axis below; NIE straight down past it.
Fragment branch_fragment(const FlowItem& item)
{
    Fragment f;
    const int condition = add_block(f, item.block, 0);
    const Box diamond = box_of(f, condition);
    const double half = diamond.width / 2;
    const double middle = diamond.height / 2;
    const int join = new_join(f);
    Fragment body = sequence_fragment(item.body);
    const double body_axis = half + side_gap + body.left;
    const double body_top = middle + gap;
    double join_y = diamond.height + gap * 0.75;
    if (body.empty()) {
        f.arrows.push_back({ { { half, middle }, { body_axis, middle }, { body_axis, join_y }, { 0, join_y } }, condition, join, Branch::yes });
        f.right = std::max(f.right, body_axis);
    } else {
        const double body_height = body.height;
        const double body_right = body.right;
        const int body_entry = body.entry;
        const int body_exit = body.exit;
        const NodeShift renumber = append(f, std::move(body), body_axis, body_top);
        join_y = std::max(join_y, body_top + body_height + gap / 2);
        f.arrows.push_back({ { { half, middle }, { body_axis, middle }, { body_axis, body_top } }, condition, renumber(body_entry), Branch::yes });
        f.arrows.push_back({ { { body_axis, body_top + body_height }, { body_axis, join_y }, { 0, join_y } }, renumber(body_exit), join });
        f.right = std::max(f.right, body_axis + body_right);
    }
    f.arrows.push_back({ { { 0, diamond.height }, { 0, join_y } }, condition, join, Branch::no, false });
    add_label(f, Branch::yes, { half + 4, middle - 5 });
    add_label(f, Branch::no, { 5, diamond.height + 14 });
    f.entry = condition;
    f.exit = join;
    f.height = join_y;
    return f;
}

// The init, a join, the test, its body below it (TAK), the update; from the
// update the way back on the left to the join; NIE from the test's right,
// down past everything, back to the axis.
Fragment loop_fragment(const FlowItem& item)
{
    Fragment f;
    const int init = add_block(f, item.init, 0);
    const double init_bottom = box_of(f, init).height;
    const int back_join = new_join(f);
    const double back_join_y = init_bottom + gap / 2;
    const double test_top = init_bottom + gap;
    const int test = add_block(f, item.block, test_top);
    const Box diamond = box_of(f, test);
    const double half = diamond.width / 2;
    const double middle = test_top + diamond.height / 2;
    const double test_bottom = test_top + diamond.height;
    f.arrows.push_back({ { { 0, init_bottom }, { 0, back_join_y } }, init, back_join, Branch::none, false });
    f.arrows.push_back({ { { 0, back_join_y }, { 0, test_top } }, back_join, test });

    // The update follows the body's exit, or the test's TAK when the body is empty.
    Fragment body = sequence_fragment(item.body);
    const double body_top = test_bottom + gap;
    double above_update = test_bottom;
    double inner_left = half;
    double inner_right = half + side_gap;
    int update_from = test;
    Branch update_branch = Branch::yes;
    if (!body.empty()) {
        inner_left = std::max(inner_left, body.left);
        inner_right = std::max(inner_right, body.right);
        const double body_height = body.height;
        const int body_entry = body.entry;
        const int body_exit = body.exit;
        const NodeShift renumber = append(f, std::move(body), 0, body_top);
        f.arrows.push_back({ { { 0, test_bottom }, { 0, body_top } }, test, renumber(body_entry), Branch::yes });
        above_update = body_top + body_height;
        update_from = renumber(body_exit);
        update_branch = Branch::none;
    }
    const double update_top = above_update + gap;
    const int update = add_block(f, item.update, update_top);
    f.arrows.push_back({ { { 0, above_update }, { 0, update_top } }, update_from, update, update_branch });
    const Box update_box = box_of(f, update);
    inner_left = std::max(inner_left, update_box.width / 2);
    inner_right = std::max(inner_right, update_box.width / 2);
    const double update_bottom = update_top + update_box.height;
    const double back_y = update_bottom + gap / 2;
    const double back_x = -(inner_left + loop_margin);
    f.arrows.push_back({ { { 0, update_bottom }, { 0, back_y }, { back_x, back_y }, { back_x, back_join_y }, { 0, back_join_y } }, update, back_join });

    const int exit_join = new_join(f);
    const double exit_y = back_y + gap / 2;
    const double exit_x = inner_right + loop_margin;
    f.arrows.push_back({ { { half, middle }, { exit_x, middle }, { exit_x, exit_y }, { 0, exit_y } }, test, exit_join, Branch::no });
    add_label(f, Branch::no, { half + 4, middle - 5 });
    add_label(f, Branch::yes, { 5, test_bottom + 14 });
    f.left = std::max(f.left, -back_x);
    f.right = std::max(f.right, exit_x);
    f.entry = init;
    f.exit = exit_join;
    f.height = exit_y;
    return f;
}

Fragment item_fragment(const FlowItem& item)
{
    switch (item.shape) {
    case FlowItem::Shape::block: return block_fragment(item.block);
    case FlowItem::Shape::branch: return branch_fragment(item);
    case FlowItem::Shape::loop: return loop_fragment(item);
    }
    return {};
}

} // namespace

Flowchart lay_out(const BlockTree& tree)
{
    std::vector<Fragment> parts;
    parts.push_back(block_fragment(tree.start));
    parts.push_back(sequence_fragment(tree.statements));
    parts.push_back(block_fragment(tree.stop));
    Fragment whole = stack(std::move(parts));
    shift(whole, margin + whole.left, margin);
    return { std::move(whole.blocks), std::move(whole.arrows), std::move(whole.labels), whole.left + whole.right + 2 * margin,
             whole.height + 2 * margin };
}

} // namespace tarvik
