/*
 * Tests the way from a draft task to a zip pack and back: model_outputs runs the model solution on
 * the inputs, save_task_pack checks the draft and writes it, and load_task, check_task and grade
 * read the result. Tests that save a pack start from sum_draft and call fill_from_model first,
 * since a case without an expected output is refused. Saved packs go into the test's own
 * TempFolder.
 */
#include "grade/draft_check.h"
#include "grade/model_outputs.h"
#include "grade/task_open.h"
#include "grade/task_pack.h"
#include "grade/task_writer.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <functional>
#include <set>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// For n = 4 the loop adds 1 + 2 + 3 + 4 and the program prints "Suma: 10", with no line break of
// its own at the end.
const char* const sum_model = "main ( ) {\n"
                              "  int n , s = 0 ;\n"
                              "  cin >> n ;\n"
                              "  for ( int i = 1 ; i <= n ; i ++ ) s += i ;\n"
                              "  cout << \"Suma: \" << s ;\n"
                              "}\n";

// Two visible cases and a hidden one, without expected outputs yet.
TaskDraft sum_draft()
{
    TaskDraft draft;
    draft.statement = "# Suma\n\nWypisz sumę liczb od 1 do n.\n";
    draft.cases = { { "01", false, "4\n", std::nullopt }, { "02", false, "1\n", std::nullopt },
                    { "03", true, "100\n", std::nullopt } };
    draft.model_solution = sum_model;
    return draft;
}

GradeOptions options()
{
    GradeOptions options;
    options.workers = 2;
    return options;
}

// Handed to model_outputs and save_task_pack as their stop flag; being const it stays false, so no
// run here is ended through it.
const std::atomic<bool> no_stop { false };

// Fills the draft's expected outputs from its model solution, as the editor does.
void fill_from_model(TaskDraft& draft)
{
    std::vector<std::string> inputs;
    for (const DraftCase& task_case : draft.cases)
        inputs.push_back(task_case.input);
    ModelOutputs filled = model_outputs(draft.model_solution, inputs, options(), no_stop);
    // A failed ASSERT returns from this helper only: the calling test carries on with a draft
    // whose later cases still have no expected output.
    ASSERT_EQ(filled.check_line, "");
    ASSERT_EQ(filled.outputs.size(), draft.cases.size());
    for (std::size_t k = 0; k < draft.cases.size(); ++k) {
        ASSERT_TRUE(filled.outputs[k].transcript) << k;
        draft.cases[k].expected = filled.outputs[k].transcript;
    }
}

std::set<std::string> member_names(const fs::path& path)
{
    int failure = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &failure);
    EXPECT_NE(zip, nullptr);
    std::set<std::string> names;
    // zip is tested in the loop condition because EXPECT_NE does not leave the function, and an
    // ASSERT cannot be used where a value is returned. A pack that will not open gives an empty
    // set.
    for (zip_int64_t k = 0; zip && k < zip_get_num_entries(zip, 0); ++k)
        names.insert(zip_get_name(zip, static_cast<zip_uint64_t>(k), 0));
    // Closes the archive without writing to it.
    if (zip)
        zip_discard(zip);
    return names;
}

std::string read_all(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so comparing it with known content
    // fails.
    return { std::istreambuf_iterator<char>(file), {} };
}

TEST(TaskWriter, PackFilledFromTheModelReadsBackAndPassesItsCheckAndGrade)
{
    TempFolder folder;
    TaskDraft draft = sum_draft();
    fill_from_model(draft);
    EXPECT_EQ(*draft.cases[0].expected, "4\nSuma: 10\n"); // the console: the input's echo, then the output
    EXPECT_EQ(*draft.cases[2].expected, "100\nSuma: 5050\n");

    const fs::path path = folder.path() / "suma.zip";
    const SavedPack saved = save_task_pack(path, draft, PackCopy::teacher, options(), no_stop);
    ASSERT_EQ(saved.problems, std::vector<std::string>());
    EXPECT_EQ(saved.check.cases, 3u);
    EXPECT_EQ(saved.check.hidden, 1u);
    EXPECT_TRUE(saved.check.has_model_solution);
    // Comparing sets leaves the order of members in the archive free, but a missing or an extra
    // member fails. The hidden case differs from the others only by its folder.
    EXPECT_EQ(member_names(path), (std::set<std::string> { "zadanie.md", "01.in", "01.out", "02.in", "02.out",
                                                             "ukryte/03.in", "ukryte/03.out", "wzorzec.cpp" }));

    const Result<Task> task = load_task(path, 1000);
    ASSERT_TRUE(task) << task.reason();
    EXPECT_EQ(task->statement, draft.statement);
    ASSERT_EQ(task->cases.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        // A loaded name carries the folder of a hidden case, a draft's name does not: "03" in the
        // draft comes back as "ukryte/03".
        EXPECT_EQ(task->cases[k].name, (k == 2 ? "ukryte/" : "") + draft.cases[k].name);
        EXPECT_EQ(task->cases[k].hidden, draft.cases[k].hidden);
        EXPECT_EQ(task->cases[k].input, draft.cases[k].input);
        EXPECT_EQ(task->cases[k].expected, *draft.cases[k].expected);
    }
    EXPECT_TRUE(check_task(path, options()).problems.empty());
    const fs::path model = folder.write("wzorzec.cpp", sum_model);
    // The model must pass the very outputs it produced, now read from the pack, so this fails if
    // saving or loading changes an input or an expected output in a way that matters to grading.
    const std::vector<SubmissionResult> graded = grade(*task, { model.string() }, options());
    ASSERT_EQ(graded.size(), 1u);
    EXPECT_EQ(graded[0].passed(), 3);
}

