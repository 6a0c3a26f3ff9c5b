/*
 * Holds the help page of the language to its promises: the page equals its source file, section
 * ids are unique, and the programs printed in it pass the check and run. page_examples walks the
 * HTML and pairs each program with the last section heading before it; the tests match these pairs
 * by id against language_page_sections.
 */
#include "analysis/check_source.h"
#include "help/language_page.h"
#include "interp/run.h"
#include "scripted_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tarvik {
namespace {

// Reads the text once from left to right and doesn't scan its own output again, so an escaped
// ampersand followed by "lt;" gives those letters after an ampersand and not a less-than sign. An
// ampersand that begins none of the four entities is copied as it stands.
std::string unescaped(std::string_view html)
{
    static constexpr std::pair<std::string_view, std::string_view> entities[] {
        { "&lt;", "<" }, { "&gt;", ">" }, { "&quot;", "\"" }, { "&amp;", "&" },
    };
    std::string text;
    for (std::size_t k = 0; k < html.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : entities) {
            if (html.substr(k, entity.size()) == entity) {
                text += character;
                k += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            text += html[k++];
    }
    return text;
}

struct PageExample {
    std::string section; // the id of the section it stands in
    std::string program;
};

std::vector<PageExample> page_examples()
{
    const std::string_view page = language_page();
    std::vector<PageExample> examples;
    std::string section;
    for (std::size_t at = 0;;) {
        const std::size_t heading = page.find("<h2 id=\"", at);
        const std::size_t pre = page.find("<pre>", at);
        if (pre == std::string_view::npos)
            return examples;
        // With no heading left, find gives npos, the largest value, so this test fails and the
        // block is taken. Of two headings in a row the later one names the section.
        if (heading < pre) {
            const std::size_t id = heading + 8;
            section = std::string(page.substr(id, page.find('"', id) - id));
            at = id;
            continue;
        }
        const std::size_t end = page.find("</pre>", pre);
        examples.push_back({ section, unescaped(page.substr(pre + 5, end - pre - 5)) });
        at = end;
    }
}

TEST(LanguagePage, IsTheFileOfTheSourcesByteForByte)
{
    std::ifstream file(TARVIK_LANGUAGE_PAGE, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    ASSERT_FALSE(bytes.str().empty());
    EXPECT_EQ(language_page(), bytes.str());
}

TEST(LanguagePage, SectionsHaveTitlesAndIdsOfTheirOwn)
{
    const std::vector<HelpSection> sections = language_page_sections();
    ASSERT_GE(sections.size(), 10u);
    std::set<std::string_view> ids;
    for (const HelpSection& s : sections) {
        EXPECT_FALSE(s.title.empty()) << s.id;
        EXPECT_TRUE(ids.insert(s.id).second) << "twice: " << s.id;
    }
    EXPECT_EQ(sections.front().id, "program");
    EXPECT_EQ(sections.front().title, "Budowa programu");
}

TEST(LanguagePage, EverySectionHasAnExample)
{
    std::set<std::string> with_example;
    for (const PageExample& example : page_examples())
        with_example.insert(example.section);
    for (const HelpSection& s : language_page_sections())
        EXPECT_TRUE(with_example.count(std::string(s.id))) << s.id;
}

TEST(LanguagePage, EveryExamplePassesTheCheckAndRunsToItsEnd)
{
    const std::vector<PageExample> examples = page_examples();
    ASSERT_GE(examples.size(), 10u);
    for (const PageExample& example : examples) {
        SCOPED_TRACE(example.program);
        // rfind at position 0 tests for a prefix: the program starts on the line after the opening
        // tag.
        EXPECT_EQ(example.program.rfind("\nmain ( ) {", 0), 0u);
        for (const char separator : { '.', ',' }) {
            const CheckReport report = check_source(example.program, separator);
            ASSERT_TRUE(report.passed) << report.lines.back().text;
            // An example may read two values at most; a third cin would end the run as
            // input_ended, not finished.
            ScriptedHost host({ "7", "3" });
            const RunOutcome outcome = run_program(resolve(report), host);
            EXPECT_EQ(outcome.status, RunOutcome::Status::finished);
            EXPECT_FALSE(outcome.error_reported);
            EXPECT_FALSE(host.lines().empty());
        }
    }
}

} // namespace
} // namespace tarvik
