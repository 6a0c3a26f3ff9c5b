/*
 * Runs a source text inside a test, without a window: the text is checked, resolved and executed
 * against a console whose input is a list of lines given beforehand. One helper runs the program
 * in a single call; the other drives it from pause to pause and hands over a line whenever the run
 * asks for one. Both return the console's lines and the outcome in the same form, so a test can
 * compare them.
 */
#pragma once

#include "analysis/check_source.h"
#include "console/console_input.h"
#include "console/console_limits.h"
#include "interp/run.h"

#include <gtest/gtest.h>

#include <deque>

namespace tarvik {

// A console fed from a script: each input line is typed key by key, then Enter.
class ScriptedHost final : public RunHost {
public:
    // With the default of -1 keep_alive returns false at every poll; with 2 it returns false twice
    // and true from the third poll on.
    explicit ScriptedHost(std::vector<std::string> input = {}, int polls_before_stop = -1)
        : input_(input.begin(), input.end()), polls_before_stop_(polls_before_stop)
    {
    }

    void append_line(std::string_view text) override { text_.append(text); }

    Input read_line(std::string& line) override
    {
        // A used-up script means end of input; an empty string still in the script is typed as a
        // line of its own.
        if (input_.empty())
            return Input::ended;
        console_input_.request();
        console_input_.key(input_.front());
        console_input_.key(std::string(1, ConsoleInput::enter));
        input_.pop_front();
        // The result is what the console made of the keys, not the script's string itself.
        line = console_input_.entered_text();
        return Input::line;
    }

    bool keep_alive() override { return polls_before_stop_ >= 0 && polls_++ >= polls_before_stop_; }

    std::vector<std::string> lines() const { return text_.lines(); }

private:
    // Must stay declared before console_input_, whose initialiser uses it.
    BoundedLines text_ { window_console_limits };
    ConsoleInput console_input_ { text_ };
    std::deque<std::string> input_;
    int polls_before_stop_;
    int polls_ { 0 };
};

struct RunResult {
    std::vector<std::string> lines;
    RunOutcome outcome;
};

// Checks a source text, which must pass, and runs it.
inline RunResult check_and_run(const std::string& source, std::vector<std::string> input = {}, char separator = '.',
                               int polls_before_stop = -1)
{
    const CheckReport report = check_source(source, separator);
    EXPECT_TRUE(report.passed) << report.lines.back().text;
    ScriptedHost host(std::move(input), polls_before_stop);
    RunResult result;
    result.outcome = run_program(resolve(report), host);
    result.lines = host.lines();
    return result;
}

// The same as a stepped run, whose loops run in steps: its console and
// outcome must be those of the plain run.
inline RunResult check_and_step(const std::string& source, std::vector<std::string> input = {}, char separator = '.')
{
    const CheckReport report = check_source(source, separator);
    EXPECT_TRUE(report.passed) << report.lines.back().text;
    const Program program = resolve(report);
    ScriptedHost host(std::move(input));
    Run run(program, host, RunMode::stepped);
    std::string line;
    // The budget is as large as it can be, so the loop mainly turns on requests for input; any
    // other pause before the end just steps on.
    for (Pause pause = run.step(INT64_MAX); pause != Pause::finished; pause = run.step(INT64_MAX)) {
        if (pause != Pause::needs_input)
            continue;
        if (host.read_line(line) == RunHost::Input::line)
            run.provide_input(std::move(line));
        else
            run.end_input();
    }
    return { host.lines(), run.outcome() };
}

} // namespace tarvik
