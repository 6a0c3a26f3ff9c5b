#pragma once

#include "analysis/check_source.h"

#include <string>

// The flowchart and the pseudocode of the last check, as JSON for the page.
namespace tarvik {

// {"svg":"<?xml ...","refusal":null}, or with no picture {"svg":null,"refusal":"..."},
// the refusal saying why (a failed check too).
std::string flowchart_json(const CheckReport& report);
// {"lines":[{"text":"s ← 0","line":1,"steps":[5]},...],"refusal":null}; lines
// 0-based, steps: the first tokens of the steps the line shows.
std::string pseudocode_json(const CheckReport& report);

} // namespace tarvik
