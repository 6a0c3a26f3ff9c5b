#pragma once

#include "analysis/check_source.h"
#include "diagram/block_tree.h"

namespace tarvik {

// The block tree of a program that passed the check and that
// drawing_refusal allows: a declaration with values is one block, one without
// draws nothing; a for gives its init, its test and its update.
BlockTree program_blocks(const CheckReport& report);

} // namespace tarvik
