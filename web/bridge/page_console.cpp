#include "web/bridge/page_console.h"

#include <algorithm>

namespace tarvik {

void PageConsole::append_line(std::string_view text)
{
    text_.append(text);
    changed_ = true;
}

void PageConsole::key(std::string_view typed)
{
    input_.key(typed);
    if (input_.state() != ConsoleInput::State::idle && !text_.empty())
        changed_ = true; // input was asked for, and shows
}

ConsoleChanges PageConsole::take_changes()
{
    const auto kept_from = static_cast<std::int64_t>(text_.dropped());
    const std::uint64_t first = std::max(handed_over_, text_.dropped());
    ConsoleChanges changes { static_cast<std::int64_t>(first), {}, kept_from };
    if (!changed_)
        return changes;
    changed_ = false;
    for (std::uint64_t k = first; k < text_.added(); ++k)
        changes.lines.push_back(text_.line(static_cast<std::size_t>(k - text_.dropped())));
    // Only the last line can change again: the rest are handed over for good.
    if (text_.added() > 0)
        handed_over_ = text_.added() - 1;
    return changes;
}

} // namespace tarvik
