// The lexer, the checker and the explanation of the first error on arbitrary
// bytes, with both decimal separators.
#include "analysis/lexer.h"
#include "analysis/check_source.h"
#include "analysis/explanation.h"
#include "text/text_codec.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = tarvik::decode_text(std::string(reinterpret_cast<const char*>(data), size)).text;
    for (const char separator : { '.', ',' }) {
        const tarvik::CheckReport report = tarvik::check_source(text, separator);
        if (report.lines.empty())
            std::abort();
        // A passed check has seen the frame of main.
        if (report.passed && report.tokens.size() > 0
            && (report.tokens.size() < 4 || report.tokens.text(0) != "main" || report.tokens.text(3) != "{"))
            std::abort();
        // A failed check is explained at a place of the text, quoted in part.
        const std::optional<tarvik::Explanation> explanation = tarvik::explain_check(text, report);
        if (explanation.has_value() == report.passed)
            std::abort();
        if (explanation
            && (explanation->line < 1 || explanation->column < 1 || explanation->text.empty()
                || tarvik::character_count(explanation->quote) > tarvik::max_quoted_line + 2
                || tarvik::format_explanation(*explanation).empty()))
            std::abort();
        const tarvik::LexResult lexed = tarvik::lex(text, separator);
        if (lexed.ok != (report.lines.at(1).message == tarvik::Message::lexing_done))
            std::abort();
    }
    return 0;
}
