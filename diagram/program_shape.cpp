/*
 * Decides whether a checked program may be drawn and, if not, returns the Polish message that says
 * why. A failed check is answered before the records are looked at, then the statement count, then
 * the nesting depth, so the first obstacle in that order is the one reported.
 */
#include "diagram/program_shape.h"

#include <vector>

namespace tarvik {

std::optional<std::string> drawing_refusal(const CheckReport& report, Drawing drawing)
{
    if (!report.passed)
        return drawing == Drawing::flowchart ? "Schemat pojawi się, gdy program przejdzie sprawdzenie."
                                             : "Pseudokod pojawi się, gdy program przejdzie sprawdzenie.";
    const Statements& statements = report.statements;
    const bool flowchart = drawing == Drawing::flowchart;
    const std::size_t most = flowchart ? max_flowchart_statements : max_pseudocode_statements;
    if (statements.list.size() > most)
        return std::string("Program ma zbyt wiele instrukcji, by ") + (flowchart ? "narysować jego schemat" : "zapisać go w pseudokodzie")
               + " (najwyżej " + std::to_string(most) + ").";
    // The ends of the ifs and fors that hold the statement at hand.
    std::vector<std::uint32_t> open;
    for (std::uint32_t k = 0; k < statements.list.size(); ++k) {
        // An end is the index just past the body, so an equal index already lies outside. With an
        // if at 0 ending at 4 and a for at 1 ending at 3, open holds 4 and 3 at index 1, and index
        // 3 drops the for.
        while (!open.empty() && open.back() <= k)
            open.pop_back();
        const Statement& s = statements.list[k];
        if (s.kind == StatementKind::if_statement || s.kind == StatementKind::for_statement) {
            open.push_back(s.end);
            if (open.size() > static_cast<std::size_t>(max_drawn_depth))
                return std::string("Program jest zbyt głęboko zagnieżdżony, by ")
                       + (flowchart ? "narysować jego schemat" : "zapisać go w pseudokodzie")
                       + " (najwyżej " + std::to_string(max_drawn_depth) + " poziomów).";
        }
    }
    return std::nullopt;
}

} // namespace tarvik
