/*
 * Checks a program and writes its drawing, as SVG or as pseudocode, to standard output. Both
 * commands go through drawable, which yields a report only for a program that passed the check and
 * is not refused, so the layout and text steps never see another kind.
 */
#include "cli/diagram_commands.h"

#include "analysis/check_source.h"
#include "cli/standard_output.h"
#include "diagram/flowchart_layout.h"
#include "diagram/flowchart_svg.h"
#include "diagram/program_blocks.h"
#include "diagram/program_shape.h"
#include "diagram/pseudocode.h"

#include <iostream>

namespace tarvik {
namespace {

constexpr int exit_not_drawn = 1;

// The checked program, or nothing after writing why it cannot be drawn.
std::optional<CheckReport> drawable(std::string source, char separator, Drawing drawing)
{
    CheckReport report = check_source(std::move(source), separator);
    if (!report.passed) {
        for (const ReportLine& line : report.lines)
            std::cerr << line.text << '\n';
        return std::nullopt;
    }
    // Asked only after the check has passed; the answer depends on which drawing is wanted.
    if (const std::optional<std::string> refusal = drawing_refusal(report, drawing)) {
        std::cerr << *refusal << '\n';
        return std::nullopt;
    }
    return report;
}

// The 0 is the status if all goes well; finish may return another when the output cannot be
// written.
int write_out(const std::string& text)
{
    StandardOutput out;
    out.write(text);
    return out.finish(0);
}

} // namespace

int flowchart_command(std::string source, char separator)
{
    const std::optional<CheckReport> report = drawable(std::move(source), separator, Drawing::flowchart);
    return report ? write_out(flowchart_svg(lay_out(program_blocks(*report)))) : exit_not_drawn;
}

int pseudocode_command(std::string source, char separator)
{
    const std::optional<CheckReport> report = drawable(std::move(source), separator, Drawing::pseudocode);
    return report ? write_out(pseudocode_text(pseudocode(*report))) : exit_not_drawn;
}

} // namespace tarvik
