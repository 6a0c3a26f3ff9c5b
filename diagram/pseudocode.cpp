/*
 * Writes a checked program as indented Polish pseudocode, each line carrying its source line and
 * the tokens of the steps it stands for. PseudocodeWriter walks the top-level statements, and
 * statement and body call each other to go into ifs and fors, one indent deeper each time. A for
 * becomes a single range line when counting_range can describe it, and otherwise an assignment
 * followed by a while-style loop. pseudocode_text then joins the finished lines into plain text.
 */
#include "diagram/pseudocode.h"

#include "diagram/expression_text.h"

#include <cstdint>

namespace tarvik {
namespace {

constexpr std::string_view indent_unit = "    ";

// Appends to a vector owned by the caller, so that vector and the report must outlive the writer.
class PseudocodeWriter {
public:
    PseudocodeWriter(const CheckReport& report, std::vector<PseudocodeLine>& lines) : report_(report), text_(report), lines_(lines) { }

    void main_block()
    {
        report_.statements.each_top_level([&](const Statement& s) { statement(s, 0); });
    }

private:
    void body(const Statement& owner, int depth)
    {
        report_.statements.each_child(owner, [&](const Statement& s) { statement(s, depth); });
    }

    void add(int depth, std::string text, std::vector<int> steps)
    {
        std::string indented;
        for (int k = 0; k < depth; ++k)
            indented += indent_unit;
        // Reads the first step before the list is moved away in the next statement. steps must
        // therefore hold at least one token.
        const int line = report_.tokens.line(steps.front());
        lines_.push_back({ indented + text, line, std::move(steps) });
    }

    void statement(const Statement& s, int depth)
    {
        const Statements& records = report_.statements;
        const int token = s.span.first;
        switch (s.kind) {
        case StatementKind::declaration:
            // Each initialisation gets its own line with the same token, so a declaration without
            // values writes nothing.
            for (std::string& initialisation : text_.initialisations(records.declaration(s)))
                add(depth, std::move(initialisation), { token });
            break;
        case StatementKind::assignment:
            add(depth, text_.assignment(records.assignment(s)), { token });
            break;
        case StatementKind::input:
            add(depth, "wczytaj " + text_.name(records.input(s).target), { token });
            break;
        case StatementKind::output:
            add(depth, "wypisz " + text_.output_items(records.output(s)), { token });
            break;
        case StatementKind::if_statement:
            add(depth, "jeżeli " + text_.condition(records.if_statement(s).condition) + ", to", { token });
            body(s, depth + 1);
            break;
        case StatementKind::for_statement: {
            const record::ForStatement& f = records.for_statement(s);
            const std::vector<int> steps { f.init.span.first, f.test.span.first, f.update.span.first };
            // The body's records follow the for itself and stop before s.end, nested statements
            // included, so this range covers what the loop can run.
            if (std::optional<std::string> range = counting_range(f, records.index_of(s) + 1, s.end)) {
                // The one line stands for init, test and update together and carries their three
                // tokens; its source line is that of the init.
                add(depth, "dla " + *range + " wykonuj", steps);
                body(s, depth + 1);
            } else {
                add(depth, text_.assignment(f.init), { steps[0] });
                add(depth, "dopóki " + text_.condition(f.test) + " wykonuj", { steps[1] });
                body(s, depth + 1);
                // The update is written after the body and at the body's indent, because it runs
                // at the end of each pass.
                add(depth + 1, text_.assignment(f.update), { steps[2] });
            }
            break;
        }
        }
    }

