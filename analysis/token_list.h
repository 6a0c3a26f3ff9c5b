#pragma once

#include <string>
#include <vector>

namespace tarvik {

// The token list: token texts and the 0-based source line of each token.
struct TokenList {
    std::vector<std::string> texts;
    std::vector<int> lines;

    int size() const { return static_cast<int>(texts.size()); }
    void add(std::string text, int line)
    {
        texts.push_back(std::move(text));
        lines.push_back(line);
    }
    void clear()
    {
        texts.clear();
        lines.clear();
    }
};

} // namespace tarvik
