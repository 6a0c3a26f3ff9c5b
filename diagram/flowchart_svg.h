#pragma once

#include "diagram/flowchart.h"

#include <string>
#include <string_view>

namespace tarvik {

// A standalone SVG document of the chart, in black on white. Each block is a
// <g class="blok" data-kind="..." data-line="L" id="blok-K" data-step="T"> (L
// 1-based, K the block's index, T the first token of the step it draws; none
// for START and STOP) holding its title, its shape and its text; each arrow a
// <path class="strzalka" id="strzalka-K">, each exit's label a
// <text class="etykieta">. Presentation attributes only, no CSS, so that every
// renderer draws it alike. The font is a monospaced one: a list for
// browsers, or one family for a renderer that takes no list.
constexpr std::string_view monospaced_fonts = "DejaVu Sans Mono, Liberation Mono, Consolas, Courier New, monospace";
std::string flowchart_svg(const Flowchart& chart, std::string_view font_family = monospaced_fonts);

} // namespace tarvik
