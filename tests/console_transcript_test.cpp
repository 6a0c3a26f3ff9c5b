/*
 * Feeds a ConsoleTranscript a sequence of printed and entered lines and compares the bytes it
 * passes to its sink with the expected console text. The newline after a line is held back until
 * the next event, because entered text may still continue that line; finish() writes the last one.
 * The parameterized test covers echo_input, and the plain test covers input_echoed, for input a
 * terminal has already shown.
 */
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
    // Complete lines without their newlines; the test adds one to each, so an empty list expects
    // no bytes.
    std::vector<std::string> written;
};

void PrintTo(const TranscriptCase& c, std::ostream* out) { *out << c.name; }

class ConsoleTranscriptTest : public testing::TestWithParam<TranscriptCase> { };

TEST_P(ConsoleTranscriptTest, WritesLinesAsTheCommandLinePrintsThem)
{
    std::string bytes;
    // The sink writes into bytes by reference, so bytes is declared first and outlives the
    // transcript.
    ConsoleTranscript transcript([&](std::string_view piece) { bytes += piece; });
    for (const Event& event : GetParam().events) {
        if (event.kind == Event::line)
            transcript.append_line(event.text);
        else
            transcript.echo_input(event.text);
    }
    // Taken before finish() yet compared with the final byte count, so size() must already include
    // the held-back newline: after "a" alone it is 2.
    const std::size_t size = transcript.size();
    transcript.finish();
    std::string expected;
    for (const std::string& line : GetParam().written)
        expected += line + "\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(size, bytes.size());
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

TEST(ConsoleTranscript, ALineShowsAtOnceAndATerminalEndsIt)
{
    std::string bytes;
    ConsoleTranscript transcript([&](std::string_view piece) { bytes += piece; });
    transcript.append_line("a");
    transcript.append_line("Podaj: ");
    EXPECT_EQ(bytes, "a\nPodaj: ");
    // The terminal's own Enter ended the line, so "b" follows "Podaj: " in the bytes without a
    // newline between them.
    transcript.input_echoed();
    transcript.append_line("b");
    transcript.finish();
    EXPECT_EQ(bytes, "a\nPodaj: b\n");
}

} // namespace
} // namespace tarvik
