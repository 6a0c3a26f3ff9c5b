/*
 * Splits the source into tokens with a state machine that goes through the characters once. lex
 * feeds it line by line; Lexer::handle looks up an Action from the character and the current
 * state, then extends, ends or starts a token. The general states use general_table, the narrow
 * ones narrow_action. Tokens are handed over as pairs of offsets into the text owned by
 * result.tokens. The first character with no valid action stops the work, leaving the tokens
 * finished before it and a report line with its place.
 */
#include "analysis/lexer.h"

#include "analysis/messages.h"
#include "analysis/source_lines.h"

#include <array>

namespace tarvik {
namespace {

// Order matters: the general states come first because handle tests `state_ < State::point` and
// uses the value as a table column.
enum class State : unsigned char {
    blank, word, number, real, operator_, plus, minus, less, greater, // general
    point, bang, string, // narrow
    rejected,
};
// Equals the number of states before `point`; a new general state needs this raised and a column
// added in every row.
constexpr int general_state_count = 9;

// The values index the rows of general_table, so both must keep the same order.
enum class CharClass : unsigned char {
    blank, bang, quote, punctuation, star_slash, equals, plus, minus, digit, dot, less, greater,
    letter, underscore, other,
};
constexpr int char_class_count = 15;

// Only ' ' counts as blank, so a tab is `other`, which every state of the table rejects. Bytes
// from 128 up land there too.
constexpr CharClass classify(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return CharClass::letter;
    if (c >= '0' && c <= '9')
        return CharClass::digit;
    switch (c) {
    case ' ': return CharClass::blank;
    case '!': return CharClass::bang;
    case '"': return CharClass::quote;
    case '(': case ')': case ',': case ';': case '{': case '}': return CharClass::punctuation;
    case '*': case '/': return CharClass::star_slash;
    case '=': return CharClass::equals;
    case '+': return CharClass::plus;
    case '-': return CharClass::minus;
    case '.': return CharClass::dot;
    case '<': return CharClass::less;
    case '>': return CharClass::greater;
    case '_': return CharClass::underscore;
    default: return CharClass::other;
    }
}

constexpr auto char_classes = [] {
    std::array<CharClass, 256> classes {};
    for (int c = 0; c < 256; ++c)
        classes[static_cast<std::size_t>(c)] = classify(static_cast<unsigned char>(c));
    return classes;
}();

// `add` keeps the character in the pending token; `new_` ends that token before the character and
// starts another with it; `close` ends it after the character; `end` leaves the character out;
// `end_plus_one` ends the token and makes the character one of its own.
enum class Act : unsigned char { skip, add, new_, close, end, end_plus_one, sep, error };

struct Action {
    Act act;
    State next;
};

constexpr Action skip { Act::skip, State::blank };
constexpr Action end { Act::end, State::blank };
constexpr Action end1 { Act::end_plus_one, State::blank };
constexpr Action close { Act::close, State::blank };
// Used only after a number's digits; `point` then insists on a digit, so "2.5" passes and "2.x" is
// rejected.
constexpr Action sep { Act::sep, State::point };
constexpr Action error { Act::error, State::rejected };
constexpr Action add(State s) { return { Act::add, s }; }
constexpr Action new_(State s) { return { Act::new_, s }; }

using S = State;

// Rows: the character class; columns: blank, word, number, real,
// operator, plus, minus, less, greater.
constexpr std::array<std::array<Action, general_state_count>, char_class_count> general_table {{
    /* blank */ { skip, end, end, end, end, end, end, end, end },
    /* "!"   */ { add(S::bang), new_(S::bang), new_(S::bang), new_(S::bang), new_(S::bang), new_(S::bang), new_(S::bang), new_(S::bang), new_(S::bang) },
    /* '"'   */ { add(S::string), error, error, error, error, error, error, error, error },
    /* (),;{} */ { close, end1, end1, end1, end1, end1, end1, end1, end1 },
    /* * /   */ { add(S::operator_), new_(S::operator_), new_(S::operator_), new_(S::operator_), new_(S::operator_), new_(S::operator_), new_(S::operator_), new_(S::operator_), new_(S::operator_) },
    /* "="   */ { add(S::operator_), new_(S::operator_), new_(S::operator_), new_(S::operator_), close, close, close, close, close },
    /* "+"   */ { add(S::plus), new_(S::plus), new_(S::plus), new_(S::plus), new_(S::plus), close, new_(S::plus), new_(S::plus), new_(S::plus) },
    /* "-"   */ { add(S::minus), new_(S::minus), new_(S::minus), new_(S::minus), new_(S::minus), new_(S::minus), close, new_(S::minus), new_(S::minus) },
    /* digit */ { add(S::number), add(S::word), add(S::number), add(S::real), new_(S::number), new_(S::number), add(S::number), new_(S::number), new_(S::number) },
    /* "."   */ { error, error, sep, error, error, error, error, error, error },
    /* "<"   */ { add(S::less), new_(S::less), new_(S::less), new_(S::less), new_(S::less), new_(S::less), new_(S::less), close, new_(S::less) },
    /* ">"   */ { add(S::greater), new_(S::greater), new_(S::greater), new_(S::greater), new_(S::greater), new_(S::greater), new_(S::greater), new_(S::greater), close },
    /* letter */ { add(S::word), add(S::word), error, error, new_(S::word), new_(S::word), new_(S::word), new_(S::word), new_(S::word) },
    /* "_"   */ { error, add(S::word), error, error, new_(S::word), error, error, new_(S::word), new_(S::word) },
    /* other */ { error, error, error, error, error, error, error, error, error },
}};

} // namespace

bool allowed_in_string(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case ' ': case '(': case ')': case '+': case ',': case '-': case '.': case '/':
    case ':': case '<': case '=': case '>': case '?': case '\\': case '_':
        return true;
    default:
        return false;
    }
}

