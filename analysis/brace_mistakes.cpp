// Mistakes behind the checker's brace count: a "{" never closed, a "}" too
// many, text after the end of main.
#include "analysis/mistakes.h"

#include <unordered_map>

namespace tarvik {
namespace {

std::size_t indentation(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

// The braces matched. A "}" that begins its line closes the "{" whose line is
// indented as far as its own, when one is open: the "{" opened inside it and
// still open were never closed.
struct Braces {
    int left_open { -1 };     // the first "{" found never closed that way
    int block_end_line { -1 }; // the line of the "}" that closed the block around it
    int innermost_open { -1 }; // the innermost "{" still open at the end
    int extra { -1 };          // the first "}" with no "{" open
    int main_close { -1 };     // the "}" that closed the first "{"
};

Braces match_braces(const Diagnosis& d)
{
    struct Open {
        int token;
        std::size_t indent;
    };
    std::vector<Open> open;
    std::unordered_map<std::size_t, int> open_at_indent; // how many of `open` each indentation has
    const auto pop = [&] {
        --open_at_indent[open.back().indent];
        open.pop_back();
    };
    Braces b;
    const TokenList& tokens = d.tokens();
    for (int k = 0; k < tokens.size(); ++k) {
        const std::string_view text = tokens.text(k);
        const int line = tokens.line(k);
        const std::string_view line_text = d.line_text(line);
        if (text == "{") {
            open.push_back({ k, indentation(line_text) });
            ++open_at_indent[open.back().indent];
            continue;
        }
        if (text != "}")
            continue;
        if (open.empty()) {
            if (b.extra < 0)
                b.extra = k;
            continue;
        }
        const std::size_t indent = indentation(line_text);
        const bool begins_line = d.offset_of(k) - d.source.line_start(line) == indent;
        if (begins_line && open_at_indent[indent] > 0) {
            while (open.back().indent > indent) {
                if (b.left_open < 0) {
                    b.left_open = open.back().token;
                    b.block_end_line = line;
                }
                pop();
            }
        }
        pop();
        if (open.empty() && b.main_close < 0)
            b.main_close = k;
    }
    if (!open.empty())
        b.innermost_open = open.back().token;
    return b;
}

std::optional<Finding> unclosed_brace(const Diagnosis& d, const Braces& b)
{
    const int brace = b.left_open >= 0 ? b.left_open : b.innermost_open;
    if (brace < 0)
        return std::nullopt;
    // A "}" after the block's last line (the last one indented deeper than
    // the "{"'s line, else the last one that is not blank), indented as the
    // "{"'s line.
    const int end = b.left_open >= 0 ? b.block_end_line : d.source.line_count();
    const int opened = d.tokens().line(brace);
    const std::size_t indent = indentation(d.line_text(opened));
    int last = end - 1;
    while (last > opened && (is_blank(d.line_text(last)) || indentation(d.line_text(last)) <= indent))
        --last;
    if (last == opened)
        for (last = end - 1; last > 0 && is_blank(d.line_text(last));)
            --last;
    Example example;
    if (last >= 0)
        example = corrected_lines(last, last, { std::string(d.line_text(last)), std::string(indent, ' ') + "}" });
    return Finding { Mistake::unclosed_brace, d.offset_of(brace),
                     { "Nawias klamrowy { otwarty w wierszu " + std::to_string(d.tokens().line(brace) + 1)
                           + " nie ma swojego nawiasu }.",
                       "Dopisz } tam, gdzie kończy się ten blok." },
                     std::move(example), {}, "bloki" };
}

std::optional<Finding> extra_brace(const Diagnosis& d, const Braces& b)
{
    if (b.extra < 0)
        return std::nullopt;
    std::vector<std::string> text { "Ten nawias } nie ma pary: nie zamyka żadnego nawiasu {." };
    if (b.main_close >= 0 && b.main_close < b.extra)
        text.push_back("Program main zamknął się już nawiasem } w wierszu "
                       + std::to_string(d.tokens().line(b.main_close) + 1) + "; to, co stoi dalej, jest poza programem.");
    return Finding { Mistake::extra_brace, d.offset_of(b.extra), std::move(text),
                     deletion(d, d.offset_of(b.extra), d.end_of(b.extra)), {}, "bloki" };
}

std::optional<Finding> text_after_main(const Diagnosis& d, const Braces& b)
{
    if (b.main_close < 0 || b.main_close + 1 >= d.tokens().size())
        return std::nullopt;
    return Finding { Mistake::text_after_main, d.offset_of(b.main_close + 1),
                     { "Program kończy się nawiasem }, który zamyka main ( ) { (tu w wierszu "
                           + std::to_string(d.tokens().line(b.main_close) + 1) + ").",
                       "Po nim nie może już nic stać: usuń to albo przenieś do środka main." },
                     { split_lines("main ( ) {\n}") }, {}, "program" };
}

} // namespace

std::optional<Finding> recognise_brace_mistake(const Diagnosis& d)
{
    switch (d.message()) {
    case Message::missing_close_brace:
        return unclosed_brace(d, match_braces(d));
    case Message::extra_close_brace:
        return extra_brace(d, match_braces(d));
    case Message::expected_final_brace: {
        const Braces b = match_braces(d);
        if (std::optional<Finding> finding = unclosed_brace(d, b))
            return finding;
        return text_after_main(d, b);
    }
    default:
        return std::nullopt;
    }
}

} // namespace tarvik
