#include "web/bridge/page_diagrams.h"

#include "diagram/flowchart_layout.h"
#include "diagram/flowchart_svg.h"
#include "diagram/program_blocks.h"
#include "diagram/program_shape.h"
#include "diagram/pseudocode.h"
#include "web/bridge/page_json.h"

namespace tarvik {
namespace {

// The refusal as JSON: null when the picture can be made.
std::string refusal_json(const CheckReport& report, Drawing drawing, bool& drawable)
{
    drawable = false;
    if (!report.passed)
        return "null";
    const std::optional<std::string> refusal = drawing_refusal(report.statements, drawing);
    if (!refusal) {
        drawable = true;
        return "null";
    }
    std::string json;
    append_json_string(json, *refusal);
    return json;
}

} // namespace

std::string flowchart_json(const CheckReport& report)
{
    bool drawable = false;
    const std::string refusal = refusal_json(report, Drawing::flowchart, drawable);
    std::string json = "{\"svg\":";
    if (drawable)
        append_json_string(json, flowchart_svg(lay_out(program_blocks(report))));
    else
        json += "null";
    return json + ",\"refusal\":" + refusal + '}';
}

std::string pseudocode_json(const CheckReport& report)
{
    bool drawable = false;
    const std::string refusal = refusal_json(report, Drawing::pseudocode, drawable);
    std::string json = "{\"lines\":[";
    if (drawable) {
        bool first = true;
        for (const PseudocodeLine& line : pseudocode(report)) {
            json += first ? "{\"text\":" : ",{\"text\":";
            append_json_string(json, line.text);
            json += ",\"line\":" + std::to_string(line.line) + '}';
            first = false;
        }
    }
    return json + "],\"refusal\":" + refusal + '}';
}

} // namespace tarvik