    // "i = A, A + 1, …, B" for an int counter from A stepped by ++ while
    // i <= B (or i < B, to B - 1), or by -- while i >= B (or i > B),
    // that its body, from `body_first` up to `body_end`, never sets.
    std::optional<std::string> counting_range(const record::ForStatement& f, std::uint32_t body_first, std::uint32_t body_end) const
    {
        const Symbol counter = f.init.target;
        const bool up = f.update.op == AssignOperator::increment;
        const bool down = f.update.op == AssignOperator::decrement;
        const record::Operand& tested = report_.statements.first_operand(f.test.left);
        // Init, test and update must concern the same variable; a loop that tests or steps another
        // one falls back to the while form.
        const bool same_counter = tested.kind == record::Operand::variable && same(tested.var, counter) && same(f.update.target, counter);
        // A body that sets the counter would make the listed sequence untrue, so such a loop is
        // refused as well.
        if (counter.type != type_int || !(up || down) || !same_counter || sets(counter, body_first, body_end))
            return std::nullopt;
        const Comparison inclusive = up ? Comparison::less_equal : Comparison::greater_equal;
        const Comparison exclusive = up ? Comparison::less : Comparison::greater;
        // With any other comparison the last value cannot be read off the bound.
        if (f.test.comparison != inclusive && f.test.comparison != exclusive)
            return std::nullopt;
        const int step = up ? 1 : -1;
        const record::Operand& start = report_.statements.first_operand(f.init.value);
        const record::Operand& bound = report_.statements.first_operand(f.test.right);
        const std::string first = text_.operand(start);
        // A literal start is worked out, any other operand is spelled: 1 gives "2", while n gives
        // "n + 1" when counting up. The cast to 64 bits comes before the step, so the largest int
        // does not overflow.
        const std::string second = start.kind == record::Operand::literal && start.value.type == type_int
                                       ? std::to_string(static_cast<std::int64_t>(start.value.int_value) + step)
                                       : first + (up ? " + 1" : " - 1");
        std::string last = text_.operand(bound);
        // An exclusive bound is moved one step back towards the start. Counting up from 1 while i
        // < 10 gives 10 - 1, so "i = 1, 2, …, 9"; counting down from 10 while i > 0 gives 0 -
        // (-1), so "i = 10, 9, …, 1".
        if (f.test.comparison == exclusive) {
            if (bound.kind == record::Operand::literal && bound.value.type == type_int)
                last = std::to_string(static_cast<std::int64_t>(bound.value.int_value) - step);
            else
                last += up ? " - 1" : " + 1";
        }
        return text_.name(counter) + " = " + first + ", " + second + ", …, " + last;
    }

    // Whether a statement from `first` up to `end` sets the variable.
    bool sets(Symbol var, std::uint32_t first, std::uint32_t end) const
    {
        const Statements& records = report_.statements;
        for (std::uint32_t k = first; k < end; ++k) {
            const Statement& s = records.list[k];
            // A nested for counts as a write through its init or its update, since neither has a
            // record of its own in the list.
            const bool writes = (s.kind == StatementKind::assignment && same(records.assignment(s).target, var))
                                || (s.kind == StatementKind::input && same(records.input(s).target, var))
                                || (s.kind == StatementKind::for_statement
                                    && (same(records.for_statement(s).init.target, var) || same(records.for_statement(s).update.target, var)));
            if (writes)
                return true;
        }
        return false;
    }

    // Both fields are needed: an equal slot under another type is taken as a different variable.
    static bool same(Symbol a, Symbol b) { return a.type == b.type && a.slot == b.slot; }

    const CheckReport& report_;
    ExpressionText text_;
    std::vector<PseudocodeLine>& lines_;
};

} // namespace

std::vector<PseudocodeLine> pseudocode(const CheckReport& report)
{
    std::vector<PseudocodeLine> lines;
    PseudocodeWriter writer(report, lines);
    writer.main_block();
    return lines;
}

std::string pseudocode_text(const std::vector<PseudocodeLine>& lines)
{
    std::string text;
    // The newline follows each line, the last included, and an empty list gives an empty string.
    for (const PseudocodeLine& line : lines) {
        text += line.text;
        text += '\n';
    }
    return text;
}

} // namespace tarvik
