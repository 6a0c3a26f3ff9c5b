// Mistakes behind a character the lexer rejects, and comments.
#include "analysis/lexer.h"
#include "analysis/message_explanations.h"
#include "analysis/mistakes.h"

#include <array>

namespace tarvik {
namespace {

// The line of the rejected character, and the character itself.
struct Site {
    // Counted from zero; messages that print a line number add one to it.
    int line;
    std::size_t start;      // offset of the line in the source
    std::string_view text;  // the line
    std::size_t pos;        // the character's offset in the line
    std::string_view character;
    // True when an odd number of quotes stands before pos, so an opening quote counts as outside
    // its string and the closing one as inside.
    bool in_string;
};

// UTF-8 marks the bytes of a character after its first with the top bits 10. "ą" is C4 85: 0x85 &
// 0xC0 gives 0x80, a continuation, while 0xC4 & 0xC0 gives 0xC0, the start of a character.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte at pos is taken whatever it is, with up to three continuation bytes after it, so
// damaged text still falls into pieces of one to four bytes. With pos inside the text the result
// is not empty, and the loops that advance by its size rely on that to end.
std::string_view character_at(std::string_view text, std::size_t pos)
{
    std::size_t end = pos + 1;
    while (end < text.size() && end - pos < 4 && is_continuation(text[end]))
        ++end;
    return text.substr(pos, end - pos);
}

// Whether line[pos] stands inside a string: after an odd number of quotes.
bool inside_string(std::string_view line, std::size_t pos)
{
    // A backslash before a quote changes nothing here: each '"' flips the state.
    bool inside = false;
    for (std::size_t i = 0; i < pos && i < line.size(); ++i)
        inside = line[i] == '"' ? !inside : inside;
    return inside;
}

struct PlainLetter {
    std::string_view letter;
    std::string_view plain;
};
// The keys are whole UTF-8 sequences, so a lookup needs a complete character from character_at,
// not one byte. "ź" and "ż" both become "z".
constexpr std::array<PlainLetter, 18> polish_letters { {
    { "ą", "a" }, { "ć", "c" }, { "ę", "e" }, { "ł", "l" }, { "ń", "n" }, { "ó", "o" }, { "ś", "s" }, { "ź", "z" },
    { "ż", "z" }, { "Ą", "A" }, { "Ć", "C" }, { "Ę", "E" }, { "Ł", "L" }, { "Ń", "N" }, { "Ó", "O" }, { "Ś", "S" },
    { "Ź", "Z" }, { "Ż", "Z" },
} };

// The view returned points into the constant table, so it stays valid after the text that was
// looked up is gone.
std::optional<std::string_view> plain_letter(std::string_view character)
{
    for (const PlainLetter& entry : polish_letters)
        if (entry.letter == character)
            return entry.plain;
    return std::nullopt;
}

// Quotation marks a word processor puts in place of '"' and "'".
constexpr std::array<std::string_view, 7> typographic_quotes { "“", "”", "„", "«", "»", "‘", "’" };

// Whole characters are compared, since each of these marks takes several bytes in UTF-8.
bool is_typographic_quote(std::string_view character)
{
    for (std::string_view quote : typographic_quotes)
        if (quote == character)
            return true;
    return false;
}

// Calls `each(begin, end, in_string)` for every character of a line.
template <typename Each>
void for_each_character(std::string_view line, Each&& each)
{
    bool in_string = false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t size = character_at(line, i).size();
        // The flag is flipped after this call, so `each` sees false for an opening quote and true
        // for the closing one, the same rule as in inside_string.
        each(i, i + size, in_string);
        if (line[i] == '"')
            in_string = !in_string;
        i += size;
    }
}

// The line with Polish letters written plain and, inside strings, what a
// string may not hold dropped.
std::string plain_line(std::string_view line)
{
    std::string plain;
    for_each_character(line, [&](std::size_t begin, std::size_t end, bool in_string) {
        const std::string_view character = line.substr(begin, end - begin);
        // The closing quote arrives with in_string true, so it is let through explicitly; without
        // it the corrected string would stay open. A character of several bytes does not count as
        // allowed.
        const bool allowed = character == "\""
            || (character.size() == 1 && allowed_in_string(static_cast<unsigned char>(character.front())));
        // The Polish letters are tried first because, being several bytes long, they would
        // otherwise be dropped inside a string. There "żé" becomes "z": "ż" is in the table, "é"
        // is not.
        if (const auto letter = plain_letter(character))
            plain += *letter;
        else if (!in_string || allowed)
            plain += character;
    });
    return plain;
}

// The word (letters, digits, "_", non-ASCII letters) around line[pos].
std::string_view word_around(std::string_view line, std::size_t pos)
{
    // Works byte by byte. Counting the bytes from 0x80 up as part of a word keeps letters of
    // several bytes whole, so neither end of the result cuts through one.
    const auto in_word = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    std::size_t begin = pos;
    while (begin > 0 && in_word(line[begin - 1]))
        --begin;
    std::size_t end = pos;
    while (end < line.size() && in_word(line[end]))
        ++end;
    return line.substr(begin, end - begin);
}

// Unlike plain_line this drops nothing: characters that are not in the table are copied as they
// are, so "żółw1" becomes "zolw1".
std::string plain_word(std::string_view word)
{
    std::string plain;
    for (std::size_t i = 0; i < word.size();) {
        const std::string_view character = character_at(word, i);
        plain += plain_letter(character).value_or(character);
        i += character.size();
    }
    return plain;
}

// A character as an explanation names it.
std::string describe(std::string_view character)
{
    // The character must not be empty. The order of the tests matters: control bytes and broken
    // UTF-8 are described by their code, and only what can be shown reaches the quoted form at the
    // end.
    const auto lead = static_cast<unsigned char>(character.front());
    if (lead < 0x20 || lead == 0x7F)
        return "niewidoczny znak o kodzie " + std::to_string(lead);
    if (!is_utf8_character(character))
        return "bajt o kodzie " + std::to_string(lead) + ", który nie jest znakiem";
    // The no-break space is printable, but in quotes it would look like an ordinary space, so it
    // gets words of its own.
    if (character == "\xC2\xA0")
        return "twarda spacja (wygląda jak spacja, ale nią nie jest)";
    return "„" + std::string(character) + "”";
}

// The offset is that of the rejected character; a recogniser whose mistake begins earlier moves it
// afterwards, as std_prefix does. The fallback comes last among the parameters but goes before the
// section in Finding.
Finding found(Mistake mistake, const Site& s, std::vector<std::string> text, Example example, std::string_view section,
              std::string_view fallback = {})
{
    return { mistake, s.start + s.pos, std::move(text), std::move(example), fallback, section };
}

// A replacement for exactly one line: the range begins and ends at s.line.
Example whole_line(const Site& s, std::string corrected) { return corrected_lines(s.line, s.line, { std::move(corrected) }); }

std::optional<Finding> include_line(const Diagnosis& d, const Site& s)
{
    if (s.character != "#")
        return std::nullopt;
    // frame_example is asked first. When it gives no lines, the example shows the whole line
    // deleted instead.
    Example example = frame_example(d, s.start);
    if (example.lines.empty())
        example = deletion(d, s.start, s.start + s.text.size());
    return found(Mistake::include, s,
                 { "Wiersze zaczynające się od # (jak #include <iostream>) nie są w Tarviku potrzebne:",
                   "cin i cout działają bez nich. Usuń ten wiersz." },
                 std::move(example), "program");
}

std::optional<Finding> std_prefix(const Diagnosis&, const Site& s)
{
    // The first colon is the rejected character, so "std" has to fill the three places before it.
    // In "  std::cout" s.pos is 5 and the five characters from 2 on are "std::". Testing s.pos < 3
    // first keeps the subtraction from wrapping below zero.
    if (s.character != ":" || s.pos < 3 || s.text.substr(s.pos - 3, 5) != "std::")
        return std::nullopt;
    std::string corrected(s.text);
    // The search resumes at the place just erased, not behind it, because the rest of the line has
    // moved left to there.
    for (std::size_t at = corrected.find("std::"); at != std::string::npos; at = corrected.find("std::", at))
        corrected.erase(at, 5);
    Finding f = found(Mistake::std_prefix, s,
                      { "Nie pisz std:: przed cout, cin i endl: w Tarviku pisze się po prostu cout i cin." },
                      whole_line(s, std::move(corrected)), "cout");
    // Moves the mark from the colon to the "s" of "std"; s.pos is at least 3 here, so the offset
    // stays within the line.
    f.offset -= 3;
    return f;
}

std::optional<Finding> typographic_quote(const Diagnosis&, const Site& s)
{
    if (!is_typographic_quote(s.character))
        return std::nullopt;
    // The marks are replaced along the whole line, opening and closing, single and double alike,
    // so „kot” turns into "kot" in one correction.
    std::string corrected;
    for_each_character(s.text, [&](std::size_t begin, std::size_t end, bool) {
        const std::string_view character = s.text.substr(begin, end - begin);
        corrected += is_typographic_quote(character) ? std::string_view("\"") : character;
    });
    return found(Mistake::typographic_quotes, s,
                 { "To jest cudzysłów drukarski " + std::string(s.character) + " (np. skopiowany z edytora tekstu).",
                   "Napis ujmuje się w zwykły cudzysłów \" z klawiatury." },
                 whole_line(s, std::move(corrected)), "cout");
}

// Removes spaces and no other blanks; a text of spaces alone gives an empty view.
std::string_view trim_right(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The lengths are compared first, as the subtraction would wrap for a text shorter than the
// ending.
bool ends_with(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// '\n' as an item of cout: an empty string where it is the first item, else
// gone with its "<<".
std::optional<Finding> newline_character(const Diagnosis&, const Site& s)
{
    // The literal stands for four characters: apostrophe, backslash, n, apostrophe. This
    // recogniser has to come before single_quotes in the table, which accepts the same apostrophe
    // and would advise quotation marks instead.
    if (s.in_string || s.character != "'" || s.text.substr(s.pos, 4) != "'\\n'")
        return std::nullopt;
    const std::string_view before = trim_right(s.text.substr(0, s.pos));
    std::string corrected(s.text);
    if (ends_with(before, "<<")) {
        // As the first item it becomes an empty string, because cout needs an item: "cout << '\n'
        // ;" gives "cout << "" ;". Later on, everything from the end of the previous item is
        // erased: in "cout << a << '\n' ;" s.pos is 13 and the previous item ends at 9, so eight
        // characters go and "cout << a ;" is left.
        if (ends_with(trim_right(before.substr(0, before.size() - 2)), "cout"))
            corrected.replace(s.pos, 4, "\"\"");
        else
            corrected.erase(trim_right(before.substr(0, before.size() - 2)).size(),
                            s.pos + 4 - trim_right(before.substr(0, before.size() - 2)).size());
    }
    return found(Mistake::newline_character, s,
                 { "Nie trzeba wypisywać znaku nowego wiersza '\\n' ani endl: każde cout wypisuje",
                   "swój własny wiersz, a następne cout zaczyna nowy." },
                 whole_line(s, std::move(corrected)), "cout");
}

std::optional<Finding> single_quotes(const Diagnosis&, const Site& s)
{
    if (s.in_string || s.character != "'")
        return std::nullopt;
    std::string corrected(s.text);
    // One byte replaces one byte, so offsets in s.text fit the corrected copy too. Apostrophes
    // inside a "..." string are left alone.
    for_each_character(s.text, [&](std::size_t begin, std::size_t, bool in_string) {
        if (!in_string && s.text[begin] == '\'')
            corrected[begin] = '"';
    });
    return found(Mistake::single_quotes, s, { "Napisy ujmuje się w cudzysłów \"...\", a nie w apostrofy '...'." },
                 whole_line(s, std::move(corrected)), "cout");
}

std::optional<Finding> tab(const Diagnosis&, const Site& s)
{
    if (s.character != "\t")
        return std::nullopt;
    std::string corrected;
    // A tab becomes four spaces whatever column it stands in. The view made from c refers to the
    // loop's own copy and is good for this one append.
    for (const char c : s.text)
        corrected += c == '\t' ? std::string_view("    ") : std::string_view(&c, 1);
    return found(Mistake::tab, s,
                 { "W tym miejscu stoi znak tabulacji (klawisz Tab), którego Tarvik nie przyjmuje.",
                   "Wcięcia rób spacjami." },
                 whole_line(s, std::move(corrected)), "znaki");
}

std::optional<Finding> polish_letter(const Diagnosis&, const Site& s)
{
    const auto plain = plain_letter(s.character);
    if (!plain)
        return std::nullopt;
    const std::string_view word = word_around(s.text, s.pos);
    const std::string letter = "„" + std::string(s.character) + "”";
    // For "ż" in "żaba" the hint names ż and z, then shows „żaba” → „zaba”. The example goes
    // further than the hint: plain_line rewrites the whole line, with the other Polish letters in
    // it.
    const std::string hint = "zamiast " + letter + " napisz „" + std::string(*plain) + "”, np. „" + quote_token(word)
        + "” → „" + quote_token(plain_word(word)) + "”.";
    std::vector<std::string> text;
    if (s.in_string)
        text = { "W napisie nie może być polskiej litery " + letter + ":", hint };
    else
        text = { "W nazwach nie ma polskich liter: " + hint };
    return found(Mistake::polish_letter, s, std::move(text), whole_line(s, plain_line(s.text)),
                 s.in_string ? "cout" : "znaki");
}

// a % b, which the language lacks, as a - a / b * b; on the left of an if's
// comparison the sides change places, as a condition's chain stands on its right.
std::optional<Finding> modulo(const Diagnosis&, const Site& s)
{
    if (s.in_string || s.character != "%")
        return std::nullopt;
    const std::string_view t = s.text;
    // The dot lets a number such as 2.5 count as one operand. Brackets do not belong to an
    // operand, so "( a + b ) % 2" has an empty left one.
    const auto operand_character = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    };
    const auto skip_blanks = [&](std::size_t i) {
        while (i < t.size() && t[i] == ' ')
            ++i;
        return i;
    };
    const auto operand_end = [&](std::size_t i) {
        while (i < t.size() && operand_character(t[i]))
            ++i;
        return i;
    };
    // Blanks are skipped, then the operand is measured, first to the left and then to the right.
    // In "r = a % b ;" s.pos is 6, the left operand is [4, 5) and the right one [8, 9), so the
    // line becomes "r = a - a / b * b ;".
    std::size_t left_end = s.pos;
    while (left_end > 0 && t[left_end - 1] == ' ')
        --left_end;
    std::size_t left_begin = left_end;
    while (left_begin > 0 && operand_character(t[left_begin - 1]))
        --left_begin;
    const std::size_t right_begin = skip_blanks(s.pos + 1);
    const std::size_t right_end = operand_end(right_begin);
    const std::string left(t.substr(left_begin, left_end - left_begin));
    const std::string right(t.substr(right_begin, right_end - right_begin));
    constexpr std::string_view example = "int a = 7 , b = 2 , r ;\nr = a - a / b * b ;";
    std::vector<std::string> text { "Tarvik nie ma działania % (reszty z dzielenia)." };
    // Without a plain name or number on both sides there is nothing to put into the formula, so
    // the general one is shown with a fixed example.
    if (left.empty() || right.empty()) {
        text.emplace_back("Resztę z dzielenia a przez b obliczysz tak: a - a / b * b.");
        return found(Mistake::modulo, s, std::move(text), { split_lines(example) }, "przypisanie");
    }
    // With 7 and 2 and whole-number division: 7 / 2 is 3, 3 * 2 is 6, and 7 - 6 leaves 1.
    const std::string remainder = left + " - " + left + " / " + right + " * " + right;
    text.push_back("Resztę z dzielenia " + quote_token(left) + " przez " + quote_token(right) + " obliczysz tak: "
                   + quote_token(remainder) + ".");
    std::string corrected(t);
    corrected.replace(left_begin, right_end - left_begin, remainder);
    // "if ( L % R op V )" becomes "if ( V op' L - L / R * R )".
    const std::size_t open = t.find_last_not_of(' ', left_begin == 0 ? 0 : left_begin - 1);
    const std::size_t op_begin = skip_blanks(right_end);
    std::size_t op_end = op_begin;
    while (op_end < t.size() && op_end - op_begin < 2 && std::string_view("<>=!").find(t[op_end]) != std::string_view::npos)
        ++op_end;
    // Exchanging the sides turns the direction of a comparison: L < V says the same as V > L,
    // while == and != stay as they are.
    static constexpr std::pair<std::string_view, std::string_view> mirrored[] {
        { "==", "==" }, { "!=", "!=" }, { "<", ">" }, { ">", "<" }, { "<=", ">=" }, { ">=", "<=" },
    };
    // Stays empty when the characters after the right operand are none of the six operators, such
    // as a lone "="; the form for an if is then not used.
    std::string_view mirror;
    for (const auto& [op, opposite] : mirrored)
        if (t.substr(op_begin, op_end - op_begin) == op)
            mirror = opposite;
    const std::size_t value_begin = skip_blanks(op_end);
    // One leading minus may belong to the value, so that -1 can change sides as well.
    const std::size_t value_end = operand_end(value_begin + (value_begin < t.size() && t[value_begin] == '-' ? 1 : 0));
    // The sides change places only when the brackets hold exactly "L % R op V": "(" directly
    // before L and ")" directly after V, blanks aside. With further terms, the exchange would tear
    // an expression apart.
    if (left_begin > 0 && open != std::string_view::npos && t[open] == '(' && !mirror.empty() && value_end > value_begin
        && skip_blanks(value_end) < t.size() && t[skip_blanks(value_end)] == ')') {
        // Starts again from the unchanged line, since the offsets were measured in it. "if ( a % 2
        // == 0 ) {" becomes "if ( 0 == a - a / 2 * 2 ) {".
        corrected = std::string(t);
        corrected.replace(left_begin, value_end - left_begin,
                          std::string(t.substr(value_begin, value_end - value_begin)) + " " + std::string(mirror) + " "
                              + remainder);
    }
    return found(Mistake::modulo, s, std::move(text), whole_line(s, std::move(corrected)), "przypisanie", example);
}

std::optional<Finding> logical_operator(const Diagnosis&, const Site& s)
{
    // One character is enough to decide, so a single "&" or "|" gets the same answer as a doubled
    // one.
    if (s.in_string || (s.character != "&" && s.character != "|"))
        return std::nullopt;
    std::vector<std::string> text { "Warunek w if ma tylko jedno porównanie: && (i) oraz || (lub) nie istnieją." };
    if (s.character == "&")
        text.emplace_back("Zamiast && napisz if w if: if ( a > 0 ) { if ( a < 5 ) { ... } }.");
    else
        text.emplace_back("Zamiast || napisz dwa osobne if, jeden po drugim.");
    return found(Mistake::logical_operator, s, std::move(text),
                 { { "int a = 3 , b = 0 ;", "if ( a > 0 ) { if ( a < 5 ) { b = 1 ; } }" } }, "if");
}

std::optional<Finding> illegal_in_string(const Diagnosis&, const Site& s)
{
    // Takes any character rejected inside a string, so it has to stay behind the recognisers with
    // more exact advice. In the example plain_line leaves the character out.
    if (!s.in_string)
        return std::nullopt;
    return found(Mistake::illegal_in_string, s,
                 { "W napisie nie może być znaku " + describe(s.character) + ". W napisach wolno używać liter",
                   "bez polskich znaków, cyfr, spacji i znaków ( ) + , - . / : < = > ? \\ _" },
                 whole_line(s, plain_line(s.text)), "cout");
}

// Any other character: named, with the message's explanation.
Finding other_character(const Site& s)
{
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    // The case of "1x": the digits were read as a number and the letter right after them was
    // rejected.
    if (s.pos > 0 && is_digit(s.text[s.pos - 1]) && s.character.size() == 1 && !s.in_string) {
        const char c = s.character.front();
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
            return found(Mistake::none, s,
                         { "Liczba ma same cyfry (i kropkę), a tu zaraz po cyfrach stoi " + describe(s.character) + ".",
                           "Nazwa zmiennej zaczyna się od litery, np. x1, a nie 1x." },
                         {}, "znaki");
    }
    // The message's first line says what the named character's line does.
    std::vector<std::string> text = split_lines(explanation_of(Message::illegal_character).text);
    // Replaces the general first line with one that names the character; the explanation must
    // therefore have at least one line.
    text.front() = "Znak " + describe(s.character) + " nie może stać w programie.";
    return found(Mistake::none, s, std::move(text), {}, "znaki");
}

using CharacterRecogniser = std::optional<Finding> (*)(const Diagnosis&, const Site&);
// The first recogniser that returns a finding wins, so the order is part of the rules:
// newline_character before single_quotes, and illegal_in_string, which asks only for a string, at
// the end.
constexpr CharacterRecogniser character_recognisers[] {
    include_line, std_prefix, typographic_quote, newline_character, single_quotes, tab, polish_letter, modulo,
    logical_operator, illegal_in_string,
};

} // namespace

std::optional<std::size_t> comment_before(const Diagnosis& d, std::size_t offset)
{
    const int line = d.line_of(offset);
    const std::size_t start = d.source.line_start(line);
    const std::string_view text = d.line_text(line);
    // The place of `offset` in its line; std::min makes it 0 instead of letting it wrap if the
    // offset lies before the line.
    const std::size_t limit = offset - std::min(offset, start);
    bool in_string = false;
    // The bound i + 1 keeps the look at the next character inside the line, and i <= limit also
    // accepts a comment that begins at the offset itself. In "a = 1 ; // ż" the rejected letter is
    // at 11 and the comment is found at 8.
    for (std::size_t i = 0; i + 1 < text.size() && i <= limit; ++i) {
        if (text[i] == '"')
            in_string = !in_string;
        else if (!in_string && text[i] == '/' && (text[i + 1] == '/' || text[i + 1] == '*'))
            return start + i;
    }
    return std::nullopt;
}

Finding comment_finding(const Diagnosis& d, std::size_t start)
{
    const int line = d.line_of(start);
    const std::string_view text = d.line_text(line);
    const std::size_t in_line = start - d.source.line_start(line);
    std::size_t end = text.size();
    if (text.substr(in_line, 2) == "/*") {
        const std::size_t close = text.find("*/", in_line + 2);
        if (close != std::string_view::npos)
            end = close + 2;
    }
    return { Mistake::comment, start,
             { "Tarvik nie zna komentarzy: tekst po // (i po /*) jest czytany jak program.",
               "Usuń komentarz albo zapisz opis poza programem." },
             deletion(d, start, d.source.line_start(line) + end), "int a = 1 ;\na = a + 1 ;", "znaki" };
}

std::optional<Finding> recognise_character_mistake(const Diagnosis& d)
{
    if (d.message() != Message::illegal_character)
        return std::nullopt;
    // Comes before the recognisers: a character inside a comment would otherwise be explained by
    // itself, though the comment is what has to go.
    if (const auto start = comment_before(d, d.offset))
        return comment_finding(d, *start);
    const int line = d.line_of(d.offset);
    const std::size_t start = d.source.line_start(line);
    const std::string_view text = d.line_text(line);
    const std::size_t pos = d.offset - start;
    // Stops at an offset with no character on the line, such as its end, before character_at is
    // asked for one.
    if (pos >= text.size())
        return std::nullopt;
    const Site site { line, start, text, pos, character_at(text, pos), inside_string(text, pos) };
    for (const CharacterRecogniser recogniser : character_recognisers)
        if (std::optional<Finding> finding = recogniser(d, site))
            return finding;
    // Reached when no recogniser matched, so a rejected character on the line gets an explanation
    // in any case.
    return other_character(site);
}

} // namespace tarvik
