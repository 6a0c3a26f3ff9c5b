#pragma once

#include "text/bounded_lines.h"

#include <compare>
#include <cstdint>
#include <string>

namespace tarvik {

// A place in the console: a line, counted from the first line added since the
// console was cleared (dropped lines included), and a character of that line.
struct ConsolePlace {
    std::uint64_t line { 0 };
    std::size_t character { 0 };
    auto operator<=>(const ConsolePlace&) const = default;
};

// The text selected in the console, from where the mouse went down to where
// it is now; it holds the places, so that it stays on its text while lines
// are added and old ones dropped.
class ConsoleSelection {
public:
    void start(ConsolePlace place) { anchor_ = head_ = place; }
    void extend(ConsolePlace place) { head_ = place; }
    void clear() { anchor_ = head_ = {}; }
    // Everything from the first kept line to the end of the last.
    void select_all(const BoundedLines& text);

    bool empty() const { return anchor_ == head_; }
    ConsolePlace first() const { return std::min(anchor_, head_); }
    ConsolePlace last() const { return std::max(anchor_, head_); }
    // Whether the character at `place` is selected.
    bool contains(ConsolePlace place) const { return first() <= place && place < last(); }

    // The selected text of the lines still kept, lines joined by line breaks.
    std::string text(const BoundedLines& text) const;

private:
    ConsolePlace anchor_;
    ConsolePlace head_;
};

} // namespace tarvik
