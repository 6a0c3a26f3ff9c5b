/*
 * Lays out task folders on disk and checks what load_task makes of them. One test covers a good
 * folder: the order of cases, their inputs and the list of files read. A table of faulty folders
 * covers the refusals, where a parameterized test builds the folder, loads it and compares the
 * whole message. The splitting of input into lines is tested apart, through input_lines, which
 * calls take_input_line until nothing is left.
 */
#include "grade/task_open.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// take_input_line moves the view past the line it takes and returns false at the end. The view is
// this function's own copy, so the caller's is unchanged.
std::vector<std::string> input_lines(std::string_view bytes)
{
    std::vector<std::string> lines;
    for (std::string_view line; take_input_line(bytes, line);)
        lines.emplace_back(line);
    return lines;
}

// The OutputLongerThanTheOutputLimit row quotes this number in its message.
constexpr std::uintmax_t max_expected = 1000;

TEST(TaskFolder, OrdersVisibleCasesByNameThenHiddenOnes)
{
    TempFolder folder;
    // Created out of order, with each file holding its own name, so that `expected` shows which
    // file a case came from.
    for (const char* name : { "b", "a", "10", "2", "ukryte/c", "ukryte/0" })
        folder.write(std::string(name) + ".out", name);
    // Mixes CRLF, an empty line and a last line without a line break; it must give "1", "" and
    // "2".
    folder.write("a.in", "1\r\n\n2");
    folder.write("ukryte/c.in", "7\n");
    folder.write("notes.txt", "not a case");
    folder.write("rozwiazanie.cpp", "main ( ) { }");
    folder.write("zadanie.md", "# Zadanie\n");

    const Result<Task> task = load_task(folder.path(), max_expected);
    ASSERT_TRUE(task) << task.reason();
    std::vector<std::string> names;
    for (const TaskCase& task_case : task->cases)
        names.push_back(task_case.name);
    // Names are compared as text, not as numbers, so "10" comes before "2". Hidden cases follow
    // the visible ones.
    EXPECT_EQ(names, (std::vector<std::string> { "10", "2", "a", "b", "ukryte/0", "ukryte/c" }));
    EXPECT_EQ(task->cases[2].expected, "a");
    EXPECT_EQ(input_lines(task->cases[2].input), (std::vector<std::string> { "1", "", "2" }));
    EXPECT_TRUE(task->cases[0].input.empty()); // a case without NAME.in has no input
    EXPECT_FALSE(task->cases[3].hidden);
    EXPECT_TRUE(task->cases[4].hidden);
    EXPECT_EQ(input_lines(task->cases[5].input), (std::vector<std::string> { "7" }));
    EXPECT_EQ(task->statement, "# Zadanie\n");
    // Every file read, so that no report replaces one.
    std::vector<fs::path> files = task->files;
    // Sorted because the order of `files` is not part of the check; the names listed below must
    // therefore be in sorted order too.
    std::sort(files.begin(), files.end());
    std::vector<fs::path> read;
    for (const char* name : { "10.out", "2.out", "a.in", "a.out", "b.out", "ukryte/0.out", "ukryte/c.in", "ukryte/c.out", "zadanie.md" })
        read.push_back(folder.path() / name);
    EXPECT_EQ(files, read);
}

TEST(TaskFolder, ReadsInputLinesAsTheCommandLineDoes)
{
    // A line break ends a line and does not open another, so "a\n" is one line and "a\n\n" two.
    // One CR directly before the LF is dropped, so "a\r\r\n" keeps its first CR.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        { "", {} },
        { "a", { "a" } },
        { "a\n", { "a" } },
        { "\n", { "" } },
        { "a\n\n", { "a", "" } },
        { "a\r\nb", { "a", "b" } },
        { "a\r\r\n", { "a\r" } },
    };
    for (const auto& [bytes, lines] : cases) {
        // PrintToString shows the line breaks as escapes, which keeps the trace readable.
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(input_lines(bytes), lines);
    }
}

struct BadFolder {
    const char* name;
    std::function<fs::path(const TempFolder&)> make; // returns the task folder
    std::string message;                             // expected, with FOLDER for the temp folder
};

