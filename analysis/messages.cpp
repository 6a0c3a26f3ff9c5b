#include "analysis/messages.h"


namespace tarvik {

std::string_view message_template(Message message)
{
#define TARVIK_MESSAGE_TEXT(name, text) text,
    static constexpr std::string_view templates[] { TARVIK_MESSAGES(TARVIK_MESSAGE_TEXT) };
#undef TARVIK_MESSAGE_TEXT
    return templates[static_cast<std::size_t>(message)];
}

std::string format_message(Message message, std::string_view token, std::int64_t line, std::int64_t column)
{
    const std::string_view text = message_template(message);
    std::string result;
    result.reserve(text.size() + token.size() + 16);
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '%' || k + 1 == text.size()) {
            result += text[k];
            continue;
        }
        switch (text[++k]) {
        case 'T': result += token; break;
        case 'L': result += std::to_string(line); break;
        case 'C': result += std::to_string(column); break;
        default: result += '%'; result += text[k]; break;
        }
    }
    return result;
}

} // namespace tarvik
