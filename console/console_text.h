#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The console's lines. Output only ever adds whole lines at the end; only the
// last line is rewritten, while input is typed. Only the newest lines are
// kept: at most max_lines, and no more than max_bytes of text unless the last
// line alone is longer. Older lines are dropped and counted.
class ConsoleText {
public:
    static constexpr std::size_t max_lines = 100'000;
    static constexpr std::size_t max_bytes = 16 * 1024 * 1024;

    // Empties the console and gives its memory back.
    void clear();
    void append(std::string_view line);
    void replace_last(std::string_view line);
    // Keeps the first `count` of the lines added since the last clear, as
    // when a run steps back; the dropped ones stay counted.
    void cut_back(std::uint64_t count);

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

    std::string chars_;              // the lines back to back, without line breaks
    std::vector<std::size_t> ends_;  // where each line ends in chars_
    std::size_t first_ { 0 };        // the oldest kept line; those before it wait to be compacted away
    std::uint64_t dropped_ { 0 };
};

} // namespace tarvik
