/*
 * Turns a chart that already has its coordinates into SVG text, built by appending to one string.
 * flowchart_svg writes the frame and a background, then hands blocks to append_block, arrows to
 * arrow_path and sets the exit labels last. Coordinates and sizes pass through number, which fixes
 * their form to one decimal, and block text passes through append_escaped. SVG paints in document
 * order, so the order of these passes decides what lies on top. Nothing here moves or measures a
 * block; positions come from the layout.
 */
#include "diagram/flowchart_svg.h"

#include "diagram/block_text.h"

#include <cmath>
#include <string>

namespace tarvik {
namespace {

constexpr std::string_view ink = "#000";
constexpr std::string_view paper = "#fff";
constexpr double stroke_width = 1.5;
constexpr double head_length = 8;
constexpr double head_half_width = 4;

// Text as XML character data: markup escaped, and whatever XML cannot hold
// (control characters, bytes that are not UTF-8) as U+FFFD.
void append_escaped(std::string& out, std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // The lead byte gives the length of the sequence, and 0 marks a byte that cannot start
        // one, such as a stray continuation byte 0x80 or the overlong leads 0xC0 and 0xC1.
        std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 && byte < 0xF5 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        // A missing or wrong continuation byte sets length to 0, which also ends this loop. The
        // size test comes first, so a sequence cut off by the end of the text is not read past it.
        for (std::size_t k = 1; k < length; ++k)
            if (at + k >= text.size() || (static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
                length = 0;
        // A bad sequence advances by one byte only, so a good character right after it is still
        // found. A newline is replaced here too, since tab is the one control character let
        // through.
        if (length == 0 || (byte < 0x20 && byte != '\t') || byte == 0x7F) {
            out += "\xEF\xBF\xBD";
            at += length == 0 ? 1 : length;
            continue;
        }
        switch (byte) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.append(text.substr(at, length));
        }
        at += length;
    }
}

// The fold appends the parts from left to right. Each part must be something std::string::append
// takes alone, so numbers are turned into text by the caller first.
template <typename... Parts>
void append(std::string& out, const Parts&... parts)
{
    (out.append(parts), ...);
}

// One decimal, correctly rounded from the exact binary value, ties to even.
// The product by 10 is exact as scaled + residual; it lands on a half only by
// rounding, and then the residual says on which side the exact value lies.
std::string number(double value)
{
    const double scaled = value * 10;
    // For 0.35 the stored value is slightly below 0.35, yet the product rounds to exactly 3.5. The
    // residual is negative, so floor gives 3 and the text is "0.3", where nearbyint alone would
    // give 4. For 0.25 the product 2.5 is exact, the residual is 0 and the tie goes to the even 2,
    // giving "0.2".
    const double residual = std::fma(value, 10, -scaled);
    double tenths = std::nearbyint(scaled);
    if (residual != 0 && std::fabs(std::fmod(scaled, 1.0)) == 0.5)
        tenths = residual > 0 ? std::ceil(scaled) : std::floor(scaled);
    const auto magnitude = static_cast<long long>(std::fabs(tenths));
    // The sign is written apart because the integer part may be 0: -0.5 has magnitude 5, and 5 /
    // 10 alone would lose the minus. Writing the point by hand keeps the decimal separator
    // independent of the locale.
    std::string out = std::signbit(value) ? "-" : "";
    append(out, std::to_string(magnitude / 10), ".", std::to_string(magnitude % 10));
    return out;
}

std::string point(Point p) { return number(p.x) + ',' + number(p.y); }

void append_polygon(std::string& out, Point a, Point b, Point c, Point d, std::string_view style)
{
    append(out, R"(<polygon points=")", point(a), " ", point(b), " ", point(c), " ", point(d), "\"", style, "/>");
}

void append_shape(std::string& out, const PlacedBlock& placed)
{
    const Box& b = placed.box;
    std::string style;
    // Starts with a space because it is placed straight after the closing quote of a shape's last
    // attribute.
    append(style, R"( fill=")", paper, R"(" stroke=")", ink, R"(" stroke-width=")", number(stroke_width), "\"");
    const double right = b.x + b.width;
    const double bottom = b.y + b.height;
    const double centre = b.x + b.width / 2;
    const double middle = b.y + b.height / 2;
    switch (placed.block.kind) {
    case BlockKind::start:
    case BlockKind::stop:
        // A corner radius of half the height rounds the short sides into semicircles when the box
        // is at least as wide as it is high.
        append(out, R"(<rect x=")", number(b.x), R"(" y=")", number(b.y), R"(" width=")", number(b.width), R"(" height=")",
               number(b.height), R"(" rx=")", number(b.height / 2), R"(" ry=")", number(b.height / 2), "\"", style, "/>");
        break;
    case BlockKind::instruction:
        append(out, R"(<rect x=")", number(b.x), R"(" y=")", number(b.y), R"(" width=")", number(b.width), R"(" height=")",
               number(b.height), "\"", style, "/>");
        break;
    case BlockKind::input:
    case BlockKind::output: {
        const double slant = 12;
        // The slant is cut out of the box, not added to it: for x 0 and width 100 the corners lie
        // at 12, 100, 88 and 0, so the shape stays inside the bounds the layout gave it.
        append_polygon(out, { b.x + slant, b.y }, { right, b.y }, { right - slant, bottom }, { b.x, bottom }, style);
        break;
    }
    case BlockKind::condition:
        // The corners are the midpoints of the box's sides, so arrows that meet the box at those
        // points touch the diamond.
        append_polygon(out, { centre, b.y }, { right, middle }, { centre, bottom }, { b.x, middle }, style);
        break;
    }
}

