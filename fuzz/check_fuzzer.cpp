// The lexer and the checker on arbitrary bytes, with both decimal separators.
#include "analysis/lexer.h"
#include "analysis/source_lines.h"
#include "analysis/sprawdz.h"
#include "text/text_codec.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = tarvik::decode_text(std::string_view(reinterpret_cast<const char*>(data), size)).text;
    for (const char separator : { '.', ',' }) {
        tarvik::VariableStore store;
        const tarvik::CheckReport report = tarvik::sprawdz(text, separator, store);
        if (report.messages.empty())
            std::abort();
        // A passed check has seen the frame of main.
        if (report.passed && report.tokens.size() > 0
            && (report.tokens.size() < 4 || report.tokens.text(0) != "main" || report.tokens.text(3) != "{"))
            std::abort();
        const tarvik::LexResult lexed = tarvik::lex(tarvik::split_lines(text), separator);
        if (lexed.ok != (report.messages.at(1) == "Zakończono podział na leksemy."))
            std::abort();
    }
    return 0;
}
