/*
 * Builds the Polish explanation of a run-time error from the check's report, the error's token
 * span and the run's outcome. explain_run first settles which message the error was, then has the
 * text written for that message from the statement the span covers, and last fills in the section
 * and an example. A division by zero gets the most detail: its possible divisors are collected
 * from the records, and a single variable among them may yield a corrected line as the example.
 * Positions are offsets of tokens in the report's own text, so the source passed in has to agree
 * with it.
 */
#include "interp/run_explanation.h"

#include "analysis/message_explanations.h"

#include <algorithm>

namespace tarvik {
namespace {

// The span may come from a failure with no statement behind it, so each end is tested before a
// token is read through it.
bool within(const CheckReport& report, int k) { return k >= 0 && k < report.tokens.size(); }

bool same(TokenSpan a, TokenSpan b) { return a.first == b.first && a.last == b.last; }

// The records of the statement, or of the part of a for's header, whose
// tokens an error's span is.
struct ErrorSite {
    // Null when no record has the error's span. Both pointers lead into the report's records and
    // last only as long as it does.
    const Statement* statement { nullptr };
    const record::Assignment* assignment { nullptr }; // an assignment or a for's init or update
    bool in_header { false };                          // a part of a for's header
};

ErrorSite site_of(const Statements& records, TokenSpan span)
{
    // A linear search by exact span. A for is tried by its init and update before its whole span,
    // so an error in `i /= k` of a header finds that assignment and not just the loop.
    for (const Statement& s : records.list) {
        if (s.kind == StatementKind::for_statement) {
            const record::ForStatement& f = records.for_statement(s);
            for (const record::Assignment* part : { &f.init, &f.update })
                if (same(part->span, span))
                    return { &s, part, true };
        }
        if (same(s.span, span))
            return { &s, s.kind == StatementKind::assignment ? &records.assignment(s) : nullptr, false };
    }
    return {};
}

bool is_input(const ErrorSite& site) { return site.statement && site.statement->kind == StatementKind::input; }

// Which message the first error was: a report's console line is the cin's
// own after a cin, else a division's; a run abandoned says why in its text.
std::optional<Message> first_error(const CheckReport& report, TokenSpan span, const RunOutcome& outcome)
{
    // A reported error goes before the run's final status: a run that reported one and was
    // abandoned later is explained by the report.
    if (outcome.error_reported)
        return is_input(site_of(report.statements, span)) ? Message::input_not_a_number : Message::runtime_error;
    if (outcome.status != RunOutcome::Status::abandoned)
        return std::nullopt;
    // These messages are compared by their bare template, so the run's error text has to equal it
    // exactly.
    for (const Message m : { Message::division_by_zero, Message::int_out_of_range, Message::unmatched_brace,
                             Message::nesting_too_deep })
        if (outcome.error_text == message_template(m))
            return m;
    // This message names a token, so its text is rebuilt with the last token of the span: for the
    // update `i += k` that is k.
    if (outcome.error_text == format_message(Message::not_a_number, report.tokens.text(span.last)))
        return Message::not_a_number;
    return std::nullopt;
}

// The statement's tokens, as an explanation quotes them.
std::string statement_text(const CheckReport& report, TokenSpan span)
{
    std::string text;
    // Tokens are joined by single spaces, whatever the spacing in the source. The loop stops once
    // the text is over the quoting limit, so a very long statement is not joined to its end.
    for (int k = span.first; k <= span.last && character_count(text) <= max_quoted_token; ++k)
        text += (k > span.first ? " " : "") + std::string(report.tokens.text(k));
    return "„" + quote_token(text) + "”";
}

std::string quoted(std::string_view name) { return "'" + quote_token(name) + "'"; }

// A divisor that can be zero, as the statement writes it.
struct Divisor {
    // A view into the text the report's tokens refer to, so it must not outlive the report.
    std::string_view text;
    bool is_variable { false };
    bool is_zero { false };
};

// The divisors in the assignment that can be zero: int variables and the int
// numbers 0 and -1, that divide a term of its chain or are a compound
// division's value; each text once.
std::vector<Divisor> divisors(const CheckReport& report, const record::Assignment& a)
{
    std::vector<Divisor> found;
    const auto consider = [&](const record::Operand& divisor) {
        const bool is_variable = divisor.kind == record::Operand::variable;
        const bool is_int_literal = !is_variable && divisor.value.type == type_int;
        if (!(is_variable && divisor.var.type == type_int)
            && !(is_int_literal && (divisor.value.int_value == 0 || divisor.value.int_value == -1)))
            return;
        const std::string_view text = report.tokens.text(divisor.token);
        // Compared by text, so `a / b / b` counts b once and still gets the advice for a single
        // divisor.
        if (std::none_of(found.begin(), found.end(), [&](const Divisor& d) { return d.text == text; }))
            found.push_back({ text, is_variable, is_int_literal && divisor.value.int_value == 0 });
    };
    // The operator decides where divisors are looked for: "/=" has one, its value, while "=" has
    // those of its chain's terms. In `x = a / b + c * d` only b is considered.
    if (a.op == AssignOperator::divide)
        consider(report.statements.first_operand(a.value));
    if (a.op == AssignOperator::assign)
        for (const record::Term& term : report.statements.terms_of(a.value))
            for (const record::Factor& factor : report.statements.factors_of(term))
                if (factor.divides)
                    consider(factor.operand);
    return found;
}

// The statement behind "if ( divisor != 0 )", when it stands whole on one line
// and the guarded text passes the check.
Example guarded(std::string_view source, const CheckReport& report, TokenSpan span, std::string_view divisor)
{
    // The example replaces a single line, so a statement running over several gets none.
    if (report.tokens.line(span.first) != report.tokens.line(span.last))
        return {};
    // Token texts are views into the report's source, so the distance between the two pointers is
    // the token's offset in it.
    const auto offset_of = [&](int k) {
        return static_cast<std::size_t>(report.tokens.text(k).data() - report.tokens.source().data());
    };
    const SourceText lines(source);
    const int line = report.tokens.line(span.first);
    const std::string_view text = lines.line(line);
    const std::size_t start = lines.line_start(line);
    std::string corrected(text);
    // The guard goes in at the statement's column, after anything that stands before it on the
    // line, and the indentation is then removed: `    x = a / b;` with divisor b becomes `if ( b
    // != 0 ) x = a / b;`.
    corrected.insert(offset_of(span.first) - start, "if ( " + std::string(divisor) + " != 0 ) ");
    corrected.erase(0, corrected.find_first_not_of(' '));
    if (character_count(corrected) > max_quoted_line)
        return {};
    Example example { { std::move(corrected) }, line + 1, line + 1 };
    // The line is tried in its place in the whole program, with the separator the report was made
    // with, so that numbers such as 2,5 are read the same way. An empty Example makes explain_run
    // fall back to the general one.
    if (!check_source(with_example(source, example), report.separator, Recording::report_only).passed)
        return {};
    return example;
}

// What is known of a division by zero.
void explain_division(Explanation& e, std::string_view source, const CheckReport& report, TokenSpan span)
{
    const ErrorSite site = site_of(report.statements, span);
    // Without an assignment there are no divisors to name, and the sentence explain_cause has
    // already added stands alone.
    if (!site.assignment)
        return;
    const std::vector<Divisor> found = divisors(report, *site.assignment);
    // Only a lone variable can be named as the likely cause, because the run's outcome does not
    // say which divisor was zero.
    if (found.size() == 1 && found.front().is_variable) {
        const std::string_view name = found.front().text;
        e.text.push_back("Prawdopodobnie " + quoted(name) + " było równe 0, a przez zero dzielić nie można.");
        // An if cannot stand inside a for's header, so no guard is offered there and the example
        // stays empty.
        if (site.in_header) {
            e.text.emplace_back("Licznik pętli nie może być dzielony przez zero.");
        } else {
            e.text.push_back("Sprawdź dzielnik, zanim podzielisz: if ( " + quote_token(name) + " != 0 ) ...");
            e.example = guarded(source, report, span, name);
        }
    } else if (found.size() == 1 && found.front().is_zero) {
        // A literal 0 needs no guess about a value, so the text states it outright and proposes no
        // guard.
        e.text.emplace_back("Dzielnik 0 stoi w programie wprost, a przez zero dzielić nie można.");
    } else if (!found.empty()) {
        std::string names;
        for (const Divisor& divisor : found)
            names += (names.empty() ? "" : ", ") + quoted(divisor.text);
        e.text.push_back("Jeden z dzielników (" + names + ") był równy 0, a przez zero dzielić nie można.");
    }
}

void explain_cause(Explanation& e, std::string_view source, const CheckReport& report, TokenSpan span)
{
    // Quoted once here, as each of the messages below names the statement it happened in.
    const std::string statement = statement_text(report, span);
    switch (e.message) {
    case Message::runtime_error:
        e.text.push_back("Podczas wykonywania " + statement + " liczba całkowita została podzielona przez zero.");
        explain_division(e, source, report, span);
        return;
    case Message::division_by_zero:
        e.text.push_back("Podczas wykonywania " + statement + " liczba całkowita została podzielona przez zero,");
        e.text.emplace_back("więc wykonywanie przerwano.");
        explain_division(e, source, report, span);
        return;
    case Message::input_not_a_number: {
        // The statement is not null here: first_error chooses this message only after finding a
        // cin with this same span.
        const record::Input& input = report.statements.input(*site_of(report.statements, span).statement);
        const std::string_view variable = report.tokens.text(input.token);
        e.text.push_back("Instrukcja " + statement + " dostała tekst, który nie jest liczbą.");
        if (input.target.type == type_int)
            e.text.push_back("Zmienna " + quoted(variable) + " jest typu int: wpisz liczbę całkowitą, np. 12.");
        else if (report.separator == ',')
            e.text.push_back("Zmienna " + quoted(variable) + " jest typu float: wpisz liczbę z przecinkiem, np. 2,5.");
        else
            e.text.push_back("Zmienna " + quoted(variable) + " jest typu float: wpisz liczbę z kropką, np. 2.5.");
        return;
    }
    case Message::int_out_of_range:
        e.text.push_back("Podczas wykonywania " + statement + " wynik nie zmieścił się w typie int");
        e.text.emplace_back("(od -2147483648 do 2147483647). Dla tak dużych liczb użyj zmiennej typu float.");
        return;
    // The last token of the span is the name used as the update's value, the same one first_error
    // put into the message it compared.
    case Message::not_a_number:
        e.text.push_back("Zmiana licznika " + statement + " używa " + quoted(report.tokens.text(span.last))
                         + ", które nie było zadeklarowane, gdy pętla się zaczęła.");
        e.text.emplace_back("Zadeklaruj ją przed pętlą, a nie w bloku, który mógł się nie wykonać.");
        return;
    // Messages without a text of their own here, such as an unclosed brace, get the general
    // explanation, line by line, under the quoted statement.
    default:
        e.text.push_back("Podczas wykonywania " + statement + ":");
        for (std::string& line : split_lines(explanation_of(e.message).text))
            e.text.push_back(std::move(line));
        return;
    }
}

} // namespace

std::optional<Explanation> explain_run(std::string_view source, const CheckReport& report,
                                       std::optional<TokenSpan> error_span, const RunOutcome& outcome)
{
    // A run that finished, was stopped or ran out of input without reporting an error has nothing
    // to explain, even if a span is given.
    if (!error_span || !(outcome.error_reported || outcome.status == RunOutcome::Status::abandoned))
        return std::nullopt;
    // Token offsets are counted in the report's text and would not fit a source of another length,
    // so the report's text is used then. Only the lengths are compared.
    if (source.size() != report.tokens.source().size())
        source = report.tokens.source();
    const TokenSpan span = *error_span;
    // Both ends have to be tokens of the report, in order, before the statement can be quoted and
    // its place found.
    const bool has_statement = within(report, span.first) && within(report, span.last) && span.first <= span.last;
    Explanation e;
    if (has_statement) {
        const std::optional<Message> message = first_error(report, span, outcome);
        // An error text that matches no known message gives no explanation rather than a guess.
        if (!message)
            return std::nullopt;
        e.message = *message;
        explain_cause(e, source, report, span);
        place_at(e, SourceText(source),
                 static_cast<std::size_t>(report.tokens.text(span.first).data() - report.tokens.source().data()));
    } else {
        // A failure the run form made for a place with no statement.
        if (outcome.error_text == message_template(Message::nesting_too_deep))
            e.message = Message::nesting_too_deep;
        else if (outcome.error_text == message_template(Message::unmatched_brace))
            e.message = Message::unmatched_brace;
        else
            return std::nullopt;
        // With no statement to quote, the general text is used alone and no place is set.
        e.text = split_lines(explanation_of(e.message).text);
    }
    const MessageExplanation general = explanation_of(e.message);
    e.section = general.section;
    // Keeps the guarded line when explain_division found one that passed the check; in other cases
    // the message's general example is shown.
    if (e.example.lines.empty())
        e.example = { split_lines(general.example) };
    return e;
}

} // namespace tarvik
