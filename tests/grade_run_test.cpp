/*
 * Runs small student programs through the checker, the case runner and the graders, and checks how
 * each run ends and what is reported. The CaseRunner tests set one limit at a time and look at the
 * RunEnd and the transcript. The verdict and Grader tests write sources to files and compare the
 * results of grade, also between one and many threads. The SourceGrader tests pass the source as
 * text and gather reports through a ReportSink, which several threads may call at once.
 */
#include "grade/case_runner.h"
#include "grade/grader.h"
#include "grade/text_report.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>

namespace tarvik {
namespace {

// Adding 0 keeps i at 1, so the condition stays true and the loop has no end of its own.
const char* const prints_forever = "main ( ) { for ( int i = 1 ; i > 0 ; i += 0 ) { cout << \"Suma\" ; } }";
const char* const loops_forever = "main ( ) { int s ; for ( int i = 1 ; i > 0 ; i += 0 ) { s ++ ; } }";

// Checks the source, then runs it once. A rejected source fails the test and gives an empty
// CaseRun, so the caller's own comparisons still run without touching a missing program.
CaseRun check_and_run(const std::string& source, std::string_view input, const RunLimits& limits)
{
    const SourceCheck check = check_submission(source, '.');
    EXPECT_TRUE(check.program) << check.last_report_line;
    return check.program ? run_case(*check.program, input, limits) : CaseRun {};
}

// Other limits keep their defaults.
RunLimits output_limit(std::size_t bytes)
{
    RunLimits limits;
    limits.max_output_bytes = bytes;
    return limits;
}

TEST(CaseRunner, KeepsTheTranscriptWithinTheOutputLimit)
{
    const CaseRun run = check_and_run(prints_forever, {}, output_limit(1000));
    EXPECT_EQ(run.end, RunEnd::output_limit);
    EXPECT_LE(run.transcript.size(), 1000u);
    // The text printed before the limit is kept. One round adds the five characters of "Suma\n",
    // so ten characters are two rounds.
    EXPECT_EQ(run.transcript.substr(0, 10), "Suma\nSuma\n");
}

TEST(CaseRunner, StopsOnlyWhenMoreThanTheLimitIsPrinted)
{
    const char* const source = "main ( ) { int n ; cout << \"n? \" ; cin >> n ; cout << \"ok\" ; }";
    // Nine characters: three of prompt, three of echoed input with its line break, three of
    // "ok\n". A limit of 9 lets the run finish and 8 stops it; 5 is already passed by the line
    // break of the echo, before "ok" is reached.
    const std::string transcript = "n? 12\nok\n"; // the input, echoed, counts
    const struct {
        std::size_t limit;
        RunEnd end;
    } cases[] = { { transcript.size(), RunEnd::finished }, { transcript.size() - 1, RunEnd::output_limit },
                  { 5, RunEnd::output_limit } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        const CaseRun run = check_and_run(source, "12\n", output_limit(c.limit));
        EXPECT_EQ(run.end, c.end);
        if (c.end == RunEnd::finished) {
            EXPECT_EQ(run.transcript, transcript);
        }
    }
}

TEST(CaseRunner, StopsAnEndlessLoopAtTheTimeout)
{
    RunLimits limits;
    limits.timeout_seconds = 0.05;
    // The step limit is put out of reach, so that the clock has to end the run.
    limits.max_steps = UINT64_MAX;
    EXPECT_EQ(check_and_run(loops_forever, {}, limits).end, RunEnd::time_limit);
}

TEST(CaseRunner, StopsAfterMoreThanTheLimitOfSteps)
{
    // Five steps: the declaration, the init, two tests and the update.
    const char* const source = "main ( ) { int s ; for ( int i = 0 ; i < 1 ; i ++ ) { } cout << \"x\" ; }";
    // The printing after the loop is the sixth step. With a limit of 6 the run finishes; with 5 it
    // stops just before printing, so the transcript is empty. A limit of 0 allows no step at all
    // and does not mean "unlimited".
    const struct {
        std::uint64_t max_steps;
        RunEnd end;
    } cases[] = { { 6, RunEnd::finished }, { 5, RunEnd::step_limit }, { 1, RunEnd::step_limit }, { 0, RunEnd::step_limit } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max_steps);
        RunLimits limits;
        limits.max_steps = c.max_steps;
        const CaseRun run = check_and_run(source, {}, limits);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.transcript, c.end == RunEnd::finished ? "x\n" : "");
    }
    RunLimits limits;
    limits.timeout_seconds = 3600; // the default step limit, however slow the build
    EXPECT_EQ(check_and_run(loops_forever, {}, limits).end, RunEnd::step_limit);
}

