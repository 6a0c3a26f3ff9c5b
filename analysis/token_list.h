#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The token list: token texts and the 0-based source line of each token. The
// texts lie one after another in one buffer.
class TokenList {
public:
    int size() const { return static_cast<int>(lines_.size()); }
    std::string_view text(int k) const
    {
        const auto u = static_cast<std::size_t>(k);
        return std::string_view(texts_).substr(starts_[u], starts_[u + 1] - starts_[u]);
    }
    int line(int k) const { return lines_[static_cast<std::size_t>(k)]; }

    void add(std::string_view text, int line)
    {
        texts_ += text;
        starts_.push_back(texts_.size());
        lines_.push_back(line);
    }
    // Room, at a first guess, for the tokens of a source of `bytes` bytes.
    void reserve_for_source(std::size_t bytes)
    {
        texts_.reserve(bytes);
        starts_.reserve(bytes / 4 + 2);
        lines_.reserve(bytes / 4 + 1);
    }
    void clear()
    {
        texts_.clear();
        starts_.assign(1, 0);
        lines_.clear();
    }

private:
    std::string texts_;
    std::vector<std::size_t> starts_ { 0 }; // token k is texts_[starts_[k], starts_[k + 1])
    std::vector<int> lines_;
};

} // namespace tarvik
