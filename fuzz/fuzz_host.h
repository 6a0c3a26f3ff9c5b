#pragma once

#include "interp/run_host.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// A console for fuzzed runs: input from a script, output counted, and a stop
// after a budget of keep-alive calls so that every run ends.
class FuzzHost final : public RunHost {
public:
    FuzzHost(std::vector<std::string> input, int keep_alive_budget)
        : input_(std::move(input)), budget_(keep_alive_budget)
    {
    }

    void append_line(std::string_view text) override
    {
        ++lines_;
        bytes_ += text.size();
    }

    Input read_line(std::string& text) override
    {
        if (next_input_ >= input_.size())
            return Input::ended;
        text = input_[next_input_++];
        return Input::line;
    }

    bool keep_alive() override { return --budget_ < 0; }

private:
    std::vector<std::string> input_;
    std::size_t next_input_ { 0 };
    int budget_;
    std::size_t lines_ { 0 };
    std::size_t bytes_ { 0 };
};

} // namespace tarvik