void append_block(std::string& out, const PlacedBlock& placed, std::size_t index)
{
    const Box& b = placed.box;
    append(out, R"(<g class="blok" id="blok-)", std::to_string(index), R"(" data-kind=")", block_kind_name(placed.block.kind),
           R"(" data-line=")", std::to_string(placed.block.line + 1), "\"");
    // A negative token means the block draws no step, as program_blocks sets for START and STOP,
    // so the attribute is left out.
    if (placed.block.step_token >= 0)
        append(out, R"( data-step=")", std::to_string(placed.block.step_token), "\"");
    out += "><title>";
    append_escaped(out, placed.block.text);
    out += "</title>";
    append_shape(out, placed);
    // Centres the lines as a group: with a line height of 16, two lines in a box 48 high start 8
    // below its top. SVG places text by its baseline, hence the further offset in the loop.
    const double top = b.y + (b.height - static_cast<double>(placed.lines.size()) * block_text::line_height) / 2;
    for (std::size_t k = 0; k < placed.lines.size(); ++k) {
        const double baseline = top + static_cast<double>(k) * block_text::line_height + block_text::baseline;
        append(out, R"(<text x=")", number(b.x + b.width / 2), R"(" y=")", number(baseline), R"(" text-anchor="middle" fill=")", ink,
               R"(">)");
        append_escaped(out, placed.lines[k]);
        out += "</text>";
    }
    out += "</g>\n";
}

// The polyline, then an open arrowhead at its end, in one path.
std::string arrow_path(const Arrow& arrow)
{
    std::string d;
    for (std::size_t k = 0; k < arrow.points.size(); ++k)
        d += (k == 0 ? "M" : " L") + point(arrow.points[k]);
    if (arrow.head && arrow.points.size() >= 2) {
        const Point tip = arrow.points.back();
        const Point before = arrow.points[arrow.points.size() - 2];
        const double length = std::hypot(tip.x - before.x, tip.y - before.y);
        // Two equal last points give no direction, and dividing by their distance of 0 would put
        // NaN into the path, so the head is dropped.
        if (length > 0) {
            const double ux = (tip.x - before.x) / length;
            const double uy = (tip.y - before.y) / length;
            // The head's two ends lie head_length back from the tip and head_half_width to either
            // side, along the normal (-uy, ux). For a segment from (10, 0) to (10, 20) the
            // direction is (0, 1), the base (10, 12) and the ends (6, 12) and (14, 12).
            const Point base { tip.x - ux * head_length, tip.y - uy * head_length };
            d += " M" + point({ base.x - uy * head_half_width, base.y + ux * head_half_width }) + " L" + point(tip) + " L"
                 + point({ base.x + uy * head_half_width, base.y - ux * head_half_width });
        }
    }
    return d;
}

} // namespace

std::string flowchart_svg(const Flowchart& chart, std::string_view font_family)
{
    std::string out;
    // A size estimate that saves reallocations; the string still grows if the chart needs more.
    out.reserve(512 + chart.blocks.size() * 400 + chart.arrows.size() * 120);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string width = number(chart.width);
    const std::string height = number(chart.height);
    // The same strings serve the size and the viewBox, so one unit of the layout is one SVG pixel.
    // font_family is inserted as it stands, so it must hold no double quote, ampersand or
    // less-than sign.
    append(out, R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width=")", width, R"(" height=")", height,
           R"(" viewBox="0 0 )", width, " ", height, R"(" font-family=")", font_family, R"(" font-size=")",
           number(block_text::font_size), R"(" role="img">)");
    out += "\n<title>Schemat blokowy</title>\n";
    append(out, R"(<rect width=")", width, R"(" height=")", height, R"(" fill=")", paper, R"("/>)");
    out += '\n';
    for (std::size_t k = 0; k < chart.blocks.size(); ++k)
        append_block(out, chart.blocks[k], k);
    for (std::size_t k = 0; k < chart.arrows.size(); ++k)
        append(out, R"(<path class="strzalka" id="strzalka-)", std::to_string(k), R"(" d=")", arrow_path(chart.arrows[k]),
               R"(" fill="none" stroke=")", ink, R"(" stroke-width=")", number(stroke_width), "\"/>\n");
    for (const ExitLabel& label : chart.labels)
        append(out, R"(<text class="etykieta" x=")", number(label.at.x), R"(" y=")", number(label.at.y), R"(" font-size=")",
               number(block_text::label_font_size), R"(" fill=")", ink, R"(">)", label_text(label.branch), "</text>\n");
    out += "</svg>\n";
    return out;
}

} // namespace tarvik