TEST(TaskWriter, LearnersCopiesLeaveOutTheModelAndWhenAskedTheHiddenCases)
{
    TempFolder folder;
    TaskDraft draft = sum_draft();
    fill_from_model(draft);
    const struct {
        PackCopy copy;
        std::set<std::string> members;
        std::size_t cases;
    } copies[] = {
        { PackCopy::learners, { "zadanie.md", "01.in", "01.out", "02.in", "02.out", "ukryte/03.in", "ukryte/03.out" }, 3 },
        { PackCopy::learners_without_hidden, { "zadanie.md", "01.in", "01.out", "02.in", "02.out" }, 2 },
    };
    EXPECT_EQ(check_draft(draft, PackCopy::teacher, "suma.zip", options()), std::vector<std::string>());
    for (const auto& copy : copies) {
        EXPECT_EQ(check_draft(draft, copy.copy, "uczniowie.zip", options()), std::vector<std::string>());
        // Both rounds write to the same path, so the second save replaces a pack that had the
        // hidden case. Its member list also shows that nothing of the earlier pack is left behind.
        const fs::path path = folder.path() / "uczniowie.zip";
        const SavedPack saved = save_task_pack(path, draft, copy.copy, options(), no_stop);
        ASSERT_EQ(saved.problems, std::vector<std::string>());
        EXPECT_EQ(member_names(path), copy.members);
        const TaskCheck check = check_task(path, options());
        EXPECT_TRUE(check.problems.empty());
        EXPECT_FALSE(check.has_model_solution);
        EXPECT_EQ(check.cases, copy.cases);
    }
}

