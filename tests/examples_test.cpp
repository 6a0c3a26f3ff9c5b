// Every program of the examples menu passes the check and runs, with the
// input its case gives, to the console text expected of it.
#include "scripted_host.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace tarvik {
namespace {

const std::filesystem::path examples = TARVIK_EXAMPLES_DIR;
const std::filesystem::path cases = TARVIK_EXAMPLE_CASES_DIR;

// A file that cannot be opened reads as empty text, so callers see no error from here.
std::string read_file(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A final newline adds no extra line: "a\n" and "a" both give one line, and empty text gives none.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

struct Entry {
    std::string file;
    std::string title;
};

std::vector<Entry> menu_entries()
{
    std::vector<Entry> entries;
    for (const std::string& line : lines_of(read_file(examples / "index.tsv"))) {
        const std::size_t tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        // EXPECT_NE records a failure but goes on, so a line without a tab has to be skipped here.
        // Later tabs stay in the title.
        if (tab != std::string::npos)
            entries.push_back({ line.substr(0, tab), line.substr(tab + 1) });
    }
    return entries;
}

TEST(Examples, TheMenuListsEveryExampleOnce)
{
    std::set<std::string> listed, titles;
    for (const Entry& entry : menu_entries()) {
        EXPECT_TRUE(listed.insert(entry.file).second) << entry.file;
        EXPECT_TRUE(titles.insert(entry.title).second) << entry.title;
        EXPECT_FALSE(entry.title.empty()) << entry.file;
    }
    std::set<std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(examples))
        if (item.path().extension() == ".cpp")
            files.insert(item.path().filename().string());
    // Comparing the sets catches both a menu entry without a file and a file missing from the
    // menu.
    EXPECT_EQ(listed, files);
    // Two empty sets would be equal, so this makes a wrong directory fail.
    EXPECT_GE(files.size(), 12u);
}

TEST(Examples, EachPassesTheCheckAndRunsToItsExpectedConsole)
{
    for (const Entry& entry : menu_entries()) {
        SCOPED_TRACE(entry.file);
        // The stem links a program to its case files: "x.cpp" takes its input from "x.in" and its
        // expected console from "x.out".
        const std::string name = std::filesystem::path(entry.file).stem().string();
        const RunResult result = check_and_run(read_file(examples / entry.file), lines_of(read_file(cases / (name + ".in"))));
        EXPECT_EQ(result.outcome.status, RunOutcome::Status::finished);
        EXPECT_FALSE(result.outcome.error_reported);
        EXPECT_EQ(result.lines, lines_of(read_file(cases / (name + ".out"))));
        // A missing ".out" file reads as no lines and would match a program that printed nothing;
        // this check rules that out.
        EXPECT_FALSE(result.lines.empty());
    }
}

} // namespace
} // namespace tarvik
