#include "console/console_transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// One step of a run as the console sees it: a printed line, or an entered one.
struct Event {
    enum Kind { line, input } kind;
    std::string text;
};

struct TranscriptCase {
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> written;
};

void PrintTo(const TranscriptCase& c, std::ostream* out) { *out << c.name; }

class ConsoleTranscriptTest : public testing::TestWithParam<TranscriptCase> { };

TEST_P(ConsoleTranscriptTest, WritesLinesAsTheCommandLinePrintsThem)
{
    std::vector<std::string> written;
    ConsoleTranscript transcript([&](std::string_view line) { written.emplace_back(line); });
    for (const Event& event : GetParam().events) {
        if (event.kind == Event::line)
            transcript.append_line(event.text);
        else
            transcript.echo_input(event.text);
    }
    std::size_t held_size = transcript.size();
    transcript.finish();
    EXPECT_EQ(written, GetParam().written);

    std::size_t bytes = 0;
    for (const std::string& line : written)
        bytes += line.size() + 1;
    EXPECT_EQ(held_size, bytes);
}

INSTANTIATE_TEST_SUITE_P(Events, ConsoleTranscriptTest,
    testing::Values(
        TranscriptCase { "NoEvents", {}, {} },
        TranscriptCase { "LinesInOrder", { { Event::line, "a" }, { Event::line, "" }, { Event::line, "b" } }, { "a", "", "b" } },
        TranscriptCase { "InputAfterThePrompt", { { Event::line, "Podaj: " }, { Event::input, "12" }, { Event::line, "wynik" } },
                         { "Podaj: 12", "wynik" } },
        TranscriptCase { "EmptyInputAfterThePrompt", { { Event::line, "p" }, { Event::input, "" } }, { "p" } },
        TranscriptCase { "InputBeforeAnyLine", { { Event::input, "7" }, { Event::line, "x" } }, { "7", "x" } },
        TranscriptCase { "EmptyInputBeforeAnyLineAddsNothing", { { Event::input, "" }, { Event::line, "x" } }, { "x" } },
        TranscriptCase { "InputsContinueOneLine", { { Event::line, "p" }, { Event::input, "1" }, { Event::input, "2" } }, { "p12" } }),
    [](const testing::TestParamInfo<TranscriptCase>& info) { return info.param.name; });

TEST(ConsoleTranscript, TakingThePromptLeavesNothingToFinish)
{
    std::vector<std::string> written;
    ConsoleTranscript transcript([&](std::string_view line) { written.emplace_back(line); });
    transcript.append_line("a");
    transcript.append_line("Podaj: ");
    EXPECT_EQ(transcript.take_prompt(), "Podaj: ");
    transcript.append_line("b");
    transcript.finish();
    EXPECT_EQ(written, (std::vector<std::string> { "a", "b" }));
}

} // namespace
} // namespace tarvik
