/*
 * Writes a report's flowchart or pseudocode as JSON. Both functions ask drawing_refusal() first
 * and draw only when it gives no reason against it. The refusal key is written either way, so the
 * page can read it without testing for it.
 */
#include "web/bridge/page_diagrams.h"

#include "diagram/flowchart_layout.h"
#include "diagram/flowchart_svg.h"
#include "diagram/program_blocks.h"
#include "diagram/program_shape.h"
#include "diagram/pseudocode.h"
#include "web/bridge/page_json.h"

namespace tarvik {
namespace {

// The reason for no picture as JSON: null when there is one.
std::string refusal_json(const std::optional<std::string>& refusal)
{
    // The bare word null, without quotes, is what tells no refusal from a refusal text.
    std::string json = "null";
    if (refusal) {
        json.clear();
        append_json_string(json, *refusal);
    }
    return json;
}

} // namespace

std::string flowchart_json(const CheckReport& report)
{
    const std::optional<std::string> refusal = drawing_refusal(report, Drawing::flowchart);
    std::string json = "{\"svg\":";
    // The blocks are laid out, then drawn as SVG, and the SVG travels as one escaped JSON string.
    if (!refusal)
        append_json_string(json, flowchart_svg(lay_out(program_blocks(report))));
    else
        json += "null";
    return json + ",\"refusal\":" + refusal_json(refusal) + '}';
}

std::string pseudocode_json(const CheckReport& report)
{
    const std::optional<std::string> refusal = drawing_refusal(report, Drawing::pseudocode);
    std::string json = "{\"lines\":[";
    if (!refusal) {
        bool first = true;
        for (const PseudocodeLine& line : pseudocode(report)) {
            json += first ? "{\"text\":" : ",{\"text\":";
            append_json_string(json, line.text);
            json += ",\"line\":" + std::to_string(line.line) + ",\"steps\":[";
            for (std::size_t k = 0; k < line.step_tokens.size(); ++k)
                json += (k == 0 ? "" : ",") + std::to_string(line.step_tokens[k]);
            json += "]}";
            first = false;
        }
    }
    // A refusal leaves lines an empty array, not null as svg is.
    return json + "],\"refusal\":" + refusal_json(refusal) + '}';
}

} // namespace tarvik