TEST(CaseRunner, EndsAsStoppedSoonAfterTheStopIsSet)
{
    const SourceCheck check = check_submission(loops_forever, '.');
    ASSERT_TRUE(check.program);
    RunLimits unlimited;
    // Neither the time nor the step limit can come first, so the flag is what ends these runs.
    unlimited.timeout_seconds = 1e9;
    unlimited.max_steps = UINT64_MAX;
    // Set before the run starts: a run must notice a stop that came early.
    std::atomic<bool> stop { true };
    EXPECT_EQ(run_case(*check.program, {}, unlimited, &stop).end, RunEnd::stopped);
    stop = false;
    // The second run starts with the flag clear and has to see it change from another thread while
    // looping.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
    });
    // EXPECT rather than ASSERT, because returning here would destroy a thread not yet joined,
    // which terminates the program.
    EXPECT_EQ(run_case(*check.program, {}, unlimited, &stop).end, RunEnd::stopped);
    stopper.join();
}

TEST(CaseRunner, ReportsTheLastLineOfAFailedCheck)
{
    const SourceCheck check = check_submission("main ( ) { a = 1 ; }", '.');
    EXPECT_FALSE(check.program);
    EXPECT_EQ(check.last_report_line, "Nie zadeklarowana zmienna : 'a' w linni : 1");
}

struct VerdictCase {
    const char* name;
    const char* source;
    Verdict verdict;
};

// Given 41, the transcript is "n? 41\n42\n", exactly what VerdictTest expects.
const char* const prompt_and_sum = "main ( ) { int n ; cout << \"n? \" ; cin >> n ; n += 1 ; cout << n ; }";

// The rows are graded against input 41 and the answer 42. Wrong leaves out the addition and prints
// 41. ErrorReported and Abandoned both divide by zero, one with / and one with /=, and must get
// the same verdict. InputEnded reads twice from a single line of input.
const VerdictCase verdict_cases[] = {
    { "Correct", prompt_and_sum, Verdict::ok },
    { "Wrong", "main ( ) { int n ; cout << \"n? \" ; cin >> n ; cout << n ; }", Verdict::wrong },
    { "SyntaxError", "main ( ) { int n ; cin >> m ; }", Verdict::syntax_error },
    { "ErrorReported", "main ( ) { int n , z = 0 ; cout << \"n? \" ; cin >> n ; n = n / z ; }", Verdict::runtime_error },
    { "Abandoned", "main ( ) { int n , z = 0 ; cout << \"n? \" ; cin >> n ; n /= z ; }", Verdict::runtime_error },
    { "InputEnded", "main ( ) { int n ; cout << \"n? \" ; cin >> n ; cin >> n ; }", Verdict::input_ended },
    { "Endless", loops_forever, Verdict::step_limit },
    { "EndlessPrinting", prints_forever, Verdict::output_limit },
};

// The name and the flag agree, as a hidden case is named under ukryte/.
Task one_case_task(std::string input, std::string expected, bool hidden = false)
{
    Task task;
    task.cases = { TaskCase { hidden ? "ukryte/1" : "1", hidden, std::move(input), std::move(expected) } };
    return task;
}

GradeOptions quick_limits()
{
    // Endless loops end at the step limit: whatever the machine's load, the
    // same result.
    GradeOptions options;
    options.limits.timeout_seconds = 60;
    // prints_forever must meet this limit before the step limit. At five characters a round it
    // passes 10000 after 2001 rounds, and with a test, a print and an update in each that is about
    // 6000 steps of the 100000.
    options.limits.max_output_bytes = 10000;
    options.limits.max_steps = 100000;
    return options;
}

void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.name; }

class VerdictTest : public testing::TestWithParam<VerdictCase> { };