// Every fault is found before anything is written: the file there stays.
TEST(TaskWriter, BadDraftsAreRefusedInPolishAndLeaveTheOldFile)
{
    TempFolder folder;
    const fs::path path = folder.write("stara.zip", "the pack saved before");
    TaskDraft filled = sum_draft();
    fill_from_model(filled);
    // Each row spoils one thing in a good draft. The statement is 1048577 bytes, one over 1 MiB;
    // "only hidden" erases 01 and 02, leaving a copy without hidden cases empty; the repeated name
    // clashes although the hidden case would lie in another folder. For input 1 the model prints
    // "Suma: 1", so an expected "Suma: 2" fails it. The looping model sets i back to 0 each time
    // and is reported once for each case, in draft order.
    const struct {
        const char* what;
        std::function<void(TaskDraft&)> spoil;
        PackCopy copy;
        std::vector<std::string> problems;
    } cases[] = {
        { "statement", [](TaskDraft& d) { d.statement.assign((1 << 20) + 1, 'x'); }, PackCopy::teacher,
          { "Treść zadania jest dłuższa niż 1 MiB." } },
        { "no cases", [](TaskDraft& d) { d.cases.clear(); }, PackCopy::teacher,
          { "Zadanie nie ma testów: dodaj co najmniej jeden." } },
        { "only hidden", [](TaskDraft& d) { d.cases.erase(d.cases.begin(), d.cases.begin() + 2); },
          PackCopy::learners_without_hidden, { "Kopia dla uczniów bez wyników testów ukrytych nie miałaby żadnego testu." } },
        { "empty name", [](TaskDraft& d) { d.cases[1].name = ""; }, PackCopy::teacher, { "Test nr 2 nie ma nazwy." } },
        { "control character", [](TaskDraft& d) { d.cases[0].name = "a\tb"; }, PackCopy::teacher,
          { "Nazwa testu ze znakiem sterującym: a\\tb" } },
        { "slash", [](TaskDraft& d) { d.cases[0].name = "../01"; }, PackCopy::teacher,
          { "Niedozwolona nazwa testu ../01: nie może zawierać „/” ani „\\” ani być „.” lub „..”." } },
        { "dot dot", [](TaskDraft& d) { d.cases[0].name = ".."; }, PackCopy::teacher,
          { "Niedozwolona nazwa testu ..: nie może zawierać „/” ani „\\” ani być „.” lub „..”." } },
        { "repeated, across hidden", [](TaskDraft& d) { d.cases[2].name = "01"; }, PackCopy::teacher,
          { "Dwa testy mają tę samą nazwę: 01." } },
        { "no expected", [](TaskDraft& d) { d.cases[1].expected.reset(); }, PackCopy::teacher,
          { "Test 02 nie ma oczekiwanego wyniku: wpisz go albo wypełnij go z wzorca." } },
        { "model fails a case", [](TaskDraft& d) { d.cases[1].expected = "1\nSuma: 2"; }, PackCopy::teacher,
          { "Wzorzec nie zalicza testu 02: ŹLE" } },
        { "model loops", [](TaskDraft& d) { d.model_solution = "main ( ) { for ( int i = 0 ; i < 1 ; i = 0 ) { } }"; },
          PackCopy::teacher,
          { "Wzorzec nie zalicza testu 01: LIMIT KROKÓW", "Wzorzec nie zalicza testu 02: LIMIT KROKÓW",
            "Wzorzec nie zalicza testu ukryte/03: LIMIT KROKÓW" } },
        { "output over the limit", [](TaskDraft& d) { d.cases[0].expected = std::string(2000, 'x'); }, PackCopy::learners,
          { "Plik " + path.string() + ": 01.out jest dłuższy niż limit wyjścia (1000 bajtów, opcja --max-output)." } },
    };
    for (const auto& c : cases) {
        // A fresh copy for each row, so one row's damage does not reach the next and the model's
        // outputs are worked out only once.
        TaskDraft draft = filled;
        c.spoil(draft);
        GradeOptions limited = options();
        // These limits are what two rows depend on: 10000 steps end the looping model, and 1000
        // bytes are fewer than the 2000 in the oversized output. The good outputs stay far below
        // both.
        limited.limits.max_steps = 10000;
        limited.limits.max_output_bytes = 1000;
        const SavedPack saved = save_task_pack(path, draft, c.copy, limited, no_stop);
        // The whole list is compared, so a second complaint about the same fault, or another
        // order, fails too. EXPECT lets the remaining rows run, and the row's label tells which
        // one failed.
        EXPECT_EQ(saved.problems, c.problems) << c.what;
        EXPECT_EQ(read_all(path), "the pack saved before") << c.what;
        // The page's check, without the pack, finds the same.
        EXPECT_EQ(check_draft(draft, c.copy, path.string(), limited), c.problems) << c.what;
    }
}

TEST(TaskWriter, APlaceThatCannotBeWrittenIsToldAndTheDraftIsKept)
{
    TempFolder folder;
    TaskDraft draft = sum_draft();
    fill_from_model(draft);
    // The folder "brak" is never created, so the pack has no place to go.
    const fs::path path = folder.path() / "brak" / "suma.zip";
    const SavedPack saved = save_task_pack(path, draft, PackCopy::teacher, options(), no_stop);
    ASSERT_EQ(saved.problems.size(), 1u);
    // Only the start of the message is compared; the reason after the colon is left open.
    EXPECT_TRUE(saved.problems[0].starts_with("Nie można zapisać paczki zadania " + path.string() + ": "))
        << saved.problems[0];
    EXPECT_FALSE(fs::exists(path));
}

TEST(ModelOutputs, AFailedRunGivesItsVerdictAndNoOutputAndAFailedCheckNoRuns)
{
    GradeOptions limited = options();
    limited.limits.max_steps = 10000;
    // n does not change inside the loop. With 0 the loop is skipped and 0 is printed after the
    // echoed input, giving "0\n0\n"; with 5 it runs until the step limit; with empty input there
    // is nothing for cin to read. One failed run does not keep the others from being made.
    const ModelOutputs outputs = model_outputs("main ( ) { int n ; cin >> n ; for ( int k = 0 ; n > 0 ; k ++ ) { } cout << n ; }",
                                               { "0\n", "5\n", "" }, limited, no_stop);
    ASSERT_EQ(outputs.outputs.size(), 3u);
    EXPECT_EQ(outputs.outputs[0].transcript, "0\n0\n");
    EXPECT_EQ(outputs.outputs[1].transcript, std::nullopt);
    EXPECT_EQ(outputs.outputs[1].failure, Verdict::step_limit);
    EXPECT_EQ(outputs.outputs[2].failure, Verdict::input_ended);

    // x is never declared, so the check fails before any input is tried, and outputs is empty
    // rather than holding one failure for the input.
    const ModelOutputs unchecked = model_outputs("main ( ) { x = 1 ; }", { "1\n" }, limited, no_stop);
    EXPECT_NE(unchecked.check_line, "");
    EXPECT_TRUE(unchecked.outputs.empty());
}

} // namespace
} // namespace tarvik
