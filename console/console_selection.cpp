/*
 * Selections hold line numbers that count dropped lines too; subtracting text.dropped() gives the
 * index of a kept line.
 */
#include "console/console_selection.h"

#include "console/utf8_columns.h"

namespace tarvik {

void ConsoleSelection::select_all(const BoundedLines& text)
{
    anchor_ = { text.dropped(), 0 };
    // With 10 lines dropped and 5 kept, added() is 15 and the last line is number 14. An empty
    // console gives an empty selection.
    head_ = text.empty() ? anchor_ : ConsolePlace { text.added() - 1, count_characters(text.back()) };
}

std::string ConsoleSelection::text(const BoundedLines& text) const
{
    std::string selected;
    // A start on a dropped line moves to the first kept one: with 10 dropped, {7, 3} becomes {10,
    // 0}. This also keeps the subtraction below from wrapping round.
    const ConsolePlace from = std::max(first(), ConsolePlace { text.dropped(), 0 });
    const ConsolePlace to = last();
    // When the whole selection was dropped, to.line lies before from.line and the text is empty.
    for (std::uint64_t line = from.line; line <= to.line && line < text.added(); ++line) {
        const std::string_view bytes = text.line(static_cast<std::size_t>(line - text.dropped()));
        const std::size_t begin = line == from.line ? skip_characters(bytes, 0, from.character) : 0;
        const std::size_t end = line == to.line ? skip_characters(bytes, 0, to.character) : bytes.size();
        if (line > from.line)
            selected += '\n';
        if (begin < end)
            selected += bytes.substr(begin, end - begin);
    }
    return selected;
}

} // namespace tarvik
