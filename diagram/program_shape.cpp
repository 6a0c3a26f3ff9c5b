#include "diagram/program_shape.h"

#include <vector>

namespace tarvik {

std::optional<std::string> drawing_refusal(const CheckReport& report, Drawing drawing)
{
    if (!report.passed)
        return drawing == Drawing::flowchart ? "Schemat pojawi się, gdy program przejdzie sprawdzenie."
                                             : "Pseudokod pojawi się, gdy program przejdzie sprawdzenie.";
    const Statements& statements = report.statements;
    if (drawing == Drawing::flowchart && statements.list.size() > max_drawn_statements)
        return "Program ma zbyt wiele instrukcji, by narysować jego schemat (najwyżej " + std::to_string(max_drawn_statements) + ").";
    // The ends of the ifs and fors that hold the statement at hand.
    std::vector<std::uint32_t> open;
    for (std::uint32_t k = 0; k < statements.list.size(); ++k) {
        while (!open.empty() && open.back() <= k)
            open.pop_back();
        const Statement& s = statements.list[k];
        if (s.kind == StatementKind::if_statement || s.kind == StatementKind::for_statement) {
            open.push_back(s.end);
            if (open.size() > static_cast<std::size_t>(max_drawn_depth))
                return std::string("Program jest zbyt głęboko zagnieżdżony, by ")
                       + (drawing == Drawing::flowchart ? "narysować jego schemat" : "zapisać go w pseudokodzie")
                       + " (najwyżej " + std::to_string(max_drawn_depth) + " poziomów).";
        }
    }
    return std::nullopt;
}

} // namespace tarvik
