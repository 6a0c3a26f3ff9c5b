/*
 * Turns the statement records of a checked program into the nested block tree that the layout
 * draws. program_blocks makes START and STOP itself and has BlockBuilder fill the sequence between
 * them. add maps one statement to one item and calls body for an if or a for, which calls add
 * again for the children, so the tree nests as the source does. The check result and the size
 * limits are not tested here, so drawing_refusal has to be asked first.
 */
#include "diagram/program_blocks.h"

#include "diagram/expression_text.h"

namespace tarvik {
namespace {

class BlockBuilder {
public:
    explicit BlockBuilder(const CheckReport& report) : report_(report), text_(report) { }

    FlowSequence main_block() const
    {
        FlowSequence items;
        report_.statements.each_top_level([&](const Statement& s) { add(items, s); });
        return items;
    }

private:
    FlowSequence body(const Statement& owner) const
    {
        FlowSequence items;
        report_.statements.each_child(owner, [&](const Statement& s) { add(items, s); });
        return items;
    }

    FlowBlock block(BlockKind kind, std::string text, int token) const
    {
        // The token serves twice: it gives the source line and is kept as the step that the block
        // stands for.
        return { kind, std::move(text), report_.tokens.line(token), token };
    }

    void add(FlowSequence& items, const Statement& s) const
    {
        const Statements& records = report_.statements;
        const int token = s.span.first;
        FlowItem item;
        switch (s.kind) {
        case StatementKind::declaration: {
            std::string joined;
            // The separator goes before each part but the first, so "a = 1" and "b = 2" become "a
            // = 1, b = 2" in one block.
            for (const std::string& part : text_.initialisations(records.declaration(s)))
                joined += (joined.empty() ? "" : ", ") + part;
            // Returning before the push keeps an empty block out of the sequence.
            if (joined.empty())
                return;
            item.block = block(BlockKind::instruction, std::move(joined), token);
            break;
        }
        case StatementKind::assignment:
            item.block = block(BlockKind::instruction, text_.assignment(records.assignment(s)), token);
            break;
        case StatementKind::input:
            item.block = block(BlockKind::input, "Wczytaj " + text_.name(records.input(s).target), token);
            break;
        case StatementKind::output:
            item.block = block(BlockKind::output, "Wypisz " + text_.output_items(records.output(s)), token);
            break;
        case StatementKind::if_statement:
            item.shape = FlowItem::Shape::branch;
            item.block = block(BlockKind::condition, text_.condition(records.if_statement(s).condition), token);
            // The recursion goes one level deeper per nested if or for, so its depth is bounded by
            // the nesting that drawing_refusal accepts.
            item.body = body(s);
            break;
        case StatementKind::for_statement: {
            const record::ForStatement& f = records.for_statement(s);
            item.shape = FlowItem::Shape::loop;
            // The three parts of the header take their own first tokens instead of the
            // statement's, so each block can be matched to its own step.
            item.init = block(BlockKind::instruction, text_.assignment(f.init), f.init.span.first);
            item.block = block(BlockKind::condition, text_.condition(f.test), f.test.span.first);
            item.update = block(BlockKind::instruction, text_.assignment(f.update), f.update.span.first);
            item.body = body(s);
            break;
        }
        }
        items.push_back(std::move(item));
    }

    const CheckReport& report_;
    ExpressionText text_;
};

} // namespace

BlockTree program_blocks(const CheckReport& report)
{
    const BlockBuilder builder(report);
    // The last token gives STOP its line, which needs a token list that is not empty.
    const int last = report.tokens.size() - 1;
    BlockTree tree;
    tree.start = { BlockKind::start, "START", report.tokens.line(0), -1 };
    tree.statements = builder.main_block();
    tree.stop = { BlockKind::stop, "STOP", report.tokens.line(last), -1 };
    return tree;
}

} // namespace tarvik