TEST_P(VerdictTest, FollowsHowTheRunEnded)
{
    TempFolder folder;
    const std::string file = folder.write("program.cpp", GetParam().source).string();
    const std::vector<SubmissionResult> results = grade(one_case_task("41", "n? 41\n42\n"), { file }, quick_limits());
    // The sizes are asserted first because the lines below index into both vectors.
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0].cases.size(), 1u);
    EXPECT_EQ(results[0].cases[0].verdict, GetParam().verdict);
    EXPECT_EQ(results[0].passed(), GetParam().verdict == Verdict::ok);
}

INSTANTIATE_TEST_SUITE_P(Submissions, VerdictTest, testing::ValuesIn(verdict_cases),
                         [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST(Grader, KeepsNoDifferenceOfAHiddenCase)
{
    TempFolder folder;
    const std::string file = folder.write("program.cpp", prompt_and_sum).string();
    // The program prints 2 where 3 is expected, so both runs are wrong and differ just in the
    // hidden flag.
    const std::vector<SubmissionResult> visible = grade(one_case_task("1", "n? 1\n3\n"), { file }, quick_limits());
    const std::vector<SubmissionResult> hidden = grade(one_case_task("1", "n? 1\n3\n", true), { file }, quick_limits());
    EXPECT_EQ(visible[0].cases[0].verdict, Verdict::wrong);
    EXPECT_TRUE(visible[0].cases[0].difference);
    EXPECT_EQ(hidden[0].cases[0].verdict, Verdict::wrong);
    EXPECT_FALSE(hidden[0].cases[0].difference);
}

TEST(Grader, ReportsInTheOrderOfFilesAndCasesWhateverTheThreads)
{
    TempFolder folder;
    // In turn: a correct program, an endless one, one that fails the check, and one that prints no
    // prompt and so gives a wrong transcript.
    const std::vector<std::string> sources = { prompt_and_sum, loops_forever, "main ( ) { cin >> n ; }",
                                               "main ( ) { int n ; cin >> n ; cout << n ; }" };
    std::vector<std::string> files;
    for (int k = 0; k < 24; ++k)
        files.push_back(folder.write(std::to_string(k) + ".cpp", sources[k % sources.size()]).string());
    // This file does not exist, so a failure to open is also part of the compared reports.
    files.push_back((folder.path() / "brak.cpp").string());
    Task task;
    for (int k = 0; k < 12; ++k) {
        const std::string n = std::to_string(k);
        task.cases.push_back({ "t" + n, k >= 10, n, "n? " + n + "\n" + std::to_string(k + 1) + "\n" });
    }
    GradeOptions options = quick_limits();

    std::ostringstream one_thread;
    options.workers = 1;
    write_text_report(one_thread, task, grade(task, files, options));
    std::ostringstream many_threads;
    options.workers = 16;
    write_text_report(many_threads, task, grade(task, files, options));
    // The single-threaded report is the reference. Results stored in the order in which threads
    // finish would show up here as a difference.
    EXPECT_EQ(many_threads.str(), one_thread.str());
    EXPECT_EQ(one_thread.str().substr(0, one_thread.str().find('\n')), files[0] + ": 12/12");
}

// Collects the reports a grade hands over from its threads.
struct ReportSink {
    std::mutex mutex;
    std::vector<CaseReport> reports;

    // The returned function holds a pointer to this object, so the ReportSink must outlive the
    // grading that uses it.
    CaseSink sink()
    {
        return [this](CaseReport report) {
            const std::lock_guard lock(mutex);
            reports.push_back(std::move(report));
        };
    }

    std::vector<CaseReport> in_task_order()
    {
        // Sorts the stored reports without taking the lock, so call it after the grading has
        // returned.
        std::sort(reports.begin(), reports.end(),
                  [](const CaseReport& a, const CaseReport& b) { return a.task_case < b.task_case; });
        return reports;
    }
};

TEST(SourceGrader, ReportsEveryCaseOnceAsTheFileGraderJudgesIt)
{
    Task task;
    for (int k = 0; k < 12; ++k) {
        const std::string n = std::to_string(k);
        // Case 3 expects 3 but the program prints 4, so it is wrong; case 4 expects 5 and passes.
        // Case 9 is both wrong and hidden, which covers a failure whose output must be held back.
        const int sum = k % 3 == 0 ? k : k + 1; // every third one expects the wrong sum
        task.cases.push_back({ "t" + n, k >= 9, n, "n? " + n + "\n" + std::to_string(sum) + "\n" });
    }
    GradeOptions options = quick_limits();
    options.workers = 16;
    ReportSink collected;
    const std::atomic<bool> stop { false };
    // An empty string means that the source passed the check.
    EXPECT_EQ(grade_source(task, prompt_and_sum, options, collected.sink(), stop), "");

    TempFolder folder;
    const std::vector<SubmissionResult> by_file =
        grade(task, { folder.write("program.cpp", prompt_and_sum).string() }, options);
    const std::vector<CaseReport> reports = collected.in_task_order();
    ASSERT_EQ(reports.size(), task.cases.size());
    for (std::size_t k = 0; k < reports.size(); ++k) {
        SCOPED_TRACE(k);
        const TaskCase& task_case = task.cases[k];
        // After sorting, the case at position k must be k; with the equal sizes above, this rules
        // out duplicates and gaps.
        EXPECT_EQ(reports[k].task_case, k);
        EXPECT_EQ(reports[k].result.verdict, by_file[0].cases[k].verdict);
        EXPECT_EQ(reports[k].result.difference.has_value(), by_file[0].cases[k].difference.has_value());
        // The comparison gets what a failed visible case printed.
        const std::string printed = "n? " + task_case.input + "\n" + std::to_string(k + 1) + "\n";
        const bool compared = !task_case.hidden && reports[k].result.verdict != Verdict::ok;
        EXPECT_EQ(reports[k].output.text, compared ? printed : "");
        EXPECT_EQ(reports[k].difference.has_value(), compared);
    }
    EXPECT_EQ(reports[3].result.verdict, Verdict::wrong);
    EXPECT_EQ(reports[4].result.verdict, Verdict::ok);
}

TEST(SourceGrader, ReportsAFailedCheckOnEveryCase)
{
    ReportSink collected;
    const std::atomic<bool> stop { false };
    Task task;
    task.cases = { TaskCase { "1", false, {}, "x\n" }, TaskCase { "ukryte/2", true, {}, "x\n" } };
    EXPECT_EQ(grade_source(task, "main ( ) { a = 1 ; }", quick_limits(), collected.sink(), stop),
              "Nie zadeklarowana zmienna : 'a' w linni : 1");
    const std::vector<CaseReport> reports = collected.in_task_order();
    ASSERT_EQ(reports.size(), 2u);
    for (const CaseReport& report : reports)
        EXPECT_EQ(report.result.verdict, Verdict::syntax_error);
}

TEST(SourceGrader, StopEndsTheRunsAndReportsNoMore)
{
    // Input 0 loops without end, whatever the limits; input 1 ends at once.
    const char* const source = "main ( ) { int n ; cin >> n ; for ( int i = 0 ; i < 1 ; i += n ) { } cout << n ; }";
    Task task;
    for (const char* input : { "0", "1", "0", "1", "0" })
        task.cases.push_back({ "t" + std::to_string(task.cases.size()), false, input, "" });
    GradeOptions options;
    options.limits.timeout_seconds = 1e9;
    options.limits.max_steps = UINT64_MAX;
    // The three endless cases hold their workers until the stop, so with fewer workers a case that
    // ends might never get to start.
    options.workers = static_cast<unsigned>(task.cases.size()); // every case runs at once
    std::atomic<bool> stop { false };
    ReportSink collected;
    const CaseSink sink = [&, inner = collected.sink()](CaseReport report) {
        // The inner sink takes the mutex and releases it before returning. Locking first and
        // calling it afterwards would lock the same std::mutex twice in one thread.
        inner(std::move(report));
        const std::lock_guard lock(collected.mutex);
        // Two cases can end by themselves, so the second report is the moment to stop the three
        // endless ones.
        if (collected.reports.size() == 2)
            stop = true;
    };
    grade_source(task, source, options, sink, stop);
    const std::vector<CaseReport> reports = collected.in_task_order();
    // A report from a stopped run would make this more than two.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].task_case, 1u);
    EXPECT_EQ(reports[1].task_case, 3u);
}

} // namespace
} // namespace tarvik
