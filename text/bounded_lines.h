#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// How much a BoundedLines keeps: the newest lines, no more than `lines` of
// them and no more than `bytes` of their text, unless the last line alone is
// longer.
struct LineLimits {
    std::size_t lines { 0 };
    std::size_t bytes { 0 };
};

// The newest lines of a growing text (a console's, a trace table's rows), back
// to back in one buffer. Lines are only added at the end, and only the last
// one is rewritten; the oldest are dropped beyond the limits and counted, so
// that lines are numbered from the last clear, the dropped ones included.
class BoundedLines {
public:
    explicit BoundedLines(LineLimits limits) : limits_(limits) { }

    const LineLimits& limits() const { return limits_; }

    // Empties the store and gives its memory back.
    void clear();
    void append(std::string_view line);
    void replace_last(std::string_view line);
    // Keeps the first `count` of the lines added since the last clear, as
    // when a run steps back; the dropped ones stay counted.
    void cut_back(std::uint64_t count);
    // Counts `count` more lines as added and dropped at once, as lines that
    // never fitted; the kept lines, older still, are dropped too.
    void skip(std::uint64_t count);

    // The kept lines, oldest first.
    std::size_t size() const { return ends_.size() - first_; }
    bool empty() const { return size() == 0; }
    std::string_view line(std::size_t k) const;
    std::string_view back() const { return line(size() - 1); }
    std::vector<std::string> lines() const;

    std::uint64_t dropped() const { return dropped_; }
    // Every line added since the last clear, the dropped ones included.
    std::uint64_t added() const { return dropped_ + size(); }
    // The bytes the lines hold reserved.
    std::size_t memory() const { return chars_.capacity() + ends_.capacity() * sizeof(std::size_t); }

private:
    std::size_t start(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }
    std::size_t kept_bytes() const { return chars_.size() - start(first_); }
    void drop_excess();

    LineLimits limits_;
    std::string chars_;             // the lines back to back, without line breaks
    std::vector<std::size_t> ends_; // where each line ends in chars_
    std::size_t first_ { 0 };       // the oldest kept line; those before it wait to be compacted away
    std::uint64_t dropped_ { 0 };
};

} // namespace tarvik
