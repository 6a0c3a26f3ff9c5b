#include "text/bounded_lines.h"

namespace tarvik {

void BoundedLines::clear()
{
    std::string().swap(chars_);
    std::vector<std::size_t>().swap(ends_);
    first_ = 0;
    dropped_ = 0;
}

void BoundedLines::append(std::string_view line)
{
    chars_ += line;
    ends_.push_back(chars_.size());
    drop_excess();
}

void BoundedLines::replace_last(std::string_view line)
{
    if (empty()) {
        append(line);
        return;
    }
    chars_.resize(start(ends_.size() - 1));
    chars_ += line;
    ends_.back() = chars_.size();
    drop_excess();
}

void BoundedLines::cut_back(std::uint64_t count)
{
    if (count >= added())
        return;
    if (count <= dropped_) {
        clear();
        dropped_ = count;
        return;
    }
    ends_.resize(first_ + static_cast<std::size_t>(count - dropped_));
    chars_.resize(ends_.back());
}

void BoundedLines::skip(std::uint64_t count)
{
    if (count == 0)
        return;
    const std::uint64_t lines = added() + count;
    clear();
    dropped_ = lines;
}

std::string_view BoundedLines::line(std::size_t k) const
{
    const std::size_t index = first_ + k;
    return std::string_view(chars_).substr(start(index), ends_[index] - start(index));
}

std::vector<std::string> BoundedLines::lines() const
{
    std::vector<std::string> copy;
    copy.reserve(size());
    for (std::size_t k = 0; k < size(); ++k)
        copy.emplace_back(line(k));
    return copy;
}

// Drops the oldest lines beyond the limits. Once as many lines were dropped as
// are kept, their bytes and ends are removed in one move, so that each line
// is moved at most once on average.
void BoundedLines::drop_excess()
{
    while (size() > limits_.lines || (size() > 1 && kept_bytes() > limits_.bytes)) {
        ++first_;
        ++dropped_;
    }
    if (first_ == 0 || first_ < size())
        return;
    const std::size_t gone = start(first_);
    chars_.erase(0, gone);
    ends_.erase(ends_.begin(), ends_.begin() + static_cast<std::ptrdiff_t>(first_));
    for (std::size_t& end : ends_)
        end -= gone;
    first_ = 0;
}

} // namespace tarvik
