#include "interp/run_explanation.h"

#include "analysis/conversions.h"
#include "analysis/message_explanations.h"

#include <algorithm>

namespace tarvik {
namespace {

bool within(const CheckReport& report, int k) { return k >= 0 && k < report.tokens.size(); }

// Which message the first error was: a report's console line is the cin's
// own after a cin, else a division's; a run abandoned says why in its text.
std::optional<Message> first_error(const CheckReport& report, TokenSpan span, const RunOutcome& outcome)
{
    if (outcome.error_reported)
        return report.tokens.text(span.first) == "cin" ? Message::input_not_a_number : Message::runtime_error;
    if (outcome.status != RunOutcome::Status::abandoned)
        return std::nullopt;
    for (const Message m : { Message::division_by_zero, Message::int_out_of_range, Message::unmatched_brace,
                             Message::nesting_too_deep })
        if (outcome.error_text == message_template(m))
            return m;
    if (outcome.error_text == format_message(Message::not_a_number, report.tokens.text(span.last)))
        return Message::not_a_number;
    return std::nullopt;
}

// The statement's tokens, as an explanation quotes them.
std::string statement_text(const CheckReport& report, TokenSpan span)
{
    std::string text;
    for (int k = span.first; k <= span.last && character_count(text) <= max_quoted_token; ++k)
        text += (k > span.first ? " " : "") + std::string(report.tokens.text(k));
    return "„" + quote_token(text) + "”";
}

std::string quoted(std::string_view name) { return "'" + quote_token(name) + "'"; }

// The divisors in the statement that can be zero: int variables and the
// numbers 0 and -1, after "/" in a chain or "/=".
std::vector<std::string_view> divisors(const CheckReport& report, TokenSpan span)
{
    std::vector<std::string_view> found;
    for (int k = span.first; k < span.last; ++k) {
        const std::string_view op = report.tokens.text(k);
        if (op != "/" && op != "/=")
            continue;
        const std::string_view divisor = report.tokens.text(k + 1);
        const auto number = parse_int(divisor);
        if (report.symbols.type_of(divisor) == type_int || (number && (*number == 0 || *number == -1)))
            if (std::find(found.begin(), found.end(), divisor) == found.end())
                found.push_back(divisor);
    }
    return found;
}

// The statement behind "if ( divisor != 0 )", when it stands whole on one line
// and the guarded text passes the check.
Example guarded(std::string_view source, const CheckReport& report, TokenSpan span, std::string_view divisor)
{
    if (report.tokens.text(span.last) != ";" || report.tokens.line(span.first) != report.tokens.line(span.last)
        || !starts_with_letter(divisor))
        return {};
    const auto offset_of = [&](int k) {
        return static_cast<std::size_t>(report.tokens.text(k).data() - report.tokens.source().data());
    };
    const SourceText lines(source);
    const int line = report.tokens.line(span.first);
    const std::string_view text = lines.line(line);
    const std::size_t start = lines.line_start(line);
    std::string corrected(text);
    corrected.insert(offset_of(span.first) - start, "if ( " + std::string(divisor) + " != 0 ) ");
    corrected.erase(0, corrected.find_first_not_of(' '));
    if (character_count(corrected) > max_quoted_line)
        return {};
    Example example { { std::move(corrected) }, line + 1, line + 1 };
    if (!check_source(with_example(source, example), report.separator, Recording::report_only).passed)
        return {};
    return example;
}

// What is known of a division by zero.
void explain_division(Explanation& e, std::string_view source, const CheckReport& report, TokenSpan span)
{
    const std::vector<std::string_view> found = divisors(report, span);
    const bool loop_part = report.tokens.text(span.last) != ";";
    if (found.size() == 1 && starts_with_letter(found.front())) {
        e.text.push_back("Prawdopodobnie " + quoted(found.front()) + " było równe 0, a przez zero dzielić nie można.");
        if (loop_part)
            e.text.emplace_back("Licznik pętli nie może być dzielony przez zero.");
        else
            e.text.push_back("Sprawdź dzielnik, zanim podzielisz: if ( " + quote_token(found.front()) + " != 0 ) ...");
        e.example = guarded(source, report, span, found.front());
    } else if (found.size() == 1 && found.front() == "0") {
        e.text.emplace_back("Dzielnik 0 stoi w programie wprost, a przez zero dzielić nie można.");
    } else if (!found.empty()) {
        std::string names;
        for (const std::string_view divisor : found)
            names += (names.empty() ? "" : ", ") + quoted(divisor);
        e.text.push_back("Jeden z dzielników (" + names + ") był równy 0, a przez zero dzielić nie można.");
    }
}

void explain_cause(Explanation& e, std::string_view source, const CheckReport& report, TokenSpan span)
{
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
        const std::string_view variable = within(report, span.first + 2) ? report.tokens.text(span.first + 2) : "";
        e.text.push_back("Instrukcja " + statement + " dostała tekst, który nie jest liczbą.");
        if (report.symbols.type_of(variable) == type_int)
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
    case Message::not_a_number:
        e.text.push_back("Zmiana licznika " + statement + " używa " + quoted(report.tokens.text(span.last))
                         + ", które nie było zadeklarowane, gdy pętla się zaczęła.");
        e.text.emplace_back("Zadeklaruj ją przed pętlą, a nie w bloku, który mógł się nie wykonać.");
        return;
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
    if (!error_span || !(outcome.error_reported || outcome.status == RunOutcome::Status::abandoned))
        return std::nullopt;
    if (source.size() != report.tokens.source().size())
        source = report.tokens.source();
    const TokenSpan span = *error_span;
    const bool has_statement = within(report, span.first) && within(report, span.last) && span.first <= span.last;
    Explanation e;
    if (has_statement) {
        const std::optional<Message> message = first_error(report, span, outcome);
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
        e.text = split_lines(explanation_of(e.message).text);
    }
    const MessageExplanation general = explanation_of(e.message);
    e.section = general.section;
    if (e.example.lines.empty())
        e.example = { split_lines(general.example) };
    return e;
}

} // namespace tarvik
