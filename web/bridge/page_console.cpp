#include "web/bridge/page_console.h"

#include <algorithm>

namespace tarvik {

void PageConsole::append_line(std::string_view text)
{
    text_.append(std::string(text));
    kept_sizes_.push_back(0);
    set_last_line_size(text.size());
    drop_oldest();
}

void PageConsole::key(std::string_view typed)
{
    const std::size_t lines_before = text_.size();
    input_.key(typed);
    if (input_.state() == ConsoleInput::State::idle || text_.empty())
        return; // no input was asked for, or nothing shows yet
    if (text_.size() > lines_before)
        kept_sizes_.push_back(0); // typing began on an empty console
    set_last_line_size(text_.back().size());
    drop_oldest();
}

void PageConsole::set_last_line_size(std::size_t bytes)
{
    changed_ = true;
    kept_bytes_ = kept_bytes_ - kept_sizes_.back() + bytes;
    kept_sizes_.back() = bytes;
}

// Drops the oldest lines while the console keeps too much.
void PageConsole::drop_oldest()
{
    while (kept_sizes_.size() > 1 && (kept_sizes_.size() > scrollback_.lines || kept_bytes_ > scrollback_.bytes)) {
        kept_bytes_ -= kept_sizes_.front();
        kept_sizes_.pop_front();
        ++kept_from_;
    }
    // The held lines are rebuilt once as many were dropped as are kept, so
    // that each line is copied a bounded number of times.
    if (kept_from_ - first_ >= std::max<std::int64_t>(1, line_count() - kept_from_))
        forget_dropped();
}

void PageConsole::forget_dropped()
{
    const std::vector<std::string> lines = text_.lines();
    std::vector<std::string> kept(lines.begin() + (kept_from_ - first_), lines.end());
    text_.clear();
    for (std::string& line : kept)
        text_.append(std::move(line));
    first_ = kept_from_;
}

ConsoleChanges PageConsole::take_changes()
{
    if (!changed_)
        return { first_, {}, kept_from_ };
    changed_ = false;
    if (kept_from_ > first_)
        forget_dropped();
    ConsoleChanges changes { first_, text_.lines(), kept_from_ };
    // Only the last line can change again: the rest are handed over for good.
    if (text_.size() > 1) {
        std::string last(text_.back());
        first_ += static_cast<std::int64_t>(text_.size()) - 1;
        text_.clear();
        text_.append(std::move(last));
    }
    return changes;
}

} // namespace tarvik
