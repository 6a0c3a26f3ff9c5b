#pragma once

#include "diagram/block_tree.h"
#include "diagram/flowchart.h"

namespace tarvik {

// Lays the tree out top down: each sequence on one vertical axis, an if's
// body to the right of its diamond with the NIE exit running past it, a for's
// body below its test with the loop's way back on the left and its exit on
// the right. Every part keeps to its own band of the axis, so that no block
// overlaps another and no arrow crosses a block. The same tree always gives
// the same picture.
Flowchart lay_out(const BlockTree& tree);

} // namespace tarvik
