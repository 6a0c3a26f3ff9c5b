/*
 * Feeds sources of extreme size, nesting or content through checking and running, and looks at the
 * printed lines, the end status or the checker's report. Plain blocks nested 100,000 deep must
 * run, while ifs nested as deep must be abandoned with a message.
 */
#include "scripted_host.h"

#include <string>

namespace tarvik {
namespace {

std::string repeated(const std::string& piece, int count)
{
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        text += piece;
    return text;
}

TEST(HugeInput, TenMegabyteLine)
{
    // Each " + 1" takes 4 bytes, so the 2,500,000 of them make 10,000,000 bytes by themselves, and
    // the sum printed equals their count.
    const std::string source = "main ( ) { int a ; a = 0" + repeated(" + 1", 2'500'000) + " ; cout << a ; }";
    ASSERT_GT(source.size(), 10'000'000u);
    const RunResult result = check_and_run(source);
    EXPECT_EQ(result.lines, std::vector<std::string> { "2500000" });
}

TEST(HugeInput, HundredThousandNestedBlocks)
{
    const std::string source = "main ( ) {\n" + repeated("{\n", 100'000) + "cout << \"in\" ;\n" + repeated("}\n", 100'000) + "}\n";
    const RunResult result = check_and_run(source);
    EXPECT_EQ(result.lines, std::vector<std::string> { "in" });
}

TEST(HugeInput, HundredThousandNestedIfs)
{
    const std::string source = "main ( ) {\n" + repeated("if ( true ) {\n", 100'000) + repeated("}\n", 100'000) + "}\n";
    const RunResult result = check_and_run(source);
    EXPECT_EQ(result.outcome.status, RunOutcome::Status::abandoned);
    EXPECT_EQ(result.outcome.error_text, "Zbyt głębokie zagnieżdżenie instrukcji.");
}

TEST(BadInput, BinaryBytesStopTheLexer)
{
    const std::string bytes("main ( ) {\n\0\x01\x7f\xff", 15);
    const CheckReport report = check_source(bytes, '.');
    EXPECT_EQ(report.lines.back().text, "Napotkano na niedozwolony znak w wierszu: 2 kolumna: 1");
    EXPECT_FALSE(report.passed);
}

} // namespace
} // namespace tarvik
