#pragma once

#include "analysis/check_source.h"

#include <optional>
#include <string>

// What the flowchart and the pseudocode draw of a program at most: beyond
// this nesting, or this many statements, a picture helps no reader, and its
// size would grow without bound.
namespace tarvik {

constexpr int max_drawn_depth = 50;
constexpr std::size_t max_flowchart_statements = 2000;
constexpr std::size_t max_pseudocode_statements = 20000;
// A part's text (a chain, a cout's items) is cut with "…" beyond this many bytes.
constexpr std::size_t max_drawn_text = 1000;

enum class Drawing : std::uint8_t { flowchart, pseudocode };

// Why the program of the check cannot be drawn (the check failed, or the
// program is too large), or nothing when it can.
std::optional<std::string> drawing_refusal(const CheckReport& report, Drawing drawing);

} // namespace tarvik