namespace {

Action narrow_action(State state, unsigned char c)
{
    switch (state) {
    case State::point:
        return char_classes[c] == CharClass::digit ? add(S::real) : error;
    case State::bang:
        return c == '=' ? close : error;
    case State::string:
        // Tested first, since allowed_in_string refuses the quote and would turn it into an error.
        if (c == '"')
            return close;
        return allowed_in_string(c) ? add(S::string) : error;
    default:
        return error;
    }
}

// Tokens are substrings of their line, so the pending token is kept as the
// position where it begins; only a real number's "." is written differently.
class Lexer {
public:
    Lexer(LexResult& result, char separator) : result_(result), separator_(separator) { }

    // state_ is not reset here: it is already blank, because end_of_line clears it along with the
    // pending token.
    void start_line(std::string_view line, std::size_t offset)
    {
        line_ = line;
        line_offset_ = offset;
        pending_ = false;
        result_.tokens.begin_line();
    }

    // Handles the character at `i`; false when it was rejected.
    bool handle(std::size_t i)
    {
        const auto c = static_cast<unsigned char>(line_[i]);
        // For "a+=-3": "a" is pending, "+" emits it and starts a token, "=" closes "+=", "-"
        // starts another from blank and "3" joins it, leaving "-3" pending as one number.
        const Action action = state_ < State::point
            ? general_table[static_cast<int>(char_classes[c])][static_cast<int>(state_)]
            : narrow_action(state_, c);
        switch (action.act) {
        case Act::skip:
            break;
        case Act::add:
            begin_if_none(i);
            break;
        case Act::new_:
            emit(i);
            begin_if_none(i);
            break;
        case Act::close:
            begin_if_none(i);
            emit(i + 1);
            break;
        case Act::end:
            emit(i);
            break;
        case Act::end_plus_one:
            // In "a;" the first emit ends "a" and the second makes ";" a token; from blank the
            // table uses `close` instead.
            emit(i);
            begin_if_none(i);
            emit(i + 1);
            break;
        case Act::sep:
            separator_at_ = i;
            break;
        // The pending token is dropped, not emitted: in "ab$" no "ab" reaches the list.
        case Act::error:
            break;
        }
        state_ = action.next;
        return state_ != State::rejected;
    }

    // A token cannot run on into the next line. A string with no closing quote is emitted as it
    // stands and the state returns to blank, so the next line starts afresh.
    void end_of_line()
    {
        if (pending_) {
            emit(line_.size());
            state_ = State::blank;
        }
    }

private:
    void begin_if_none(std::size_t i)
    {
        if (!pending_) {
            pending_ = true;
            begin_ = i;
            separator_at_ = std::string_view::npos;
        }
    }

    // Emits the pending token, which ends before `end`.
    void emit(std::size_t end)
    {
        if (!pending_)
            return;
        // One byte replaces one byte, so later offsets hold, and it lies behind the scan, so
        // lexing does not see the change. With ',' as separator the token for "2.5" reads "2,5".
        if (separator_at_ != std::string_view::npos)
            result_.tokens.at(line_offset_ + separator_at_) = separator_;
        result_.tokens.add(line_offset_ + begin_, line_offset_ + end);
        pending_ = false;
    }

    LexResult& result_;
    const char separator_;
    State state_ { State::blank };
    std::string_view line_;
    std::size_t line_offset_ { 0 };
    bool pending_ { false };
    std::size_t begin_ { 0 };
    std::size_t separator_at_ { std::string_view::npos };
};

} // namespace

LexResult lex(std::string source, char separator)
{
    LexResult result;
    // The text moves into the token list before `text` views it, because the lexer reads and
    // rewrites that same buffer.
    result.tokens = TokenList(std::move(source));
    result.tokens.reserve_for_text();
    const std::string_view text = result.tokens.source();
    result.lines.push_back(report_line(Message::lexing_started));
    Lexer lexer(result, separator);
    std::int64_t line = 0;
    bool rejected = false;
    for_each_line(text, [&](std::size_t begin, std::size_t end) {
        // for_each_line is not told to stop, so this flag skips the lines after a rejection.
        if (rejected)
            return;
        lexer.start_line(text.substr(begin, end - begin), begin);
        for (std::size_t column = 0; column < end - begin; ++column) {
            if (!lexer.handle(column)) {
                // In the place, `line` counts from 0 and the column from 1; the message's own
                // arguments both count from 1.
                const auto column_number = static_cast<std::int64_t>(column) + 1;
                result.lines.push_back(report_line(Message::illegal_character, { line, column_number, -1 }, {},
                                                   line + 1, column_number));
                rejected = true;
                return;
            }
        }
        lexer.end_of_line();
        ++line;
    });
    if (rejected)
        return result;
    result.lines.push_back(report_line(Message::lexing_done));
    result.ok = true;
    return result;
}

} // namespace tarvik
