// Mistakes behind the checker's diagnostics of statements.
#include "analysis/conversions.h"
#include "analysis/message_explanations.h"
#include "analysis/mistakes.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarvik {
namespace {

// False for an index outside the token list, so callers can probe neighbours such as t - 1 or t -
// 3 without testing the bounds first. The range tests must stay ahead of the text lookup.
bool is(const Diagnosis& d, int k, std::string_view text) { return k >= 0 && k < d.tokens().size() && d.text(k) == text; }

template <std::size_t N>
bool is_one_of(const Diagnosis& d, int k, const std::array<std::string_view, N>& set)
{
    return std::any_of(set.begin(), set.end(), [&](std::string_view text) { return is(d, k, text); });
}

constexpr std::array<std::string_view, 3> type_keywords { "int", "float", "bool" };
// These tokens bound a statement: the scans below that walk forwards or backwards from a token
// stop at them, so that they do not run into a neighbouring statement.
constexpr std::array<std::string_view, 3> statement_ends { ";", "{", "}" };
// Words that can rightly begin a statement. recognise_statement_mistake uses the set to keep them
// from being treated as unknown names.
constexpr std::array<std::string_view, 7> statement_keywords { "int", "float", "bool", "if", "for", "cin", "cout" };

int line_of_token(const Diagnosis& d, int k) { return d.tokens().line(k); }
std::string quoted(std::string_view token) { return "'" + quote_token(token) + "'"; }

// Builds a finding that starts at token k. The fallback is a ready-made snippet; it is passed by
// recognisers whose main example is built from the user's own line, and several of these leave
// that example empty when the statement is spread over lines in a way they do not rewrite.
Finding at_token(const Diagnosis& d, Mistake mistake, int k, std::vector<std::string> text, Example example,
                 std::string_view section, std::string_view fallback = {})
{
    return { mistake, d.offset_of(k), std::move(text), std::move(example), fallback, section };
}

// An example that does not depend on the user's source. Each "\n" in the literal separates two of
// its lines.
Example generic(std::string_view lines) { return { split_lines(lines) }; }

// The end of the statement that token k begins: past its ";" when that stands
// on the same line, else the end of the line.
std::size_t statement_end_on_line(const Diagnosis& d, int k)
{
    const int line = line_of_token(d, k);
    // Whole tokens are compared, so a semicolon inside a longer token does not end the statement.
    // The scan also stops at the first token of another line, which keeps the result on the line
    // of token k.
    for (int j = k; j < d.tokens().size() && line_of_token(d, j) == line; ++j)
        if (d.text(j) == ";")
            return d.end_of(j);
    return d.source.line_start(line) + d.line_text(line).size();
}

// A line with texts put in at offsets of the source, the last offset first.
std::string with_inserts(const Diagnosis& d, int line, std::vector<std::pair<std::size_t, std::string_view>> inserts)
{
    std::string text(d.line_text(line));
    // An insertion shifts only what follows it, so going from the last offset to the first keeps
    // the remaining ones valid. For "cout << a ;" with "{ " at 0 and " }" at 11, the closing brace
    // goes in first and the result is "{ cout << a ; }".
    std::sort(inserts.begin(), inserts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The offsets count from the start of the source, so the line's own start is subtracted. Each
    // one must lie on this line or at its end.
    for (const auto& [offset, insert] : inserts)
        text.insert(offset - d.source.line_start(line), insert);
    return text;
}

std::optional<Finding> comment(const Diagnosis& d)
{
    // Neither the message nor the token is looked at here: the result of comment_before for the
    // offset decides alone. As this recogniser is the first in the list, its finding wins over
    // those of the others.
    if (const auto start = comment_before(d, d.offset))
        return comment_finding(d, *start);
    return std::nullopt;
}

std::optional<Finding> int_main(const Diagnosis& d)
{
    const int t = d.token();
    // The message is tested as well as the word because int is an ordinary type keyword elsewhere;
    // it is this mistake only where main was expected. A void met later as an undeclared name is
    // handled by other_cpp_word.
    if (d.message() != Message::expected_main || !(is(d, t, "int") || is(d, t, "void")))
        return std::nullopt;
    return at_token(d, Mistake::int_main, t,
                    { "W Tarviku przed main nie ma typu: program zaczyna się od samego main ( ) {, bez "
                      + quoted(d.text(t)) + "." },
                    frame_example(d, 0), "program");
}

std::optional<Finding> using_namespace(const Diagnosis& d)
{
    const int t = d.token();
    if (!is(d, t, "using"))
        return std::nullopt;
    // Where main was expected, the example shows the program's frame. Under another message the
    // statement is cut out, from using up to its ";" or to the end of the line when the line has
    // none.
    Example example = d.message() == Message::expected_main ? frame_example(d, 0)
                                                             : deletion(d, d.offset_of(t), statement_end_on_line(d, t));
    return at_token(d, Mistake::using_namespace, t,
                    { "Wiersz using namespace std ; nie jest w Tarviku potrzebny: cin i cout działają bez niego.",
                      "Usuń go." },
                    std::move(example), "program");
}

std::optional<Finding> return_statement(const Diagnosis& d)
{
    const int t = d.token();
    // With no return in the language, the word is reported as an undeclared name. The same message
    // covers else, while and endl, so each of these recognisers tests the word too.
    if (d.message() != Message::undeclared || !is(d, t, "return"))
        return std::nullopt;
    return at_token(d, Mistake::return_statement, t,
                    { "Tarvik nie potrzebuje return: program kończy się sam po ostatniej instrukcji w main.",
                      "Usuń tę instrukcję." },
                    deletion(d, d.offset_of(t), statement_end_on_line(d, t)), "program");
}

// The "(" and ")" of the header of the if whose body ends just before token k.
std::optional<std::pair<int, int>> if_header_before(const Diagnosis& d, int k)
{
    // The search goes backwards from the token before k. It first finds the ")" that closes the
    // header, in one of two ways depending on whether the body ends in "}" or in ";", and then the
    // "(" that opens it.
    const int last = k - 1;
    int close = -1;
    if (is(d, last, "}")) {
        int depth = 0;
        for (int j = last; j >= 0; --j) {
            // Going backwards, "}" opens a level and "{" closes it, so the depth returns to 0 at
            // the brace that matches the last one. In "if ( a > 0 ) { b = 1 ; }" this is the "{",
            // and close becomes the ")" just before it.
            depth += is(d, j, "}") ? 1 : is(d, j, "{") ? -1 : 0;
            if (depth == 0) {
                close = j - 1;
                break;
            }
        }
    } else if (is(d, last, ";")) {
        // A body without braces is a single statement, so the scan starts before its ";" and gives
        // up at the end of an earlier statement. In "if ( a > 0 ) b = 1 ;" it passes 1, = and b
        // and stops at the ")".
        for (int j = last - 1; j >= 0 && !is_one_of(d, j, statement_ends); --j) {
            if (is(d, j, ")")) {
                close = j;
                break;
            }
        }
    }
    // close is still -1 when the code before k has neither shape or no match was found, and is()
    // rejects that index too. A block without a header before it fails here as well.
    if (!is(d, close, ")"))
        return std::nullopt;
    int open = close - 1;
    while (open >= 0 && !is(d, open, "(")) {
        // A for header has semicolons between its parentheses, so the search ends at one of them
        // and the loop's header is not taken for that of an if.
        if (is_one_of(d, open, statement_ends))
            return std::nullopt;
        --open;
    }
    if (!is(d, open - 1, "if"))
        return std::nullopt;
    return std::pair { open, close };
}

// The header "if ( ... )" with the opposite of the condition between two tokens.
std::string opposite_header(const Diagnosis& d, int open, int close)
{
    static constexpr std::pair<std::string_view, std::string_view> opposites[] {
        { "==", "!=" }, { "!=", "==" }, { "<", ">=" }, { ">=", "<" }, { ">", "<=" }, { "<=", ">" },
    };
    std::string condition;
    // Set at the first comparison found, after which the remaining tokens are copied as they
    // stand. The tokens "a", ">", "5" become "a <= 5".
    bool negated = false;
    for (int k = open + 1; k < close; ++k) {
        std::string_view token = d.text(k);
        for (const auto& [comparison, opposite] : opposites) {
            if (!negated && token == comparison) {
                token = opposite;
                negated = true;
                break;
            }
        }
        condition += (condition.empty() ? "" : " ") + std::string(token);
    }
    // Without a comparison the condition is a bool value: true and false change places, and a
    // variable t becomes "t == false".
    if (!negated)
        condition = condition == "true" ? "false" : condition == "false" ? "true" : condition + " == false";
    return "if ( " + condition + " )";
}

std::optional<Finding> else_branch(const Diagnosis& d)
{
    const int t = d.token();
    if (d.message() != Message::undeclared || !is(d, t, "else"))
        return std::nullopt;
    constexpr std::string_view fallback = "int a = 5 , b ;\nif ( a > 0 ) b = 1 ; if ( a <= 0 ) b = 2 ;";
    std::vector<std::string> text { "Tarvik nie ma else. Zamiast else napisz drugi if z przeciwnym warunkiem," };
    const auto header = if_header_before(d, t);
    // No usable if stands before the else, so there is no condition to reverse. The text then
    // shows a fixed pair of conditions, and the snippet serves as the main example.
    if (!header) {
        text.emplace_back("np. po if ( a > 5 ) napisz if ( a <= 5 ).");
        return at_token(d, Mistake::else_branch, t, std::move(text), generic(fallback), "if");
    }
    // The new header replaces just the word else. After "if ( a > 0 ) b = 1 ;" the line "else b =
    // 2 ;" becomes "if ( a <= 0 ) b = 2 ;".
    const std::string opposite = opposite_header(d, header->first, header->second);
    text.push_back("tu: " + quote_token(opposite) + ".");
    return at_token(d, Mistake::else_branch, t, std::move(text), corrected_line(d, d.offset_of(t), d.end_of(t), opposite),
                    "if", fallback);
}

std::optional<Finding> while_loop(const Diagnosis& d)
{
    const int t = d.token();
    // A while header does not say which variable counts or by what step, so the example is a fixed
    // for loop and not a rewriting of the user's line.
    if (d.message() != Message::undeclared || !(is(d, t, "while") || is(d, t, "do")))
        return std::nullopt;
    return at_token(d, Mistake::while_loop, t,
                    { "Tarvik nie ma pętli while (ani do ... while). Każdą pętlę zapisz jako for:",
                      "for ( int i = 0 ; i < 10 ; i ++ ) { ... }" },
                    generic("int s = 0 ;\nfor ( int i = 0 ; i < 10 ; i ++ ) s += i ;"), "for");
}

std::optional<Finding> endl(const Diagnosis& d)
{
    const int t = d.token();
    if (d.message() != Message::undeclared || !is(d, t, "endl"))
        return std::nullopt;
    Example example;
    // The example stays empty when "<<" does not stand just before endl on the same line; the
    // snippet passed as the fallback does not depend on that.
    if (is(d, t - 1, "<<") && line_of_token(d, t - 1) == line_of_token(d, t)) {
        const bool item_before = t >= 2 && line_of_token(d, t - 2) == line_of_token(d, t);
        // Straight after cout, removing endl would leave nothing to print, so an empty string
        // takes its place: "cout << endl ;" becomes "cout << \"\" ;".
        if (is(d, t - 2, "cout"))
            example = corrected_line(d, d.offset_of(t), d.end_of(t), "\"\"");
        else
            example = corrected_line(d, item_before ? d.end_of(t - 2) : d.offset_of(t - 1), d.end_of(t), "");
    }
    return at_token(d, Mistake::endl, t,
                    { "endl nie jest potrzebne: każde cout wypisuje swój własny wiersz, a następne cout zaczyna nowy.",
                      "Tak samo nie trzeba pisać \"\\n\"." },
                    std::move(example), "cout", "int a = 5 ;\ncout << a ;");
}

// Words of C++ that the language lacks.
struct ForeignWord {
    std::string_view word;
    std::string_view instead; // the word of the language that does its work, if any
};
// An empty second field means that no single word of the language can replace the first. The
// finding then has no example and lists the types and statements that do exist.
constexpr ForeignWord foreign_words[] {
    { "double", "float" }, { "long", "int" }, { "short", "int" }, { "unsigned", "" }, { "char", "" }, { "string", "" },
    { "const", "" }, { "auto", "" }, { "switch", "" }, { "case", "" }, { "break", "" }, { "continue", "" },
    { "goto", "" }, { "void", "" }, { "printf", "cout" }, { "scanf", "cin" }, { "puts", "cout" }, { "getline", "cin" },
    { "sqrt", "" }, { "pow", "" }, { "abs", "" }, { "exit", "" }, { "system", "" }, { "struct", "" }, { "class", "" },
    { "std", "" },
};

std::optional<Finding> other_cpp_word(const Diagnosis& d)
{
    const int t = d.token();
    if (d.message() != Message::undeclared || t < 0)
        return std::nullopt;
    for (const ForeignWord& foreign : foreign_words) {
        // The match is exact and depends on case, so "Double" is not caught here and goes on to
        // the later recognisers.
        if (d.text(t) != foreign.word)
            continue;
        std::vector<std::string> text { "Tarvik nie zna słowa " + quoted(foreign.word)
                                        + ": to słowo C++, którego ten język nie ma." };
        Example example;
        if (!foreign.instead.empty()) {
            text.push_back("Zamiast niego napisz " + quoted(foreign.instead) + ".");
            example = corrected_line(d, d.offset_of(t), d.end_of(t), foreign.instead);
        } else {
            text.emplace_back("Typy zmiennych to int, float i bool; instrukcje: przypisanie, if, for, cin i cout.");
        }
        return at_token(d, Mistake::other_cpp_word, t, std::move(text), std::move(example), "program");
    }
    return std::nullopt;
}

std::optional<Finding> missing_semicolon(const Diagnosis& d)
{
    static constexpr Message after_a_statement[] {
        Message::expected_declaration_end, Message::expected_declaration_continuation, Message::expected_chain_operator,
        Message::expected_semicolon,       Message::expected_output_continuation,
    };
    // The statement ends before a token on a later line, or before a "}".
    const int t = d.token();
    // t < 1 means that there is no token before the error to put a semicolon after. If that token
    // is already ";", "{" or "}", no statement is left open there.
    if (std::find(std::begin(after_a_statement), std::end(after_a_statement), d.message()) == std::end(after_a_statement)
        || t < 1 || is_one_of(d, t - 1, statement_ends))
        return std::nullopt;
    const bool at_line_end = line_of_token(d, t - 1) < line_of_token(d, t);
    if (!at_line_end && !is(d, t, "}"))
        return std::nullopt;
    const std::size_t end = d.end_of(t - 1);
    Example example = corrected_line(d, end, end, " ;");
    // The semicolon is only a guess until example_fixes accepts the line with " ;" put in. When it
    // does not, the later recognisers get their turn.
    if (!example_fixes(d, example))
        return std::nullopt;
    Finding f { Mistake::missing_semicolon, end,
                { at_line_end ? "Na końcu wiersza " + std::to_string(line_of_token(d, t - 1) + 1) + " brakuje średnika ;."
                              : std::string("Przed nawiasem } brakuje średnika ;."),
                  "Każda instrukcja kończy się średnikiem, także wtedy, gdy następna zaczyna się w nowym wierszu." },
                std::move(example), {}, explanation_of(d.message()).section };
    // Records that example_fixes has already accepted this example. It has to be set by hand,
    // since the braces above do not fill it in.
    f.example_checked = true;
    return f;
}

// The "cout" of the statement whose item token k is; -1 when it is none's.
int cout_of(const Diagnosis& d, int k)
{
    // Steps back over pairs of "<<" and an item. In "cout << a << b" with k at b, index 4, at goes
    // 3, 1, -1, and token 0 is the cout.
    int at = k - 1;
    while (is(d, at, "<<"))
        at -= 2;
    // The test of k - 1 is needed for the cout itself: with k on it, the loop does not run and at
    // + 1 is k, which would pass as its own item.
    return is(d, k - 1, "<<") && is(d, at + 1, "cout") ? at + 1 : -1;
}

// A bool variable where a number must stand: in cout, in cin, or elsewhere.
std::optional<Finding> bool_variable(const Diagnosis& d)
{
    const int t = d.token();
    if (d.message() != Message::undeclared || t < 0)
        return std::nullopt;
    const std::string name = quoted(d.text(t));
    // These two are literals and not variables, so they are dealt with before the symbol table is
    // asked. Those printed by a cout do not get this far, because cout_literal stands earlier in
    // the list.
    if (is(d, t, "true") || is(d, t, "false"))
        return at_token(d, Mistake::bool_as_number, t,
                        { name + " to wartość typu bool, a tu potrzebna jest liczba albo zmienna typu int lub float." },
                        generic("bool t = true ; int a = 0 ;\nif ( t ) a = 1 ;"), "zmienne");
    // From here on the name is one the symbol table holds as bool, so the trouble is its type and
    // not a lacking declaration. Names of another type, or of none, are left to the later
    // recognisers.
    if (d.report.symbols.type_of(d.text(t)) != type_bool)
        return std::nullopt;
    if (is(d, t - 1, ">>") && is(d, t - 2, "cin"))
        return at_token(d, Mistake::cin_bool, t,
                        { name + " jest zmienną typu bool, a cin wczytuje tylko liczby do zmiennych int i float.",
                          "Wczytaj liczbę i sprawdź ją w if, np. if ( n == 1 ) t = true ;" },
                        generic("int n ; bool t = false ;\ncin >> n ; if ( n == 1 ) t = true ;"), "cin");
    // Neither cin nor cout: the variable stands where a number is needed, for instance in a
    // calculation, and a fixed example shows how a bool is used in an if.
    const int first = cout_of(d, t);
    if (first < 0)
        return at_token(d, Mistake::bool_as_number, t,
                        { name + " jest zmienną typu bool (true albo false), a tu potrzebna jest liczba:",
                          "zmienna typu int albo float." },
                        generic("bool t = true ; int a = 0 ;\nif ( t ) a = 1 ;"), "zmienne");
    // The cout twice, for either value, each with the value's name as a string.
    const int line = line_of_token(d, first);
    const std::size_t end = statement_end_on_line(d, first);
    Example example;
    // The rewriting works on the text of a single line. If the variable stands on a later line
    // than its cout, the example stays empty.
    if (line_of_token(d, t) == line) {
        const std::size_t start = d.source.line_start(line);
        const std::string_view text = d.line_text(line);
        const std::string_view statement = text.substr(d.offset_of(first) - start, end - d.offset_of(first));
        // The variable's position within the statement, not within the line, because printing
        // edits a copy of the statement alone. Each call starts from a fresh copy, so the position
        // holds for both values.
        const std::size_t at = d.offset_of(t) - d.offset_of(first);
        const auto printing = [&](std::string_view value) {
            std::string copy(statement);
            copy.replace(at, d.text(t).size(), "\"" + std::string(value) + "\"");
            return copy;
        };
        const std::string indent(text.substr(0, text.find_first_not_of(' ')));
        const std::string variable(d.text(t));
        // "cout << t ;" becomes "if ( t ) { cout << \"true\" ; }" and, below it, "if ( t == false
        // ) { cout << \"false\" ; }". Whatever stood before the cout stays on the first line, and
        // whatever followed the statement moves to the end of the second.
        example = corrected_lines(line, line,
                                  { std::string(text.substr(0, d.offset_of(first) - start)) + "if ( " + variable + " ) { "
                                        + printing("true") + " }",
                                    indent + "if ( " + variable + " == false ) { " + printing("false") + " }"
                                        + std::string(text.substr(end - start)) });
    }
    return at_token(d, Mistake::cout_bool, t,
                    { name + " jest zmienną typu bool, a cout wypisuje tylko napisy i zmienne int i float.",
                      "Wypisz napis zależnie od wartości: if ( " + quote_token(d.text(t)) + " ) { cout << \"true\" ; }" },
                    std::move(example), "cout", "bool t = true ;\nif ( t ) { cout << \"prawda\" ; }");
}

// A line with a declaration put before it, indented as it is.
Example declared_before(const Diagnosis& d, int line, std::string declaration)
{
    const std::string_view text = d.line_text(line);
    // Spaces alone count as indentation here; a tab ends it.
    const std::string indent(text.substr(0, text.find_first_not_of(' ')));
    return corrected_lines(line, line, { indent + declaration, std::string(text) });
}

// Whether token k, a name, is declared there.
bool declares(const Diagnosis& d, int k)
{
    // A name is declared right after a type keyword, or after a comma in a list that a type
    // keyword begins. In "int a , b ;" the b is found by the second way.
    if (is_one_of(d, k - 1, type_keywords))
        return true;
    if (!is(d, k - 1, ","))
        return false;
    // Walks back to the end of the previous statement, so that j + 1 is the first token of this
    // one. At the start of the program j reaches -1 and token 0 is tested.
    int j = k - 1;
    while (j >= 0 && !is_one_of(d, j, statement_ends))
        --j;
    return is_one_of(d, j + 1, type_keywords);
}

std::optional<Finding> declared_later(const Diagnosis& d)
{
    const int t = d.token();
    if (d.message() != Message::undeclared || t < 0)
        return std::nullopt;
    const std::string_view name = d.text(t);
    // The search starts after the use and takes the first declaration of the name that follows.
    // Later uses that declare nothing are passed over.
    for (int k = t + 1; k < d.tokens().size(); ++k) {
        if (d.text(k) != name || !declares(d, k))
            continue;
        // Goes back to the type keyword that begins the list. For c in "int a , b , c ;" it passes
        // both commas and stops at int, so the copied declaration reads "int c ;".
        int type = k - 1;
        while (type > 0 && !is_one_of(d, type, type_keywords))
            --type;
        // A declaration alone on the next line moves up; any other is copied.
        const int line = line_of_token(d, t);
        const int declared = line_of_token(d, k);
        const std::size_t start = d.source.line_start(declared);
        // Three things must hold: the declaration is on the very next line, its type keyword is
        // the first thing there, and only blanks follow its end. The two lines can then change
        // places whole; otherwise moving the line would drag other statements along.
        const bool alone = declared == line + 1 && d.offset_of(type) == start + d.line_text(declared).find_first_not_of(' ')
            && is_blank(d.line_text(declared).substr(statement_end_on_line(d, type) - start));
        Example example = alone
            ? corrected_lines(line, declared, { std::string(d.line_text(declared)), std::string(d.line_text(line)) })
            : declared_before(d, line, std::string(d.text(type)) + " " + std::string(name) + " ;");
        return at_token(d, Mistake::declared_later, t,
                        { "Zmienna " + quoted(name) + " jest zadeklarowana dopiero w wierszu "
                              + std::to_string(line_of_token(d, k) + 1) + ", a użyta już tutaj.",
                          "Deklaracja musi stać wyżej niż pierwsze użycie zmiennej: przenieś ją na początek main." },
                        std::move(example), "zmienne");
    }
    return std::nullopt;
}

// The optimal string alignment distance, at most `limit` + 1.
int distance(std::string_view a, std::string_view b, int limit)
{
    // Every letter of difference in length costs at least one step, so such pairs are over the
    // limit without filling the table. The shorter size is taken from the longer because the sizes
    // are unsigned and would wrap round.
    if (static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit)
        return limit + 1;
    std::vector<std::vector<int>> table(a.size() + 1, std::vector<int>(b.size() + 1));
    // Row 0 and column 0 hold the cost of turning a prefix into an empty text, one step for each
    // letter.
    for (std::size_t i = 0; i <= a.size(); ++i)
        table[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= b.size(); ++j)
        table[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three terms are a letter removed, a letter added, and a letter kept or replaced.
            table[i][j] = std::min({ table[i - 1][j] + 1, table[i][j - 1] + 1, table[i - 1][j - 1] + cost });
            // Two neighbouring letters that changed places count as one step, so "cuot" is 1 away
            // from "cout" and not 2. The index tests keep the look back by two inside the table.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                table[i][j] = std::min(table[i][j], table[i - 2][j - 2] + 1);
        }
    }
    // Results above the limit are all reported as limit + 1, so a caller can tell only that the
    // names are too far apart.
    return std::min(table[a.size()][b.size()], limit + 1);
}

std::string lower(std::string_view text)
{
    std::string result(text);
    // tolower is undefined for negative values other than EOF, and bytes above 0x7F are negative
    // where char is signed, hence the cast to unsigned char.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Typos are looked for in names this long at most.
constexpr std::size_t max_typo_name = 64;

// The declared name or keyword closest to a name: one letter away for a short
// name, two for a longer one; for names of one or two letters only a
// difference of case counts.
std::optional<std::string> nearest_name(const Diagnosis& d, std::string_view name)
{
    static constexpr std::string_view keywords[] { "int", "float", "bool", "if", "for", "cin", "cout", "main" };
    // The distance table grows with the product of the two lengths, so long names are left out
    // here and long candidates in consider.
    if (name.size() > max_typo_name)
        return std::nullopt;
    const int limit = name.size() <= 2 ? 0 : name.size() <= 4 ? 1 : 2;
    const std::string wanted = lower(name);
    std::optional<std::string> best;
    // distance never returns more than limit + 1, so starting there lets in only candidates within
    // the limit.
    int best_distance = limit + 1;
    const auto consider = [&](std::string_view candidate) {
        // A name must not be offered as its own correction.
        if (candidate == name || candidate.size() > max_typo_name)
            return;
        // Both sides are in lower case, so "Suma" and "suma" are 0 apart. This is how a difference
        // of case passes even when the limit is 0.
        const int found = distance(wanted, lower(candidate), limit);
        // A strict comparison keeps the first of equally near candidates. Declared names are
        // considered before keywords, so they win a tie.
        if (found < best_distance) {
            best_distance = found;
            best = std::string(candidate);
        }
    };
    for (const Symbol symbol : d.report.symbols.in_order())
        consider(d.report.symbols.name(symbol));
    for (const std::string_view keyword : keywords)
        consider(keyword);
    return best;
}

std::optional<Finding> misspelt_name(const Diagnosis& d)
{
    const int t = d.token();
    // A name that has a type in the symbol table is spelt as declared, so its error has another
    // cause and is left to other recognisers.
    if ((d.message() != Message::undeclared && d.message() != Message::undeclared_or_mismatch) || t < 0
        || d.report.symbols.type_of(d.text(t)) != type_none)
        return std::nullopt;
    const std::string_view name = d.text(t);
    const auto nearest = nearest_name(d, name);
    if (!nearest)
        return std::nullopt;
    std::vector<std::string> text { "Tarvik nie zna nazwy " + quoted(name) + ". Czy chodziło o " + quoted(*nearest) + "?" };
    if (lower(name) == lower(*nearest))
        text.push_back("Wielkość liter ma znaczenie: " + quoted(name) + " i " + quoted(*nearest) + " to dwie różne nazwy.");
    // The name corrected wherever it stands on its line.
    const int line = line_of_token(d, t);
    std::vector<std::pair<std::size_t, std::size_t>> places;
    // This loop goes from t to the start of the line and the next one from t + 1 to its end, so
    // that every token equal to the name is found once.
    for (int k = t; k >= 0 && line_of_token(d, k) == line; --k)
        if (d.text(k) == name)
            places.emplace_back(d.offset_of(k), d.end_of(k));
    for (int k = t + 1; k < d.tokens().size() && line_of_token(d, k) == line; ++k)
        if (d.text(k) == name)
            places.emplace_back(d.offset_of(k), d.end_of(k));
    // The correction may differ in length from the name, so the places are replaced from the last
    // to the first. In "sma = sma + 1 ;" the second sma changes before the first, whose offset
    // stays right.
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string corrected(d.line_text(line));
    for (const auto& [begin, end] : places)
        corrected.replace(begin - d.source.line_start(line), end - begin, *nearest);
    return at_token(d, Mistake::misspelt_name, t, std::move(text), corrected_lines(line, line, { std::move(corrected) }),
                    "zmienne");
}

// An undeclared name with none near it: the message's words, and the name
// declared before the line.
std::optional<Finding> undeclared_name(const Diagnosis& d)
{
    const int t = d.token();
    if (d.message() != Message::undeclared || t < 0)
        return std::nullopt;
    const MessageExplanation general = explanation_of(d.message());
    // Mistake::none says that no particular mistake was recognised. The proposed declaration uses
    // int whatever the name is used for.
    return at_token(d, Mistake::none, t, split_lines(with_token(general.text, d.text(t))),
                    declared_before(d, line_of_token(d, t), "int " + std::string(d.text(t)) + " ;"), general.section);
}

bool is_number_text(std::string_view text)
{
    // One leading minus is allowed, but a lone "-" leaves nothing behind and is refused. A point
    // is not a digit, so "3.5" does not count.
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Finding> decimal_comma(const Diagnosis& d)
{
    int comma = d.token();
    if (comma < 0)
        return std::nullopt;
    // The error may lie on the comma or on the token after it. In the second case the comma is one
    // step back.
    if (!is(d, comma, ","))
        --comma;
    // The three tokens must touch: "3,14" is a fraction, while "3 , 14" may be a list. A minus
    // after the comma, as in "3,-1", cannot belong to a fraction. The index tests come before the
    // texts of the neighbours are read.
    const bool written_together = is(d, comma, ",") && comma >= 1 && comma + 1 < d.tokens().size()
        && is_number_text(d.text(comma - 1)) && is_number_text(d.text(comma + 1)) && d.end_of(comma - 1) == d.offset_of(comma)
        && d.end_of(comma) == d.offset_of(comma + 1) && d.text(comma + 1).front() != '-';
    if (!written_together)
        return std::nullopt;
    const std::string with_point = std::string(d.text(comma - 1)) + "." + std::string(d.text(comma + 1));
    const std::string with_comma = std::string(d.text(comma - 1)) + "," + std::string(d.text(comma + 1));
    std::vector<std::string> text { "W programie liczby z ułamkiem zapisuje się z kropką: " + quote_token(with_point)
                                    + ", a nie " + quote_token(with_comma) + "." };
    // With this separator a comma is right in the data typed for cin and appears in printed
    // numbers, so the text has to tell the data from the program.
    if (d.report.separator == ',') {
        text.emplace_back("Przecinek wpisuje się tylko w danych dla cin (i z przecinkiem Tarvik wypisuje liczby):");
        text.emplace_back("tak każą polskie ustawienia systemu.");
    }
    return at_token(d, Mistake::decimal_comma, comma, std::move(text),
                    corrected_line(d, d.offset_of(comma - 1), d.end_of(comma + 1), with_point), "liczby");
}

std::optional<Finding> chained_input(const Diagnosis& d)
{
    // The names after "cin >>", joined by ">>" or by commas.
    const int t = d.token();
    const auto joins = [&](int k) { return is(d, k, ">>") || is(d, k, ","); };
    // The input up to the error has a fixed shape: cin, ">>", one name, and then a joining token
    // at t where the semicolon was expected. So the cin is at t - 3 and the first name at t - 1.
    if (d.message() != Message::expected_semicolon || !joins(t) || !is(d, t - 2, ">>") || !is(d, t - 3, "cin"))
        return std::nullopt;
    std::string statements;
    int k = t - 1;
    // Each turn writes one statement and moves on by a joining token and a name. "cin >> a >> b ,
    // c ;" gives "cin >> a ; cin >> b ; cin >> c ;". It stops when no joining token follows, or
    // when what comes after it does not begin with a letter.
    for (;;) {
        statements += (statements.empty() ? "" : " ") + std::string("cin >> ") + std::string(d.text(k)) + " ;";
        if (!joins(k + 1) || k + 2 >= d.tokens().size() || !starts_with_letter(d.text(k + 2)))
            break;
        k += 2;
    }
    const int cin = t - 3;
    // The new statements bring their own semicolons, so an existing one is replaced with the rest;
    // otherwise two would stand at the end.
    const int end = is(d, k + 1, ";") ? k + 1 : k;
    Example example;
    if (line_of_token(d, end) == line_of_token(d, cin))
        example = corrected_line(d, d.offset_of(cin), d.end_of(end), statements);
    return at_token(d, Mistake::chained_input, t,
                    { "Jedno cin wczytuje jedną zmienną. Dla każdej zmiennej napisz osobne cin:", quote_token(statements) },
                    std::move(example), "cin", "int a , b ;\ncin >> a ; cin >> b ;");
}

std::optional<Finding> cout_literal(const Diagnosis& d)
{
    const int t = d.token();
    if (t < 0)
        return std::nullopt;
    const std::string_view token = d.text(t);
    // A minus counts only with a digit behind it, so a lone "-" is not taken for a number.
    const bool number = d.message() == Message::expected_output_item
        && ((token.front() >= '0' && token.front() <= '9')
            || (token.size() > 1 && token.front() == '-' && token[1] >= '0' && token[1] <= '9'));
    // true and false arrive with the general message for undeclared names, which also occurs
    // outside output. cout_of confirms that the word is an item of a cout.
    const bool truth = d.message() == Message::undeclared && (token == "true" || token == "false") && cout_of(d, t) >= 0;
    if (!number && !truth)
        return std::nullopt;
    // The literal with quotes round it, so that "cout << 5 ;" turns into "cout << \"5\" ;".
    const std::string as_string = "\"" + std::string(d.source.text().substr(d.offset_of(t), token.size())) + "\"";
    return at_token(d, Mistake::cout_literal, t,
                    { "cout wypisuje napisy w cudzysłowie i zmienne int i float, a nie wartości wpisane wprost.",
                      std::string(number ? "Liczbę" : "Słowo") + " wpisz do napisu: cout << " + quote_token(as_string) + " ;" },
                    corrected_line(d, d.offset_of(t), d.end_of(t), as_string), "cout", "cout << \"5\" ;");
}

std::optional<Finding> computation_in_output(const Diagnosis& d)
{
    static constexpr std::array<std::string_view, 4> operators { "+", "-", "*", "/" };
    const int t = d.token();
    // The item before the operator has already been accepted, so the error lies on the operator
    // itself: in "cout << a * 2 ;" the token is "*".
    if (d.message() != Message::expected_output_continuation || !is_one_of(d, t, operators))
        return std::nullopt;
    return at_token(d, Mistake::computation_in_output, t,
                    { "Za << w cout stoi napis albo zmienna, a nie działanie.",
                      "Wynik zapisz najpierw w zmiennej i wypisz tę zmienną." },
                    generic("int a = 5 , w ;\nw = a * 2 ; cout << \"Wynik: \" << w ;"), "cout");
}

std::optional<Finding> unbraced_body(const Diagnosis& d)
{
    const int t = d.token();
    if (d.message() != Message::expected_body || !(is(d, t, "cout") || is(d, t, "cin")))
        return std::nullopt;
    // Finds the end of the statement that should stand in braces. If the tokens run out first, end
    // equals their count, and is() then refuses it in both branches below.
    int end = t + 1;
    while (end < d.tokens().size() && !is_one_of(d, end, statement_ends))
        ++end;
    const int first = line_of_token(d, t);
    Example example;
    // When the whole statement is on one line, both braces go there: "if ( a > 0 ) cout << a ;"
    // becomes "if ( a > 0 ) { cout << a ; }". A statement that ends on the next line gets one
    // brace on each. Any other layout leaves the example empty.
    if (is(d, end, ";") && line_of_token(d, end) == first) {
        example = corrected_lines(first, first,
                                  { with_inserts(d, first, { { d.offset_of(t), "{ " }, { d.end_of(end), " }" } }) });
    } else if (is(d, end, ";") && line_of_token(d, end) == first + 1) {
        example = corrected_lines(first, first + 1, { with_inserts(d, first, { { d.offset_of(t), "{ " } }),
                                                      with_inserts(d, first + 1, { { d.end_of(end), " }" } }) });
    }
    const std::string statement(d.text(t));
    return at_token(d, Mistake::unbraced_body, t,
                    { "Bez nawiasów { } po if ( ... ) i po for ( ... ) może stać tylko jedno przypisanie.",
                      "Instrukcję " + statement + " umieść w nawiasach { }, np. if ( a > 0 ) { " + statement
                          + (statement == "cout" ? " << a ; }" : " >> a ; }") },
                    std::move(example), "bloki", "int a = 1 ;\nif ( a > 0 ) { cout << a ; }");
}

std::optional<Finding> loop_variable_redeclared(const Diagnosis& d)
{
    const int t = d.token();
    if (d.message() != Message::loop_variable_exists || !is_one_of(d, t - 1, type_keywords))
        return std::nullopt;
    const std::string name = quote_token(d.text(t));
    // The cut runs from the start of the type keyword to the start of the name, so the space
    // between them goes too: "for ( int i = 0" becomes "for ( i = 0".
    return at_token(d, Mistake::loop_variable_redeclared, t,
                    { "Zmienna '" + name + "' jest już zadeklarowana (np. w poprzedniej pętli) i drugi raz nie można.",
                      "W tej pętli napisz ją bez typu: for ( " + name + " = 0 ; ... )." },
                    corrected_line(d, d.offset_of(t - 1), d.offset_of(t), ""), "for");
}

std::optional<Finding> too_many_variables(const Diagnosis& d)
{
    const Message m = d.message();
    if (m != Message::too_many_ints && m != Message::too_many_floats && m != Message::too_many_bools)
        return std::nullopt;
    const std::string_view type = m == Message::too_many_ints ? "int" : m == Message::too_many_floats ? "float" : "bool";
    // The variable that does not fit is the one after the last place, hence capacity + 1. No
    // example is given, since the advice concerns the whole program and not one line.
    return at_token(d, Mistake::too_many_variables, d.token(),
                    { "To byłaby " + std::to_string(SymbolTable::capacity + 1) + ". zmienna typu " + std::string(type) + " ("
                          + quoted(d.text(d.token())) + "), a w programie może ich być najwyżej "
                          + std::to_string(SymbolTable::capacity) + ".",
                      "Zamiast wielu osobnych zmiennych użyj jednej kilka razy, np. w pętli for." },
                    {}, "zmienne");
}

std::optional<Finding> parentheses(const Diagnosis& d)
{
    static constexpr Message in_a_value[] {
        Message::expected_value_of_type, Message::expected_value, Message::expected_chain_operator,
        Message::expected_condition_continuation,
    };
    const int t = d.token();
    // An opening parenthesis can stand where a value was expected, and a closing one where an
    // operator or the rest of a condition was, so both are accepted. The messages keep the advice
    // to values and conditions.
    if (std::find(std::begin(in_a_value), std::end(in_a_value), d.message()) == std::end(in_a_value)
        || !(is(d, t, "(") || is(d, t, ")")))
        return std::nullopt;
    return at_token(d, Mistake::parentheses, t,
                    { "W obliczeniach i warunkach nie ma nawiasów ( ). Działania * i / wykonują się przed + i -;",
                      "gdy potrzebna jest inna kolejność, oblicz wynik w dwóch krokach." },
                    generic("int a = 1 , b = 2 , s ;\ns = a + b ; s = s * 2 ;"), "przypisanie");
}

std::optional<Finding> assignment_in_condition(const Diagnosis& d)
{
    const int t = d.token();
    // The operator was expected exactly where "=" stands, so replacing that token is enough: "if (
    // a = 5 )" becomes "if ( a == 5 )".
    if (d.message() != Message::expected_condition_operator || !is(d, t, "="))
        return std::nullopt;
    return at_token(d, Mistake::assignment_in_condition, t,
                    { "W warunku porównuje się znakiem == (dwa znaki równości); pojedyncze = to przypisanie." },
                    corrected_line(d, d.offset_of(t), d.end_of(t), "=="), "if");
}

// The first finding wins, so the order matters. Recognisers of fixed words stand before
// misspelt_name: "const" is two steps from "cout", and without other_cpp_word ahead of it cout
// could be offered as the correction. cout_literal precedes bool_variable so that a printed true
// is advised to become a string. undeclared_name accepts any undeclared name and must stay last.
constexpr Recogniser statement_recognisers[] {
    comment, int_main, using_namespace, return_statement, else_branch, while_loop, endl, other_cpp_word,
    missing_semicolon, cout_literal, bool_variable, declared_later, misspelt_name, decimal_comma, chained_input,
    computation_in_output, unbraced_body, loop_variable_redeclared, too_many_variables, parentheses, assignment_in_condition, undeclared_name,
};

} // namespace

std::optional<Finding> recognise_statement_mistake(const Diagnosis& d)
{
    // No recogniser runs for this message, not even the one for comments.
    if (d.message() == Message::illegal_character)
        return std::nullopt;
    // The body of an if or a for that begins with a name no variable has is
    // that name's mistake.
    const int t = d.token();
    // The keywords are excluded because cout and cin as a body must keep the message
    // expected_body, which unbraced_body relies on.
    if (d.message() == Message::expected_body && t >= 0 && starts_with_letter(d.text(t))
        && d.report.symbols.type_of(d.text(t)) == type_none && !is_one_of(d, t, statement_keywords)) {
        // Only the message changes; the text, place and offset stay those of the original error.
        // The call below cannot repeat itself, because the new message is no longer expected_body.
        // A body that begins with return thus reaches return_statement.
        const ReportLine undeclared { Message::undeclared, d.error.text, d.error.place };
        return recognise_statement_mistake({ d.source, d.report, undeclared, d.offset });
    }
    for (const Recogniser recogniser : statement_recognisers)
        if (std::optional<Finding> finding = recogniser(d))
            return finding;
    return std::nullopt;
}

} // namespace tarvik
