/*
 * Builds flat pools of statement records from a sequence of calls, with indexes and ranges in
 * place of pointers. begin() appends a statement and makes it current, and the calls that follow
 * fill the record its index selects. Operands go into shared term and factor pools; a chain is the
 * run of terms added since start_chain(), so one chain must be taken before the next starts. A
 * for's header also steps through init, test and update. Bodies are closed by owner index, because
 * nested statements replace the current one.
 */
#include "analysis/statement_recorder.h"

#include <utility>

namespace tarvik {
namespace {

// Part is deduced from the vector alone, which lets callers pass a bare braced list as the new
// item.
template <typename Part>
std::uint32_t append(std::vector<Part>& parts, Part part)
{
    parts.push_back(std::move(part));
    return static_cast<std::uint32_t>(parts.size() - 1);
}

} // namespace

void StatementRecorder::begin(StatementKind kind, TypeCode type, int token)
{
    if (!enabled_)
        return;
    current_ = static_cast<int>(records_.list.size());
    Statement s { kind, { token, -1 } };
    // With no children yet, the end is the next index. Walks over siblings jump to `end`, so it
    // must lie past the statement itself.
    s.end = static_cast<std::uint32_t>(current_) + 1;
    switch (kind) {
    case StatementKind::declaration:
        // The range starts empty at the pool's present end; add_name() then extends it by one per
        // name.
        s.index = append(records_.declarations, { type, static_cast<std::uint32_t>(records_.names.size()), 0 });
        break;
    case StatementKind::assignment:
        s.index = append(records_.assignments, { { token, -1 }, {}, AssignOperator::assign, {} });
        break;
    case StatementKind::if_statement: s.index = append(records_.ifs, {}); break;
    case StatementKind::for_statement:
        s.index = append(records_.fors, {});
        for_part_ = ForPart::init;
        break;
    case StatementKind::input: s.index = append(records_.inputs, {}); break;
    case StatementKind::output:
        s.index = append(records_.outputs, { static_cast<std::uint32_t>(records_.output_items.size()), 0 });
        break;
    }
    records_.list.push_back(s);
}

void StatementRecorder::set_last(int token)
{
    if (enabled_)
        statement().span.last = token;
}

void StatementRecorder::end_statement(int token)
{
    if (!enabled_)
        return;
    Statement& s = statement();
    // An if's or a for's last token was already set by set_last() and is kept.
    if (s.span.last < 0)
        s.span.last = token;
    if (s.kind == StatementKind::assignment) {
        record::Assignment& a = assignment();
        a.span.last = token;
        // "++" and "--" start no chain, so chain_first_ is still that of an earlier one, and
        // taking a chain here would claim terms belonging to another record.
        if (a.op != AssignOperator::increment && a.op != AssignOperator::decrement)
            a.value = finished_chain();
    }
}

void StatementRecorder::add_name(Symbol var, int token)
{
    if (!enabled_)
        return;
    records_.names.push_back({ var, token, false, {} });
    ++records_.declarations[statement().index].count;
}

void StatementRecorder::set_initial_value(const Literal& value)
{
    if (!enabled_)
        return;
    records_.names.back().has_value = true;
    records_.names.back().value = value;
}

record::Assignment& StatementRecorder::assignment()
{
    // For a for statement the header part decides which record is meant, so header calls must come
    // before begin() makes a statement of the body current.
    const Statement& s = statement();
    if (s.kind == StatementKind::for_statement)
        return for_part_ == ForPart::init ? records_.fors[s.index].init : records_.fors[s.index].update;
    return records_.assignments[s.index];
}

record::Condition& StatementRecorder::condition()
{
    const Statement& s = statement();
    if (s.kind == StatementKind::for_statement)
        return records_.fors[s.index].test;
    return records_.ifs[s.index].condition;
}

void StatementRecorder::set_target(Symbol target)
{
    if (enabled_)
        assignment().target = target;
}

void StatementRecorder::set_operator(AssignOperator op)
{
    if (!enabled_)
        return;
    assignment().op = op;
    if (op != AssignOperator::increment && op != AssignOperator::decrement)
        start_chain();
}

void StatementRecorder::start_chain()
{
    chain_first_ = static_cast<std::uint32_t>(records_.terms.size());
    join_ = Join::plus;
}

// Appends a factor, opening a term first when asked. For "a - b * 2" with empty pools, a gives
// term 0 with factor 0, b gives negative term 1 from factor 1, and 2 raises term 1's count to 2;
// the chain is then { 0, 2 }. Without `new_term`, the chain must already have a term, as the
// factor goes to the last one in the pool.
void StatementRecorder::add_operand(record::Operand operand, bool new_term, bool negative, bool divides)
{
    if (new_term)
        records_.terms.push_back({ negative, static_cast<std::uint32_t>(records_.factors.size()), 0 });
    records_.factors.push_back({ divides, operand });
    ++records_.terms.back().count;
    // Each join serves one operand; the next starts a positive term unless join() is called again.
    join_ = Join::plus;
}

void StatementRecorder::add_variable(Symbol var, int token)
{
    if (!enabled_)
        return;
    const record::Operand operand { record::Operand::variable, token, var, {} };
    add_operand(operand, join_ == Join::plus || join_ == Join::minus, join_ == Join::minus, join_ == Join::divided);
}

void StatementRecorder::add_literal(const Literal& value, int token)
{
    if (!enabled_)
        return;
    const record::Operand operand { record::Operand::literal, token, {}, value };
    add_operand(operand, join_ == Join::plus || join_ == Join::minus, join_ == Join::minus, join_ == Join::divided);
}

void StatementRecorder::add_joined_number(const Literal& value, int token)
{
    if (!enabled_)
        return;
    // The literal carries its own sign, so marking the term negative would subtract it twice over.
    add_operand({ record::Operand::literal, token, {}, value }, true, false, false);
}

void StatementRecorder::begin_condition(int token)
{
    if (!enabled_)
        return;
    condition().span.first = token;
    start_chain();
}

void StatementRecorder::set_comparison(Comparison comparison)
{
    if (!enabled_)
        return;
    record::Condition& c = condition();
    c.comparison = comparison;
    // The left chain is taken before start_chain() moves the start: with terms 4 to 4 on the left,
    // it is { 4, 1 } and the right begins at 5.
    c.left = finished_chain();
    start_chain();
}

void StatementRecorder::end_condition(int last)
{
    if (!enabled_)
        return;
    record::Condition& c = condition();
    // When no comparison was set, the only chain built is still the left one.
    c.span.last = last;
    (c.comparison == Comparison::other ? c.left : c.right) = finished_chain();
}

void StatementRecorder::set_declared_type(TypeCode type)
{
    if (enabled_)
        records_.fors[statement().index].declares = type;
}

void StatementRecorder::begin_for_part(int token)
{
    if (!enabled_)
        return;
    if (for_part_ == ForPart::test) {
        begin_condition(token);
        return;
    }
    assignment().span.first = token;
    // This also starts the init's chain. The update's chain waits for set_operator(), as its
    // operator may be one without a value.
    if (for_part_ == ForPart::init)
        set_operator(AssignOperator::assign);
}

// Closes the current part and moves to the next, which decides the record that assignment()
// returns. After the update the part stays put until begin() resets it for another for.
void StatementRecorder::end_for_part(int last)
{
    if (!enabled_)
        return;
    switch (for_part_) {
    case ForPart::init:
        assignment().span.last = last;
        assignment().value = finished_chain();
        for_part_ = ForPart::test;
        break;
    case ForPart::test:
        end_condition(last);
        for_part_ = ForPart::update;
        break;
    case ForPart::update: {
        record::Assignment& a = assignment();
        a.span.last = last;
        if (a.op != AssignOperator::increment && a.op != AssignOperator::decrement)
            a.value = finished_chain();
        break;
    }
    }
}

void StatementRecorder::add_output_text(std::string_view quoted, int token)
{
    if (!enabled_)
        return;
    // The view must include both quotes: a four-character "hi" is cut by substr(1, 2) to the two
    // inside.
    records_.output_items.push_back({ true, token, std::string(quoted.substr(1, quoted.size() - 2)), {} });
    ++records_.outputs[statement().index].count;
}

void StatementRecorder::add_output_variable(Symbol var, int token)
{
    if (!enabled_)
        return;
    records_.output_items.push_back({ false, token, {}, var });
    ++records_.outputs[statement().index].count;
}

void StatementRecorder::set_input(Symbol target, int token)
{
    if (enabled_)
        records_.inputs[statement().index] = { target, token };
}

int StatementRecorder::begin_body(bool braced, int token)
{
    if (!enabled_)
        return -1;
    Statement& s = statement();
    record::Body& body = records_.body(s);
    body.braced = braced;
    body.span.first = token;
    // The caller keeps this index for end_body(), since current_ changes as soon as a statement in
    // the body begins.
    return current_;
}

void StatementRecorder::end_body(int owner, int token)
{
    if (owner < 0)
        return;
    Statement& s = records_.list[static_cast<std::size_t>(owner)];
    record::Body& body = records_.body(s);
    body.span.last = token;
    // All statements recorded since the owner are its descendants: for owner 2 with statements 3
    // and 4 in its body, the end becomes 5.
    s.end = static_cast<std::uint32_t>(records_.list.size());
}

void StatementRecorder::end_open_body(int owner)
{
    if (owner >= 0)
        records_.list[static_cast<std::size_t>(owner)].end = static_cast<std::uint32_t>(records_.list.size());
}

// Rebuilds the item pool, since one more item per output shifts every later range: { 0, 2 } and {
// 2, 1 } become { 0, 3 } and { 3, 2 }. Each call adds another item in front, so one call is
// enough.
void StatementRecorder::write_cout_variable(Symbol cout)
{
    if (!enabled_ || records_.outputs.empty())
        return;
    std::vector<record::OutputItem> items;
    items.reserve(records_.output_items.size() + records_.outputs.size());
    // Goes through the statements, not the outputs, because the added item takes its token from
    // the statement's span.
    for (const Statement& s : records_.list) {
        if (s.kind != StatementKind::output)
            continue;
        record::Output& o = records_.outputs[s.index];
        const auto first = static_cast<std::uint32_t>(items.size());
        items.push_back({ false, s.span.first, {}, cout });
        // `o` still holds the range in the old pool here, so it may be overwritten only after its
        // items are moved.
        for (std::uint32_t k = o.first; k < o.first + o.count; ++k)
            items.push_back(std::move(records_.output_items[k]));
        o = { first, o.count + 1 };
    }
    records_.output_items = std::move(items);
}

} // namespace tarvik
