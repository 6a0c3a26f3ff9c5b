/*
 * Feeds key strings to a ConsoleInput and compares the console lines it edits, its state and the
 * text it hands over. A request starts the reading, keys then lengthen the last line, and enter
 * ends it, after which entered_text() holds what was typed without the prompt before it. Single
 * exchanges are rows of a table run by one parameterised test. Sequences the table can't express,
 * such as a second request, a replay or a cancel, have tests of their own.
 */
#include "console/console_input.h"
#include "console/console_limits.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using State = ConsoleInput::State;

const std::string bs(1, ConsoleInput::backspace);
const std::string enter(1, ConsoleInput::enter);
// Exactly as long as an input line may be, in one-byte characters, so a single further byte goes
// over the limit.
const std::string longest(max_input_line, '5');

// One exchange: the lines already on the console, the keys sent, and the lines and state expected
// afterwards.
struct KeyCase {
    const char* name;
    std::vector<std::string> lines_before;
    bool requested;
    std::vector<std::string> keys;
    std::vector<std::string> lines_after;
    State state;
    // Defaults to empty so that rows which don't end in the entered state can leave it out.
    std::string entered {};
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class ConsoleKeys : public testing::TestWithParam<KeyCase> { };

TEST_P(ConsoleKeys, EditTheInputLine)
{
    const KeyCase& c = GetParam();
    // Declared before the input because the input writes its edits into this object, which has to
    // outlive it.
    BoundedLines text { window_console_limits };
    for (const std::string& line : c.lines_before)
        text.append(line);
    ConsoleInput input(text);
    if (c.requested)
        input.request();
    for (const std::string& key : c.keys)
        input.key(key);
    EXPECT_EQ(text.lines(), c.lines_after);
    EXPECT_EQ(input.state(), c.state);
    // The entered text is compared only once a line was entered, as the other rows state no
    // expectation for it.
    if (c.state == State::entered) {
        EXPECT_EQ(input.entered_text(), c.entered);
    }
}

// The limit counts bytes: longest.substr(1) leaves room for one, "ż" needs two, so the whole
// letter is dropped and "…" stands in its place. Once the mark is there further keys add nothing,
// and one backspace removes only the mark: longest, "55", backspace gives longest again.
const KeyCase key_cases[] = {
    { "typical_exchange", { "x", "P" }, true, { "1", "2", enter }, { "x", "P12" }, State::entered, "12" },
    { "first_key_begins_input", { "P" }, true, { "7" }, { "P7" }, State::reading },
    { "enter_at_once", { "P" }, true, { enter }, { "P" }, State::entered, "" },
    { "backspace_with_nothing_typed", { "P" }, true, { bs }, { "P" }, State::reading },
    { "backspace_after_typing", { "P" }, true, { "1", "2", "3", bs }, { "P12" }, State::reading },
    { "backspace_removes_whole_character", { "P" }, true, { "a", "ż", bs }, { "Pa" }, State::reading },
    { "no_line_yet", {}, true, { "4", "2", enter }, { "42" }, State::entered, "42" },
    { "no_line_enter_at_once", {}, true, { enter }, {}, State::entered, "" },
    { "state_words_end_the_wait", { "P" }, true, { "s", "t", "a", "r", "t", enter }, { "Pstart" }, State::entered, "start" },
    { "keys_without_request", { "P" }, false, { "1", enter }, { "P" }, State::idle },
    { "keys_after_enter", { "P" }, true, { "1", enter, "2" }, { "P1" }, State::entered, "1" },
    { "control_characters_ignored", { "P" }, true, { "\t", "\x1b", "1" }, { "P1" }, State::reading },
    { "pasted_text", { "P" }, true, { "12 3" }, { "P12 3" }, State::reading },
    { "longest_line", { "P" }, true, { longest, enter }, { "P" + longest }, State::entered, longest },
    { "longer_line_is_cut", { "P" }, true, { longest, "5", "ż", enter }, { "P" + longest + "…" }, State::entered, longest + "…" },
    { "cut_never_splits_a_character", { "P" }, true, { longest.substr(1), "ż", enter }, { "P" + longest.substr(1) + "…" },
      State::entered, longest.substr(1) + "…" },
    { "backspace_removes_the_cut_mark", { "P" }, true, { longest, "55", bs, enter }, { "P" + longest }, State::entered, longest },
};
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Console, ConsoleKeys, testing::ValuesIn(key_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleInput, NextInputPromptIsTheWholeLastLine)
{
    BoundedLines text { window_console_limits };
    text.append("Q");
    ConsoleInput input(text);
    input.request();
    input.key("c");
    input.key(enter);
    // The second request starts behind "Qc" on the same line, as enter adds no line break. The
    // earlier answer thus becomes part of the prompt, and "5" makes it "Qc5".
    input.request();
    input.key("5");
    EXPECT_EQ(text.lines(), std::vector<std::string> { "Qc5" });
}

// A replayed line shows as the same line typed and entered would.
TEST(ConsoleInput, ReplayShowsTheLineAsTyped)
{
    // The last row hands over a line that already ends in the cut mark; it must come back
    // unchanged, not be cut once more.
    const struct {
        std::vector<std::string> lines_before;
        std::string line;
        std::vector<std::string> lines_after;
    } cases[] = {
        { { "x", "P" }, "12", { "x", "P12" } },
        { {}, "42", { "42" } },
        { { "P" }, "", { "P" } },
        { {}, "", {} },
        { { "P" }, longest + "…", { "P" + longest + "…" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        BoundedLines text { window_console_limits };
        for (const std::string& line : c.lines_before)
            text.append(line);
        ConsoleInput input(text);
        // No request comes first: replay alone takes the input to the entered state.
        input.replay(c.line);
        EXPECT_EQ(text.lines(), c.lines_after);
        EXPECT_EQ(input.state(), State::entered);
        EXPECT_EQ(input.entered_text(), c.line);
    }
}

TEST(ConsoleInput, CancelEndsTheRequest)
{
    BoundedLines text { window_console_limits };
    ConsoleInput input(text);
    input.request();
    input.key("1");
    input.cancel();
    EXPECT_EQ(input.state(), State::idle);
    // After the cancel this key must be ignored, while the "1" typed before it stays on the
    // console.
    input.key("2");
    EXPECT_EQ(text.lines(), std::vector<std::string> { "1" });
}

} // namespace
} // namespace tarvik
