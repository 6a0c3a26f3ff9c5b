#pragma once

#include "analysis/statements.h"

#include <optional>
#include <string>

// What the flowchart and the pseudocode draw of a program at most: beyond
// this nesting, or this many statements, a picture helps no reader, and its
// size would grow without bound.
namespace tarvik {

constexpr int max_drawn_depth = 50;
constexpr std::size_t max_drawn_statements = 2000;

enum class Drawing : std::uint8_t { flowchart, pseudocode };

// Why the program cannot be drawn, or nothing when it can.
std::optional<std::string> drawing_refusal(const Statements& statements, Drawing drawing);

} // namespace tarvik
