#include "diagram/flowchart_svg.h"

#include "diagram/block_text.h"

#include <fmt/format.h>

#include <cmath>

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
        std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 && byte < 0xF5 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        for (std::size_t k = 1; k < length; ++k)
            if (at + k >= text.size() || (static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
                length = 0;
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

std::string number(double value) { return fmt::format("{:.1f}", value); }

std::string point(Point p) { return number(p.x) + ',' + number(p.y); }

void append_shape(std::string& out, const PlacedBlock& placed)
{
    const Box& b = placed.box;
    const std::string style = fmt::format(R"( fill="{}" stroke="{}" stroke-width="{}")", paper, ink, number(stroke_width));
    const double right = b.x + b.width;
    const double bottom = b.y + b.height;
    const double centre = b.x + b.width / 2;
    const double middle = b.y + b.height / 2;
    switch (placed.block.kind) {
    case BlockKind::start:
    case BlockKind::stop:
        out += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" rx="{}" ry="{}"{}/>)", number(b.x), number(b.y),
                           number(b.width), number(b.height), number(b.height / 2), number(b.height / 2), style);
        break;
    case BlockKind::instruction:
        out += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}"{}/>)", number(b.x), number(b.y), number(b.width),
                           number(b.height), style);
        break;
    case BlockKind::input:
    case BlockKind::output: {
        const double slant = 12;
        out += fmt::format(R"(<polygon points="{} {} {} {}"{}/>)", point({ b.x + slant, b.y }), point({ right, b.y }),
                           point({ right - slant, bottom }), point({ b.x, bottom }), style);
        break;
    }
    case BlockKind::condition:
        out += fmt::format(R"(<polygon points="{} {} {} {}"{}/>)", point({ centre, b.y }), point({ right, middle }),
                           point({ centre, bottom }), point({ b.x, middle }), style);
        break;
    }
}

void append_block(std::string& out, const PlacedBlock& placed, std::size_t index)
{
    const Box& b = placed.box;
    out += fmt::format(R"(<g class="blok" id="blok-{}" data-kind="{}" data-line="{}")", index, block_kind_name(placed.block.kind),
                       placed.block.line + 1);
    if (placed.block.step_token >= 0)
        out += fmt::format(R"( data-step="{}")", placed.block.step_token);
    out += "><title>";
    append_escaped(out, placed.block.text);
    out += "</title>";
    append_shape(out, placed);
    const double top = b.y + (b.height - static_cast<double>(placed.lines.size()) * block_text::line_height) / 2;
    for (std::size_t k = 0; k < placed.lines.size(); ++k) {
        const double baseline = top + static_cast<double>(k) * block_text::line_height + block_text::baseline;
        out += fmt::format(R"(<text x="{}" y="{}" text-anchor="middle" fill="{}">)", number(b.x + b.width / 2), number(baseline), ink);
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
        if (length > 0) {
            const double ux = (tip.x - before.x) / length;
            const double uy = (tip.y - before.y) / length;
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
    out.reserve(512 + chart.blocks.size() * 400 + chart.arrows.size() * 120);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{0}" height="{1}" viewBox="0 0 {0} {1}" )"
                       R"(font-family="{2}" font-size="{3}" role="img">)",
                       number(chart.width), number(chart.height), font_family, number(block_text::font_size));
    out += "\n<title>Schemat blokowy</title>\n";
    out += fmt::format(R"(<rect width="{}" height="{}" fill="{}"/>)", number(chart.width), number(chart.height), paper);
    out += '\n';
    for (std::size_t k = 0; k < chart.blocks.size(); ++k)
        append_block(out, chart.blocks[k], k);
    for (std::size_t k = 0; k < chart.arrows.size(); ++k)
        out += fmt::format(R"(<path class="strzalka" id="strzalka-{}" d="{}" fill="none" stroke="{}" stroke-width="{}"/>)", k,
                           arrow_path(chart.arrows[k]), ink, number(stroke_width))
               + '\n';
    for (const ExitLabel& label : chart.labels)
        out += fmt::format(R"(<text class="etykieta" x="{}" y="{}" font-size="{}" fill="{}">{}</text>)", number(label.at.x),
                           number(label.at.y), number(block_text::label_font_size), ink, label_text(label.branch))
               + '\n';
    out += "</svg>\n";
    return out;
}

} // namespace tarvik