// FOLDER stands for the temporary folder, whose path is known only at run time. The Missing row
// ends in the system's own error text, so it depends on the platform's wording.
const BadFolder bad_folders[] = {
    { "Missing", [](const TempFolder& f) { return f.path() / "brak"; },
      "Nie można otworzyć katalogu zadania: FOLDER/brak: No such file or directory" },
    { "AFile", [](const TempFolder& f) { return f.write("zadanie", "x"); },
      "Nie można otworzyć katalogu zadania: FOLDER/zadanie: to nie jest katalog ani paczka zadania (.zip)" },
    { "NoCases",
      [](const TempFolder& f) {
          f.write("opis.txt", "x");
          fs::create_directories(f.path() / "ukryte");
          return f.path();
      },
      "W katalogu zadania FOLDER nie ma testów (plików NAZWA.out)." },
    { "InputWithoutOutput",
      [](const TempFolder& f) {
          f.write("1.in", "5\n");
          f.write("1.out", "");
          // The visible case is complete, so the hidden input without an output is the one fault.
          f.write("ukryte/2.in", "5\n");
          return f.path();
      },
      "Brak pliku FOLDER/ukryte/2.out do pliku FOLDER/ukryte/2.in." },
    { "BinaryOutput",
      [](const TempFolder& f) {
          // The length is given because the constructor from a plain literal would stop at the
          // zero byte and store just "a".
          f.write("1.out", std::string("a\0b", 3));
          return f.path();
      },
      "Plik FOLDER/1.out nie jest plikiem tekstowym (zawiera bajt zerowy)." },
    { "OutputLongerThanTheOutputLimit",
      [](const TempFolder& f) {
          const fs::path out = f.write("1.out", "");
          // The 1 is widened before the shift, since shifting a 32-bit int by 32 is undefined. The
          // result is 4 GiB.
          fs::resize_file(out, std::uintmax_t { 1 } << 32); // sparse: only the first bytes may be read
          return f.path();
      },
      "Plik FOLDER/1.out jest dłuższy niż limit wyjścia (1000 bajtów, opcja --max-output)." },
    { "HugeInput",
      [](const TempFolder& f) {
          f.write("1.out", "");
          fs::resize_file(f.write("1.in", ""), std::uintmax_t { 1 } << 32);
          return f.path();
      },
      "Plik FOLDER/1.in jest dłuższy niż 16777216 bajtów." },
    { "BinaryStatement",
      [](const TempFolder& f) {
          f.write("1.out", "");
          f.write("zadanie.md", std::string("a\0b", 3));
          return f.path();
      },
      "Plik FOLDER/zadanie.md nie jest plikiem tekstowym (zawiera bajt zerowy)." },
    { "OutputThatIsAFolder",
      [](const TempFolder& f) {
          // The name fits a case but belongs to a folder, so it must be reported and not skipped.
          fs::create_directories(f.path() / "1.out");
          return f.path();
      },
      "Nie można otworzyć pliku: FOLDER/1.out: to jest katalog" },
};

void PrintTo(const BadFolder& c, std::ostream* out) { *out << c.name; }

class BadTaskFolderTest : public testing::TestWithParam<BadFolder> { };

TEST_P(BadTaskFolderTest, IsRefusedWithAMessageNamingTheFault)
{
    TempFolder folder;
    const fs::path task_folder = GetParam().make(folder);
    const Result<Task> task = load_task(task_folder, max_expected);
    ASSERT_FALSE(task);
    std::string message = GetParam().message;
    // The search starts over after a replacement, so the temporary path must not contain FOLDER.
    for (std::size_t at; (at = message.find("FOLDER")) != std::string::npos;)
        message.replace(at, 6, folder.path().string());
    EXPECT_EQ(task.reason(), message);
}

INSTANTIATE_TEST_SUITE_P(Faults, BadTaskFolderTest, testing::ValuesIn(bad_folders),
                         [](const testing::TestParamInfo<BadFolder>& info) { return info.param.name; });

// The limit is inclusive: exactly 1000 bytes must load.
TEST(TaskFolder, AcceptsAnOutputAsLongAsTheOutputLimit)
{
    TempFolder folder;
    folder.write("1.out", std::string(max_expected, 'x'));
    const Result<Task> task = load_task(folder.path(), max_expected);
    EXPECT_TRUE(task) << task.reason();
}

} // namespace
} // namespace tarvik
