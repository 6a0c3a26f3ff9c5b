/*
 * Exercises the layer between the web page and the C++ core: console, sessions, stepping, task
 * packs, drafts, editor files, JSON, diagrams and styles. The console and the stepped run hand
 * over what changed since they were last asked, so each take in a test also sets the starting
 * point for the next one, and moving or dropping a take changes what later checks expect. Programs
 * are first checked, then started, advanced in slices and fed keys when they wait for input. JSON
 * is mostly compared as text, so the order of fields, the escapes and the Polish messages are all
 * part of what is tested.
 */
#include "web/bridge/page_console.h"
#include "web/bridge/page_diagrams.h"
#include "web/bridge/page_files.h"
#include "web/bridge/page_json.h"
#include "web/bridge/page_session.h"
#include "web/bridge/page_stepping.h"
#include "web/bridge/page_styles.h"
#include "web/bridge/page_task.h"
#include "web/bridge/page_task_draft.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// Both ends are included, so numbered(7, 11) gives five lines.
std::vector<std::string> numbered(int from, int to)
{
    std::vector<std::string> lines;
    for (int k = from; k <= to; ++k)
        lines.push_back(std::to_string(k));
    return lines;
}

std::vector<std::string> texts(const ConsoleChanges& changes)
{
    return { changes.lines.begin(), changes.lines.end() };
}

// Sends one key per byte, which fits ASCII only; a Polish letter would arrive as two broken keys.
void type(PageConsole& console, std::string_view keys)
{
    for (const char c : keys)
        console.key(std::string(1, c));
}

TEST(PageConsole, KeepsTheLastLinesAndHandsOverEachOnce)
{
    // The limits are a number of lines, then a number of bytes. The byte limit is far out of reach
    // here, so the five lines alone decide.
    PageConsole console(LineLimits { 5, 1 << 20 });
    for (const std::string& line : numbered(0, 11))
        console.append_line(line);
    ConsoleChanges changes = console.take_changes();
    // Lines are numbered from the start of the output, not from the first one still held. Twelve
    // were written, 0 to 11, and five are kept, so both the oldest kept line and the first one
    // handed over have number 7.
    EXPECT_EQ(changes.kept_from, 7);
    EXPECT_EQ(changes.first, 7);
    EXPECT_EQ(texts(changes), numbered(7, 11));

    console.append_line("12");
    console.append_line("13");
    changes = console.take_changes();
    // Fourteen lines by now, so the oldest kept is 14 - 5 = 9.
    EXPECT_EQ(changes.kept_from, 9);
    EXPECT_EQ(changes.first, 11) << "the last line handed over may still change, so it comes again";
    EXPECT_EQ(texts(changes), numbered(11, 13));

    EXPECT_TRUE(console.take_changes().lines.empty()) << "nothing changed";
}

// Without any take in between, 100000 lines leave just the last ten, numbers 99990 to 99999. The
// console must forget old lines as they come, not when they are collected.
TEST(PageConsole, HoldsNoMoreThanItKeepsHoweverLongNothingIsTaken)
{
    PageConsole console(LineLimits { 10, 1 << 20 });
    for (int k = 0; k < 100'000; ++k)
        console.append_line(std::to_string(k));
    const ConsoleChanges changes = console.take_changes();
    EXPECT_EQ(changes.first, 99'990);
    EXPECT_EQ(changes.kept_from, 99'990);
    EXPECT_EQ(texts(changes), numbered(99'990, 99'999));
}

TEST(PageConsole, KeepsNoMoreBytesThanAllowedButAlwaysTheLastLine)
{
    PageConsole console(LineLimits { 100, 10 });
    for (int k = 0; k < 5; ++k)
        console.append_line("aaaa");
    ConsoleChanges changes = console.take_changes();
    EXPECT_EQ(changes.kept_from, 3);
    EXPECT_EQ(texts(changes), std::vector<std::string>(2, "aaaa"));

    console.append_line(std::string(20, 'b'));
    changes = console.take_changes();
    // The new line has 20 bytes, twice the limit, and is kept all the same; the lines before it
    // go, which moves the oldest number to 5.
    EXPECT_EQ(changes.kept_from, 5);
    EXPECT_EQ(texts(changes), std::vector<std::string> { std::string(20, 'b') });
}

TEST(PageConsole, InputRewritesTheLastLineKeyByKey)
{
    PageConsole console;
    console.append_line("a? ");
    // Clears the changes made so far, so that the next take shows the effect of the keys alone.
    console.take_changes();
    type(console, "12");
    EXPECT_TRUE(console.take_changes().lines.empty()) << "no input was asked for";

    console.input().request();
    type(console, "12");
    // Backspace takes the 2 away again, and the 7 then makes 17.
    console.key(std::string(1, ConsoleInput::backspace));
    type(console, "7");
    const ConsoleChanges changes = console.take_changes();
    // The prompt's line was handed over before, but typing changed it, so it comes again under its
    // own number 0.
    EXPECT_EQ(changes.first, 0);
    EXPECT_EQ(texts(changes), std::vector<std::string> { "a? 17" });
    console.key(std::string(1, ConsoleInput::enter));
    // The entered text is what was typed, without the prompt that shares its line.
    EXPECT_EQ(console.input().entered_text(), "17");
}

TEST(PageConsole, InputOnAnEmptyConsoleBeginsItsFirstLine)
{
    // With room for one line, the output after Enter must push the input's line out, which shows
    // that the two are counted as separate lines.
    PageConsole console(LineLimits { 1, 1 << 20 });
    console.input().request();
    type(console, "5");
    ConsoleChanges changes = console.take_changes();
    EXPECT_EQ(texts(changes), std::vector<std::string> { "5" });
    console.key(std::string(1, ConsoleInput::enter));
    console.append_line("po");
    changes = console.take_changes();
    EXPECT_EQ(changes.kept_from, 1);
    EXPECT_EQ(texts(changes), std::vector<std::string> { "po" });
}

// Drives a session as the page's worker does: slices, and keys at a cin.
struct SessionRun {
    PageSession session;
    // The page's copy of the console, rebuilt from the changes as the page would do it.
    std::vector<std::string> console;

    Pause advance()
    {
        Pause pause = Pause::running;
        // At most 1000 slices, so a program that never ends makes the test fail with
        // Pause::running instead of hanging. The loop also ends when the run waits for input or
        // finishes.
        for (int k = 0; k < 1000 && pause == Pause::running; ++k)
            pause = session.advance(1000);
        // Collected after the slices, so the copy is current whenever a test looks at it.
        take();
        return pause;
    }
    void take()
    {
        const ConsoleChanges changes = session.take_console();
        if (changes.lines.empty())
            return;
        // Lines from `first` on are about to come again, so the old versions are cut off before
        // the new ones are added. With "a? " held and a change of first 0 holding "a? 21" and
        // "42", the copy becomes those two lines.
        console.resize(static_cast<std::size_t>(changes.first));
        console.insert(console.end(), changes.lines.begin(), changes.lines.end());
    }
    void type(std::string_view keys)
    {
        for (const char c : keys)
            session.key(std::string(1, c));
    }
};

TEST(PageSession, RunsTheCheckedTextAndAnswersItsInputFromTheKeys)
{
    SessionRun r;
    ASSERT_TRUE(r.session.check("main ( ) {\n int a ;\n cout << \"a? \" ;\n cin >> a ;\n a *= 2 ;\n cout << a ;\n}", '.').passed);
    ASSERT_TRUE(r.session.start_run());
    EXPECT_EQ(r.advance(), Pause::needs_input);
    // There is no outcome while the run waits; the pointer stays null until the end.
    EXPECT_EQ(r.session.outcome(), nullptr);
    // The result of a key tells whether it completed an answer, so digits give false and the page
    // knows when to advance the run again.
    EXPECT_FALSE(r.session.key("2"));
    EXPECT_FALSE(r.session.key("1"));
    EXPECT_TRUE(r.session.key("\r")) << "Enter answers the cin";
    EXPECT_EQ(r.advance(), Pause::finished);
    // The typed 21 stays on the prompt's line, and 21 * 2 = 42 begins a new one.
    EXPECT_EQ(r.console, (std::vector<std::string> { "a? 21", "42" }));
    ASSERT_NE(r.session.outcome(), nullptr);
    EXPECT_EQ(r.session.outcome()->status, RunOutcome::Status::finished);
}

TEST(PageSession, KeysTypedWhileTheRunGoesOnAnswerNoLaterCin)
{
    SessionRun r;
    // Two inputs in a row, with no output between them, so a key kept by mistake after the first
    // answer would reach the second.
    ASSERT_TRUE(r.session.check("main ( ) { int a , b ; cin >> a ; cin >> b ; cout << a << \" \" << b ; }", '.').passed);
    ASSERT_TRUE(r.session.start_run());
    EXPECT_EQ(r.advance(), Pause::needs_input);
    r.type("1");
    EXPECT_TRUE(r.session.key("\r"));
    EXPECT_FALSE(r.session.key("\r")) << "the line was answered; the run has not asked again";
    EXPECT_EQ(r.advance(), Pause::needs_input);
    r.type("2\r");
    EXPECT_EQ(r.advance(), Pause::finished);
    // Both answers, 1 and 2, share one line and read "12"; the program's own output, "1 2", starts
    // the next.
    EXPECT_EQ(r.console, (std::vector<std::string> { "12", "1 2" })) << "input goes on the last line";
}

TEST(PageSession, RunsOnlyATextThatPassed)
{
    PageSession session;
    EXPECT_FALSE(session.start_run()) << "nothing checked";
    // The name b is not declared, so this check fails and leaves nothing to run. The good text
    // checked after it makes the session usable again.
    session.check("main ( ) { int a ; a = b ; }", '.');
    EXPECT_FALSE(session.start_run());
    session.check("main ( ) { }", '.');
    EXPECT_TRUE(session.start_run());
}

// The explanation the page shows: of a failed check, of a run's error, and
// none for a check that passed or a run without an error.
TEST(PageSession, ExplainsTheFirstErrorOfTheCheckOrOfTheRun)
{
    SessionRun r;
    r.session.check("main ( ) {\n int a ;\n a = b ;\n}", '.');
    ASSERT_TRUE(r.session.explanation().has_value());
    // The line counts from 1 and the quote keeps the leading blank of the source line.
    EXPECT_EQ(r.session.explanation()->line, 3);
    EXPECT_EQ(r.session.explanation()->quote, " a = b ;");

    // The quote is of the text as typed, under a decimal comma too.
    const std::string divides = "main ( ) {\n float f ; int a = 1 , z = 0 ;\n cin >> z ;\n f = 2.5 ; a = a / z ;\n}";
    // The text passes with its point although the separator is a comma, and the quotes below must
    // still show the typed "2.5".
    ASSERT_TRUE(r.session.check(divides, ',').passed);
    EXPECT_FALSE(r.session.explanation().has_value());
    ASSERT_TRUE(r.session.start_run());
    EXPECT_EQ(r.advance(), Pause::needs_input);
    EXPECT_FALSE(r.session.explanation().has_value()) << "the run goes on";
    r.type("0\r");
    EXPECT_EQ(r.advance(), Pause::finished);
    ASSERT_TRUE(r.session.explanation().has_value());
    EXPECT_EQ(r.session.explanation()->line, 4);
    EXPECT_EQ(r.session.explanation()->quote, " f = 2.5 ; a = a / z ;");

    // The same checked text is started a second time, without another check. With 2 for z the
    // division works, so the explanation of the first run must be gone.
    ASSERT_TRUE(r.session.start_run());
    r.advance();
    r.type("2\r");
    EXPECT_EQ(r.advance(), Pause::finished);
    EXPECT_FALSE(r.session.explanation().has_value());

    // A failed check replaces the state left by the runs; its quote too shows the point as typed.
    r.session.check("main ( ) {\n float f = 2.5 ; a = 1 ;\n}", ',');
    ASSERT_TRUE(r.session.explanation().has_value());
    EXPECT_EQ(r.session.explanation()->quote, " float f = 2.5 ; a = 1 ;");
}

TEST(PageSession, StopsAnEndlessLoopAndAWaitingInput)
{
    SessionRun loop;
    // The third part of the for sets i to 0 again, so i < 1 holds forever and only stop can end
    // the run.
    loop.session.check("main ( ) { int i ; for ( i = 0 ; i < 1 ; i = 0 ) { cout << i ; } }", '.');
    loop.session.start_run();
    // The slice is used up and the run reports that it could go on.
    EXPECT_EQ(loop.session.advance(100'000), Pause::running);
    loop.session.stop();
    loop.take();
    EXPECT_EQ(loop.console.back(), "Wykonywanie programu przerwane.");
    EXPECT_EQ(loop.session.outcome()->status, RunOutcome::Status::stopped);

    SessionRun input;
    input.session.check("main ( ) { int a ; cin >> a ; }", '.');
    input.session.start_run();
    EXPECT_EQ(input.advance(), Pause::needs_input);
    input.type("12");
    input.session.stop();
    // Keys after the stop must change nothing: the console keeps "12", and the message about the
    // interruption stands on a line of its own.
    input.type("3\r");
    input.take();
    EXPECT_EQ(input.console, (std::vector<std::string> { "12", "Wykonywanie programu przerwane." }));
    EXPECT_EQ(input.session.outcome()->status, RunOutcome::Status::stopped);
}

// The part of a stepped run's view from `"key":` up to the next
// `"key":` given, or to the end.
std::string view_part(const std::string& view, const std::string& key, const std::string& next)
{
    // The text found starts with the key itself and stops before the comma that leads to the next
    // key. A missing key gives an empty string, which then fails the comparison in the test.
    const std::size_t from = view.find("\"" + key + "\":");
    const std::size_t to = next.empty() ? view.size() : view.find(",\"" + next + "\":", from);
    return from == std::string::npos || to == std::string::npos ? "" : view.substr(from, to - from);
}

std::string trace_part(const std::string& view, const std::string& key, const std::string& next)
{
    // The console has keys with the same names, "first" among them, so the search must begin at
    // the trace. The view has to contain "trace", since substr throws on a position past the end.
    return view_part(view.substr(view.find("\"trace\":")), key, next);
}

TEST(PageStepping, GivesThePageWhatChangedSinceItLastAsked)
{
    const CheckReport report = check_source("main ( ) {\n int a ;\n cout << \"a? \" ;\n cin >> a ;\n cout << a ;\n}", '.');
    ASSERT_TRUE(report.passed);
    PageStepping stepping;
    stepping.start(report);
    // Taken before any step, the view has an empty console, and later takes are measured from
    // here.
    EXPECT_EQ(view_part(stepping.take_view(), "console", "trace"), "\"console\":{\"first\":0,\"lines\":[],\"keptFrom\":0}");
    stepping.move(PageStepping::Motion::to_breakpoint);
    // The declaration and the output are done and the cin waits, so the trace has two rows but not
    // yet one for the cin.
    ASSERT_EQ(stepping.advance(100), StepController::State::needs_input);
    std::string view = stepping.take_view();
    EXPECT_EQ(view_part(view, "console", "trace"), "\"console\":{\"first\":0,\"lines\":[\"a? \"],\"keptFrom\":0}");
    // The rows hold the calculation (the fifth cell), which the page shows when asked.
    EXPECT_EQ(trace_part(view, "rows", "dropped"), "\"rows\":[[\"1\",\"2\",\"int a ;\",\"\",\"\",\"0\",\"\",\"\"],"
                                                  "[\"2\",\"3\",\"cout << \\\"a? \\\" ;\",\"\",\"\",\"\",\"\",\"a? \"]]");
    // Keys rewrite the last line; Enter answers the cin.
    EXPECT_FALSE(stepping.key("4"));
    EXPECT_EQ(view_part(stepping.take_view(), "console", "trace"), "\"console\":{\"first\":0,\"lines\":[\"a? 4\"],\"keptFrom\":0}");
    // True means the cin has its answer; the step itself is carried out by the next advance.
    EXPECT_TRUE(stepping.key("\r"));
    ASSERT_EQ(stepping.advance(100), StepController::State::finished);
    view = stepping.take_view();
    EXPECT_EQ(view_part(view, "console", "trace"), "\"console\":{\"first\":0,\"lines\":[\"a? 4\",\"4\"],\"keptFrom\":0}");
    // Two rows were handed over at the first stop, numbers 0 and 1, so the new ones start at 2.
    EXPECT_EQ(trace_part(view, "first", "rows"), "\"first\":2");
    EXPECT_FALSE(stepping.active()); // the run went with its end
    // The table can still be written after the run has ended. The instruction with quotes is
    // itself quoted and its quotes doubled, as CSV asks, and the calculation column is left out by
    // default.
    EXPECT_EQ(stepping.trace_csv(), "krok,wiersz,instrukcja,warunek,a,wejście,wyjście\n1,2,int a ;,,0,,\n"
                                    "2,3,\"cout << \"\"a? \"\" ;\",,,,a? \n3,4,cin >> a ;,,4,4,\n4,5,cout << a ;,,,,4\n");
    // With true the calculation column appears after the condition. The 52 is a count of bytes:
    // "ś" takes two of them in UTF-8.
    EXPECT_EQ(stepping.trace_csv(true).substr(0, 52), "krok,wiersz,instrukcja,warunek,obliczenie,a,wejście");
}

TEST(PageStepping, AStepBackGivesThePageTheLinesAndRowsAgainFromWhereTheyChanged)
{
    const CheckReport report = check_source("main ( ) {\n int a ;\n cout << \"a? \" ;\n cin >> a ;\n cout << a ;\n}", '.');
    PageStepping stepping;
    stepping.start(report);
    stepping.move(PageStepping::Motion::to_breakpoint);
    stepping.advance(100);
    stepping.key("7");
    stepping.key("\r");
    stepping.advance(100);
    // Taken and ignored, so the page counts as having seen the first run's lines and rows before
    // the new run starts.
    stepping.take_view();
    stepping.start(report); // a new run with no breakpoints
    // Breakpoint lines count from 0, so 4 is the fifth line, the last cout. The run pauses before
    // it with three steps done: declaration, prompt and input.
    stepping.set_breakpoint(4, true);
    stepping.move(PageStepping::Motion::to_breakpoint);
    stepping.advance(100);
    stepping.key("7");
    stepping.key("\r");
    ASSERT_EQ(stepping.advance(100), StepController::State::paused);
    std::string view = stepping.take_view();
    EXPECT_NE(view.find("\"steps\":3"), std::string::npos);
    EXPECT_EQ(view_part(view, "console", "trace"), "\"console\":{\"first\":0,\"lines\":[\"a? 7\"],\"keptFrom\":0}");
    // Back before the cin: its line goes, the prompt stays, the row goes.
    ASSERT_TRUE(stepping.step_back());
    view = stepping.take_view();
    EXPECT_EQ(view_part(view, "console", "trace"), "\"console\":{\"first\":0,\"lines\":[\"a? \"],\"keptFrom\":0}");
    // The page had rows 0 to 2 and the undone cin was row 2. A first of 2 with no rows tells it to
    // cut from there and add nothing.
    EXPECT_EQ(trace_part(view, "first", "rows"), "\"first\":2");
    EXPECT_EQ(trace_part(view, "rows", "dropped"), "\"rows\":[]");
    ASSERT_TRUE(stepping.step_back());
    // The second step back undoes the prompt's output, so the console is empty again. This take
    // matters for the check of the rows at the end.
    EXPECT_EQ(view_part(stepping.take_view(), "console", "trace"), "\"console\":{\"first\":0,\"lines\":[],\"keptFrom\":0}");
    // Forward again: the cin takes the line typed before, shown as typed.
    stepping.move(PageStepping::Motion::step);
    stepping.advance(100);
    stepping.move(PageStepping::Motion::step);
    // The state is paused and not needs_input, which shows that the cin took the remembered answer
    // without a key.
    ASSERT_EQ(stepping.advance(100), StepController::State::paused);
    view = stepping.take_view();
    EXPECT_EQ(view_part(view, "console", "trace"), "\"console\":{\"first\":0,\"lines\":[\"a? 7\"],\"keptFrom\":0}");
    // One row was left after the two steps back, so the rows of the prompt and the cin come again
    // from number 1.
    EXPECT_EQ(trace_part(view, "first", "rows"), "\"first\":1");
}

// Przewiduj: the question before a step, the verdict of an answered step, and
// the score, which a step back takes the undone steps' answers from.
TEST(PageStepping, ScoresTheAnswersGivenBeforeSteps)
{
    const CheckReport report = check_source("main ( ) {\n int s = 0 , n ;\n cin >> n ;\n"
                                            " for ( int i = 1 ; i <= n ; i ++ ) s = s * 2 + i ;\n cout << \"Suma: \" << s ;\n}",
        '.');
    ASSERT_TRUE(report.passed);
    PageStepping stepping;
    stepping.start(report);
    // Does what the page does for one step. The answer has to be given before the move, since it
    // is judged when the step is carried out; a null answer skips the question.
    const auto step = [&](const char* answer) {
        if (answer)
            stepping.answer(answer);
        stepping.move(PageStepping::Motion::step);
        stepping.advance(100);
        return stepping.take_view();
    };
    const auto prediction = [](const std::string& view) { return view_part(view, "prediction", "score"); };
    const auto score = [](const std::string& view) { return view_part(view, "score", "outcome"); };
    // The declaration comes first and nothing is asked about it.
    EXPECT_EQ(view_part(stepping.take_view(), "question", "prediction"), "\"question\":null");
    step(nullptr);
    step(nullptr); // the cin waits
    stepping.key("2");
    stepping.key("\r");
    // Finishes the step that was waiting for input. The cin is step 2 and the init after it is
    // step 3, so the first scored condition is step 4.
    stepping.advance(100);
    std::string view = step(nullptr); // the for's init asks nothing
    EXPECT_EQ(view_part(view, "question", "prediction"), "\"question\":\"Czy warunek i <= n będzie spełniony?\"");
    EXPECT_EQ(score(view), "\"score\":{\"right\":0,\"answered\":0,\"text\":\"Trafione: 0/0\"}");

    // "prawda" is accepted for "tak", with the blanks around it ignored, yet the view gives the
    // answer back exactly as typed.
    view = step(" prawda ");
    EXPECT_EQ(prediction(view), "\"prediction\":{\"step\":4,\"right\":true,\"question\":\"Czy warunek i <= n będzie spełniony?\","
                                "\"answer\":\" prawda \",\"rightAnswer\":\"tak\",\"calculation\":\"1 <= 2 → prawda\",\"text\":\"Dobrze: tak.\"}");
    EXPECT_EQ(view_part(view, "question", "prediction"), "\"question\":\"Jaka będzie wartość s?\"");
    // s is 0 and i is 1, so s * 2 + i gives 1 and the answer 2 is wrong. The text shows the
    // calculation one operation at a time.
    view = step("2");
    EXPECT_EQ(prediction(view), "\"prediction\":{\"step\":5,\"right\":false,\"question\":\"Jaka będzie wartość s?\","
                                "\"answer\":\"2\",\"rightAnswer\":\"1\",\"calculation\":\"0 * 2 + 1 → 0 + 1 → 1\","
                                "\"text\":\"Źle: prawidłowa odpowiedź to 1. Obliczenie: 0 * 2 + 1 → 0 + 1 → 1.\"}");
    EXPECT_EQ(score(view), "\"score\":{\"right\":1,\"answered\":2,\"text\":\"Trafione: 1/2\"}");
    view = step(nullptr); // skipped: i ++ is not scored
    EXPECT_EQ(prediction(view), "\"prediction\":null");
    EXPECT_EQ(score(view), "\"score\":{\"right\":1,\"answered\":2,\"text\":\"Trafione: 1/2\"}");

    // Back over the skipped step, then over the wrong answer, which goes.
    ASSERT_TRUE(stepping.step_back());
    // The undone step had no answer, so the score stays at one of two.
    EXPECT_EQ(score(stepping.take_view()), "\"score\":{\"right\":1,\"answered\":2,\"text\":\"Trafione: 1/2\"}");
    ASSERT_TRUE(stepping.step_back());
    view = stepping.take_view();
    // The wrong answer is taken back together with its step, which leaves one of one, and the same
    // question is open again.
    EXPECT_EQ(score(view), "\"score\":{\"right\":1,\"answered\":1,\"text\":\"Trafione: 1/1\"}");
    EXPECT_EQ(prediction(view), "\"prediction\":null");
    EXPECT_EQ(view_part(view, "question", "prediction"), "\"question\":\"Jaka będzie wartość s?\"");
    // Answering anew counts as a fresh answer: this one is right and brings the score to two of
    // two.
    EXPECT_NE(prediction(step("1")).find("\"right\":true"), std::string::npos);

    // A run to the end asks nothing; the cout's text is compared as the grader compares.
    stepping.set_breakpoint(4, true);
    stepping.move(PageStepping::Motion::to_breakpoint);
    stepping.advance(100);
    view = stepping.take_view();
    // The breakpoint, counted from 0, is the cout on the fifth line. The steps run on the way
    // there were not asked about and left the score alone.
    EXPECT_EQ(view_part(view, "question", "prediction"), "\"question\":\"Co wypisze ta instrukcja?\"");
    EXPECT_EQ(score(view), "\"score\":{\"right\":2,\"answered\":2,\"text\":\"Trafione: 2/2\"}");
    // With n = 2 the second round makes s = 1 * 2 + 2 = 4. The three blanks after the answer do
    // not make it wrong.
    view = step("Suma: 4   ");
    EXPECT_NE(prediction(view).find("\"right\":true,\"question\":\"Co wypisze ta instrukcja?\",\"answer\":\"Suma: 4   \","
                                    "\"rightAnswer\":\"Suma: 4\",\"calculation\":\"\",\"text\":\"Dobrze: „Suma: 4”.\"}"),
              std::string::npos)
        << view;
    EXPECT_EQ(score(view), "\"score\":{\"right\":3,\"answered\":3,\"text\":\"Trafione: 3/3\"}");
}

// A jump back is one change for the page, from the first line and row it
// took off; forward again, the cin reads the line typed before.
TEST(PageStepping, AJumpGivesThePageTheLinesAndRowsOfTheStepItLandsOn)
{
    const CheckReport report = check_source("main ( ) {\n int a ;\n cout << \"a? \" ;\n cin >> a ;\n cout << a ;\n a = 1 ;\n}", '.');
    PageStepping stepping;
    stepping.start(report);
    stepping.go_to_step(4);
    // The jump meets the cin on its way to step 4 and has to wait for a line. After the answer it
    // goes on to its target without another call of go_to_step.
    ASSERT_EQ(stepping.advance(100), StepController::State::needs_input);
    stepping.key("7");
    stepping.key("\r");
    ASSERT_EQ(stepping.advance(100), StepController::State::paused);
    std::string view = stepping.take_view();
    EXPECT_NE(view.find("\"steps\":4,\"earliest\":0,\"newest\":4,"), std::string::npos);
    EXPECT_EQ(view_part(view, "console", "trace"), "\"console\":{\"first\":0,\"lines\":[\"a? 7\",\"7\"],\"keptFrom\":0}");
    // A jump back is complete at once, so the view is taken without an advance.
    stepping.go_to_step(1);
    view = stepping.take_view();
    // The newest step stays 4: the steps undone are still known, and the page can offer a way
    // forward to them.
    EXPECT_NE(view.find("\"steps\":1,\"earliest\":0,\"newest\":4,"), std::string::npos);
    EXPECT_EQ(view_part(view, "console", "trace"), "\"console\":{\"first\":0,\"lines\":[],\"keptFrom\":0}");
    // One step is left, so the page keeps row 0 and drops the rows from 1 on.
    EXPECT_EQ(trace_part(view, "first", "rows"), "\"first\":1");
    EXPECT_EQ(trace_part(view, "rows", "dropped"), "\"rows\":[]");
    stepping.go_to_step(3);
    // Going forward needs an advance, but no keys: it ends paused at step 3 and does not stop at
    // the cin.
    ASSERT_EQ(stepping.advance(100), StepController::State::paused);
    view = stepping.take_view();
    EXPECT_EQ(view_part(view, "console", "trace"), "\"console\":{\"first\":0,\"lines\":[\"a? 7\"],\"keptFrom\":0}");
    EXPECT_EQ(trace_part(view, "first", "rows"), "\"first\":1");
}

TEST(PageStepping, GivesThePageOnlyTheNewestRowsAndLines)
{
    // A long loop, so that rows and console lines both go over what the page is given.
    const CheckReport report = check_source("main ( ) {\n int i ;\n for ( i = 0 ; i < 20000 ; i ++ ) {\n cout << i ;\n }\n}", '.');
    ASSERT_TRUE(report.passed);
    PageStepping stepping;
    stepping.start(report);
    stepping.move(PageStepping::Motion::to_breakpoint);
    ASSERT_EQ(stepping.advance(StepController::unlimited), StepController::State::finished);
    const std::string view = stepping.take_view();
    // Each of the 20000 rounds has three steps, the test, the cout and the i ++, which makes 60003
    // rows with the other three.
    const std::uint64_t rows = 3 + 3 * 20000; // the declaration, the init, the rounds and the last test
    EXPECT_EQ(trace_part(view, "first", "rows"), "\"first\":" + std::to_string(rows - PageStepping::shown_rows));
    EXPECT_NE(view.find("\"keptFrom\":" + std::to_string(20000 - PageStepping::shown_lines) + "}"), std::string::npos);
    EXPECT_NE(view.find("\"first\":" + std::to_string(20000 - PageStepping::shown_lines) + ",\"lines\":[\"10000\","), std::string::npos);
    // The CSV holds every row.
    const std::string csv = stepping.trace_csv();
    // One more line break than rows, for the heading: 60004.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<std::ptrdiff_t>(rows + 1));
}

// A listing as the worker gives it, of members with their claimed sizes.
std::string listing_of(const std::vector<std::pair<std::string, std::uint64_t>>& members, bool encrypted = false)
{
    // A member is written as its encryption flag, its claimed size, the length of its name in
    // bytes, a colon and the name: "01.out" of 2 bytes gives "0 2 6:01.out". The length tells
    // where the name ends, so the members follow each other with nothing between them.
    std::string listing;
    for (const auto& [name, size] : members)
        listing += std::string(encrypted ? "1 " : "0 ") + std::to_string(size) + " " + std::to_string(name.size()) + ":" + name;
    return listing;
}

// Opens a pack whose members are unpacked as they claim, `bytes` those given.
std::string open_pack(PageTask& task, const std::vector<std::pair<std::string, std::string>>& members)
{
    std::vector<std::pair<std::string, std::uint64_t>> sizes;
    for (const auto& [name, bytes] : members)
        sizes.emplace_back(name, bytes.size());
    EXPECT_EQ(task.begin("dodaj.zip", 1000), std::nullopt);
    const std::string plan = task.list(listing_of(sizes), true);
    for (std::size_t k = 0; k < members.size(); ++k)
        if (plan.find("[" + std::to_string(k) + ",") != std::string::npos)
            task.unpacked(k, members[k].second);
    return task.open();
}

TEST(PageTask, UnpacksOnlyTheTasksFilesUnderTheirLimits)
{
    PageTask task;
    ASSERT_EQ(task.begin("dodaj.zip", 1000), std::nullopt);
    // In one top folder: the cases, the hidden ones, the statement; not the
    // model solution, a file of no case, a member claiming more than its limit.
    const std::string plan = task.list(listing_of({ { "dodaj/", 0 }, { "dodaj/01.in", 4 }, { "dodaj/01.out", 2 },
                                                    { "dodaj/ukryte/02.out", 2 }, { "dodaj/zadanie.md", 9 },
                                                    { "dodaj/wzorzec.cpp", 40 }, { "dodaj/opis.txt", 3 },
                                                    { "dodaj/02.in", max_input_file_bytes + 1 } }),
                                       true);
    // Each pair is a member's position in the listing and the most bytes to unpack from it: 16 MiB
    // for an input, 1000000 for an output, 1 MiB for the statement. Number 0 is the folder itself,
    // and 5 to 7 are the three members refused.
    EXPECT_EQ(plan, "{\"read\":[[1,16777216],[2,1000000],[3,1000000],[4,1048576]]}");
    task.unpacked(1, "1\n2\n");
    task.unpacked(2, "3\n");
    task.unpacked(3, "x");
    task.unpacked(4, "# Dodaj\n");
    // The input of case 02 claimed one byte too many and was left out of the plan, so its expected
    // output stands alone and the pack is refused.
    EXPECT_EQ(task.open(), "{\"error\":\"Brak pliku dodaj.zip: 02.out do pliku dodaj.zip: 02.in.\"}");

    // A member that held more than it claimed is refused as too long.
    ASSERT_EQ(task.begin("dodaj.zip", 1000), std::nullopt);
    task.list(listing_of({ { "01.out", 2 } }), true);
    // Claimed 2 bytes, gave 1000001, one over the limit. The claim is checked for the plan and the
    // real length again when the pack is opened.
    task.unpacked(0, std::string(1000001, 'x'));
    EXPECT_EQ(task.open(),
              "{\"error\":\"Plik dodaj.zip: 01.out jest dłuższy niż limit wyjścia (1000000 bajtów, opcja --max-output).\"}");
    // One the worker could not unpack.
    ASSERT_EQ(task.begin("dodaj.zip", 1000), std::nullopt);
    task.list(listing_of({ { "01.out", 2 } }), true);
    // The plan asked for this member but no bytes were handed over, and that is how a failed
    // unpacking is seen.
    EXPECT_NE(task.open().find("nie można rozpakować"), std::string::npos);
}

TEST(PageTask, RefusesABadPackWithTheDesktopsMessages)
{
    PageTask task;
    // The size alone decides here: one byte over the limit is refused at begin, before any listing
    // is given.
    EXPECT_EQ(task.begin("duza.zip", max_pack_bytes + 1), "Nie można otworzyć paczki zadania duza.zip: paczka jest większa niż 64 MiB.");
    const std::string refused = "{\"error\":\"Nie można otworzyć paczki zadania z.zip: ";
    // Four listings with the reason each is refused: an encrypted member, a path that climbs out
    // of the pack, a control character in a name, and a name whose stated length of 99 runs past
    // the end of the text.
    const std::pair<std::string, std::string> bad[] = {
        { listing_of({ { "01.out", 1 } }, true), "paczka jest zaszyfrowana; Tarvik otwiera tylko paczki bez hasła." },
        { listing_of({ { "a/../../01.out", 1 } }), "niedozwolona nazwa pliku w paczce (ścieżka bezwzględna, „..” lub znak sterujący)." },
        { listing_of({ { "01\x1b.out", 1 } }), "niedozwolona nazwa pliku w paczce (ścieżka bezwzględna, „..” lub znak sterujący)." },
        { "0 12 99:01.out", "to nie jest poprawny plik ZIP." },
    };
    for (const auto& [listing, reason] : bad) {
        ASSERT_EQ(task.begin("z.zip", 100), std::nullopt);
        EXPECT_EQ(task.list(listing, true), refused + reason + "\"}") << listing;
    }
    std::vector<std::pair<std::string, std::uint64_t>> many;
    // The loop includes its upper bound, so the pack has one member more than allowed.
    for (int k = 0; k <= static_cast<int>(max_pack_members); ++k)
        many.emplace_back(std::to_string(k) + ".out", 0);
    ASSERT_EQ(task.begin("z.zip", 100), std::nullopt);
    EXPECT_EQ(task.list(listing_of(many), true), refused + "paczka ma więcej niż 10000 plików.\"}");
    ASSERT_EQ(task.begin("z.zip", 100), std::nullopt);
    // False stands for a listing that could not be made, and the pack is then refused whatever the
    // text holds.
    EXPECT_EQ(task.list("", false), refused + "to nie jest poprawny plik ZIP.\"}");
    // Members each within its limit, more than a task in all: none unpacked.
    std::vector<std::pair<std::string, std::uint64_t>> large;
    // One input more than fits in a task: at 16 MiB for each and 256 MiB in all that is 17 inputs,
    // 272 MiB. The empty outputs complete the cases, so that the total size is the one thing
    // wrong.
    for (int k = 0; k <= static_cast<int>(max_task_bytes / max_input_file_bytes); ++k) {
        large.emplace_back(std::to_string(k) + ".in", max_input_file_bytes);
        large.emplace_back(std::to_string(k) + ".out", 0);
    }
    ASSERT_EQ(task.begin("z.zip", 100), std::nullopt);
    EXPECT_EQ(task.list(listing_of(large), true), "{\"error\":\"Pliki testów zadania z.zip mają razem więcej niż 256 MiB.\"}");
}

TEST(PageTask, GivesAHiddenCaseOnlyItsResult)
{
    PageTask task;
    const std::string opened = open_pack(task, { { "01.in", "2\n" }, { "01.out", "4" }, { "ukryte/02.in", "31337\n" },
                                                 { "ukryte/02.out", "62674" }, { "zadanie.md", "# Podwój\n<b>x</b>" } });
    // The title comes from the heading of the statement, whose text is passed on as it is, tags
    // included. The folder "ukryte" marks a case as hidden and stays in its name.
    EXPECT_EQ(opened, "{\"title\":\"Podwój\",\"statement\":\"# Podwój\\n<b>x</b>\",\"cases\":[{\"name\":\"01\",\"hidden\":false},"
                      "{\"name\":\"ukryte/02\",\"hidden\":true}]}");
    // Wrong on both: the visible case compared, the hidden one only judged.
    EXPECT_EQ(task.check("main ( ) { int a ; cin >> a ; cout << a + 1 ; }", '.'), "{\"passed\":false,\"line\":\"Oczekiwano ; lub << a otrzymano: '+' w linni : 1\"}");
    // After a failed check the cases can still be run, and each gets the syntax error as its
    // verdict.
    EXPECT_EQ(task.run_case(1), "{\"verdict\":\"BŁĄD SKŁADNI\",\"passed\":false,\"difference\":\"\",\"comparison\":null}");
    ASSERT_EQ(task.check("main ( ) { int a ; cin >> a ; a = a + 1 ; cout << a ; }", '.'), "{\"passed\":true,\"line\":\"\"}");
    EXPECT_EQ(task.run_case(0),
              "{\"verdict\":\"ŹLE\",\"passed\":false,\"difference\":\"wiersz 1: oczekiwano \\\"4\\\", otrzymano \\\"2\\\"\",\"comparison\":"
              "{\"line\":1,\"input\":{\"text\":\"2\",\"firstLine\":1,\"cut\":false},"
              "\"expected\":{\"text\":\"4\",\"firstLine\":1,\"cut\":false},"
              "\"output\":{\"text\":\"2\\n3\\n\",\"firstLine\":1,\"cut\":false}}}");
    // The same wrong program on the hidden case: the verdict is given, but neither the difference
    // nor the texts, so nothing of its input or expected output reaches the page.
    const std::string hidden = task.run_case(1);
    EXPECT_EQ(hidden, "{\"verdict\":\"ŹLE\",\"passed\":false,\"difference\":\"\",\"comparison\":null}");
    // The same program on an input of the caller's.
    EXPECT_EQ(task.run_input("7\n"), "{\"end\":\"finished\",\"verdict\":\"OK\",\"transcript\":\"7\\n8\\n\"}");
}

// The fields as the page's task editor encodes them.
std::string draft_fields(const std::vector<std::string>& fields)
{
    std::string encoded;
    // The length counts bytes, so "ż.zip" is written as "6:ż.zip". With it a field may hold colons
    // and line breaks, and an empty one is "0:".
    for (const std::string& field : fields)
        encoded += std::to_string(field.size()) + ":" + field;
    return encoded;
}

TEST(PageTaskDraft, GivesThePacksMembersOfAGoodCopyAndTheProblemsOfABadOne)
{
    // The model prints the number it reads. The input is part of the transcript, so the expected
    // output of 5 is "5" on two lines.
    const std::string model = "main ( ) { int n ; cin >> n ; cout << n ; }";
    // After the pack's name, the statement and the model, each case has four fields: name, two
    // flags, input and expected output. The first flag marks a hidden case, the second says that
    // an expected output was given.
    const std::string good = draft_fields({ "ż.zip", "# Echo\n", model, "01", "01", "5\n", "5\n5\n", "tajny", "11",
                                            "7\n", "7\n7\n" });
    EXPECT_EQ(task_draft_json(good, 0, '.'),
              "{\"problems\":[],\"members\":[{\"name\":\"zadanie.md\",\"text\":\"# Echo\\n\"},"
              "{\"name\":\"01.in\",\"text\":\"5\\n\"},{\"name\":\"01.out\",\"text\":\"5\\n5\\n\"},"
              "{\"name\":\"ukryte/tajny.in\",\"text\":\"7\\n\"},{\"name\":\"ukryte/tajny.out\",\"text\":\"7\\n7\\n\"},"
              "{\"name\":\"wzorzec.cpp\",\"text\":\"" + model + "\"}],\"cases\":2,\"hidden\":1}");
    // With 2 in place of 0 the hidden case and the model are left out, and the counts speak of
    // what remains.
    EXPECT_EQ(task_draft_json(good, 2, '.'),
              "{\"problems\":[],\"members\":[{\"name\":\"zadanie.md\",\"text\":\"# Echo\\n\"},"
              "{\"name\":\"01.in\",\"text\":\"5\\n\"},{\"name\":\"01.out\",\"text\":\"5\\n5\\n\"}],"
              "\"cases\":1,\"hidden\":0}");

    // A case without an expected output, one the model does not give, a cut encoding.
    const std::string bad = draft_fields({ "ż.zip", "# Echo\n", model, "01", "00", "5\n", "", "02", "01", "6\n", "7\n" });
    // Case 02 is wrong as well, but only the missing output is reported, and no members are given
    // while there is a problem.
    EXPECT_EQ(task_draft_json(bad, 0, '.'),
              "{\"problems\":[\"Test 01 nie ma oczekiwanego wyniku: wpisz go albo wypełnij go z wzorca.\"],"
              "\"members\":[],\"cases\":0,\"hidden\":0}");
    const std::string wrong = draft_fields({ "ż.zip", "# Echo\n", model, "02", "01", "6\n", "7\n" });
    // For the input 6 the model's transcript has "6" twice, not 7, so the case fails against the
    // model.
    EXPECT_EQ(task_draft_json(wrong, 0, '.'),
              "{\"problems\":[\"Wzorzec nie zalicza testu 02: ŹLE\"],\"members\":[],\"cases\":0,\"hidden\":0}");
    // Three bytes are cut off the end, so the last field is shorter than its length says and the
    // draft is refused as a whole.
    EXPECT_EQ(task_draft_json(good.substr(0, good.size() - 3), 0, '.'),
              "{\"problems\":[\"Nie można zapisać paczki zadania ż.zip: zadanie przekazane niepełne.\"],"
              "\"members\":[],\"cases\":0,\"hidden\":0}");
}

TEST(PageFiles, EditorTextWrittenBackAsTheFileCame)
{
    // The editor's text has "\n" breaks whatever the file had; the format remembers what to write
    // back. Only the line break is changed here, and the final break is on by default, as the
    // second case shows.
    TextFormat crlf;
    crlf.line_break = "\r\n";
    TextFormat no_final = crlf;
    no_final.final_line_break = false;
    TextFormat windows1250;
    windows1250.encoding = TextFormat::Encoding::windows1250;
    const struct {
        const char* text;
        TextFormat format;
        const char* bytes;
    } cases[] = {
        { "a\nb\n", crlf, "a\r\nb\r\n" },
        { "a\nb", crlf, "a\r\nb\r\n" },
        { "a\nb", no_final, "a\r\nb" },
        { "", crlf, "" },
        { "\xC4\x85\n", windows1250, "\xB9\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<std::string> bytes = encode_editor_text(c.text, c.format);
        ASSERT_TRUE(bytes) << bytes.reason();
        EXPECT_EQ(*bytes, c.bytes);
    }
    // A euro sign and an arrow. Windows-1250 has the euro but no arrow, so the text cannot be
    // written, and the result carries a reason instead of a replaced character.
    const Result<std::string> arrow = encode_editor_text("\xE2\x82\xAC\xE2\x86\x92", windows1250);
    ASSERT_FALSE(arrow) << "an arrow";
    EXPECT_FALSE(arrow.reason().empty());
}

TEST(PageJson, Strings)
{
    // Quotes, backslashes and control characters are escaped, the common ones in the short form
    // and the others as four lower-case hex digits. UTF-8 and the byte 0x7F pass through
    // unchanged.
    const struct {
        const char* text;
        const char* json;
    } cases[] = {
        { "a", "\"a\"" },
        { "\"\\", "\"\\\"\\\\\"" },
        { "\n\r\t", "\"\\n\\r\\t\"" },
        { "\x01\x1F", "\"\\u0001\\u001f\"" },
        { "\xC5\xBC\x7F", "\"\xC5\xBC\x7F\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        append_json_string(out, c.text);
        EXPECT_EQ(out, c.json);
    }
    std::string out;
    // The length is given explicitly, because a view made from the literal alone would end at the
    // zero byte and the test would not reach it.
    append_json_string(out, std::string_view("a\0b", 3));
    EXPECT_EQ(out, "\"a\\u0000b\"");
}

TEST(PageJson, ReportWithItsPlacesAndItsHint)
{
    const std::string source = "main ( ) {\n int a ;\n a = b ;\n}";
    const CheckReport report = check_source(source, '.', Recording::report_only);
    const std::string lines = "{\"passed\":false,\"lines\":["
                              "{\"text\":\"Rozpoczęto podział na leksemy.\",\"line\":-1,\"column\":0},"
                              "{\"text\":\"Zakończono podział na leksemy.\",\"line\":-1,\"column\":0},"
                              "{\"text\":\"\",\"line\":-1,\"column\":0},"
                              "{\"text\":\"Rozpoczęto sprawdzanie skłdani\",\"line\":-1,\"column\":0},"
                              "{\"text\":\"Nie zadeklarowana zmienna : 'b' w linni : 3\",\"line\":2,\"column\":0}],";
    // The mark: the report's own, or the place its explanation names.
    EXPECT_EQ(json_of(report, std::nullopt), lines + "\"mark\":{\"line\":2,\"column\":0,\"reportLine\":-1},\"hint\":null}");
    // The check has failed, so there is an explanation to dereference.
    const Explanation explained = *explain_check(source, report);
    // The explanation knows more than the report: in " a = b ;" the b is the sixth character, so
    // the mark gets column 6 where the report alone gave 0.
    EXPECT_EQ(json_of(report, explained),
              lines + "\"mark\":{\"line\":2,\"column\":6,\"reportLine\":-1},\"hint\":[\"Wiersz 3, kolumna 6:\",\"     a = b ;\",\"         ^\","
                      "\"Tarvik nie zna nazwy 'b': nie jest to zmienna zadeklarowana wcześniej ani słowo języka.\","
                      "\"Zmienną trzeba zadeklarować, zanim się jej użyje, np. int b ;\",\"Przykład:\","
                      "\"    int b ;\",\"    a = b ;\"],\"section\":\"" + std::string(explained.section) + "\"}");
}

TEST(PageJson, OutcomeWithItsHint)
{
    RunOutcome outcome;
    outcome.status = RunOutcome::Status::abandoned;
    outcome.error_text = "Dzielenie przez zero.";
    // Without a hint the field is null and there is no section.
    EXPECT_EQ(json_of(outcome, std::nullopt),
              "{\"status\":\"abandoned\",\"errorReported\":false,\"errorText\":\"Dzielenie przez zero.\",\"reportedText\":\"\",\"hint\":null}");
    Explanation hint;
    hint.text = { "Bez miejsca." };
    hint.section = "dzielenie";
    // The hint has no place yet, so no mark is written; an editor mark on an unset line would
    // point nowhere.
    EXPECT_EQ(json_of(outcome, hint),
              "{\"status\":\"abandoned\",\"errorReported\":false,\"errorText\":\"Dzielenie przez zero.\",\"reportedText\":\"\","
              "\"hint\":[\"Bez miejsca.\"],\"section\":\"dzielenie\"}");
    // A hint with its place: the editor's mark on the statement's line.
    hint.line = 3;
    hint.column = 5;
    const std::string placed = json_of(outcome, hint);
    // The hint's line counts from 1 and the mark's from 0, so 3 becomes 2, while the column stays
    // 5.
    EXPECT_NE(placed.find(",\"reportedText\":\"\",\"mark\":{\"line\":2,\"column\":5},\"hint\":["), std::string::npos) << placed;
}

// The page shows its own texts from the one table, by name.
TEST(PageJson, HostMessagesByName)
{
    const std::string json = host_messages_json();
    // The braces and the first entry are compared literally, which also fixes that the object
    // begins with the first message and keeps its %1 for the page to fill in.
    const std::string first = "{\"cannot_open_file\":\"Nie można otworzyć pliku: %1\",";
    EXPECT_EQ(json.substr(0, first.size()), first);
    EXPECT_EQ(json.back(), '}');
    for (int k = 0; k < host_message_count; ++k) {
        const auto message = static_cast<HostMessage>(k);
        // The expected entry is built with the same escaping as the table's JSON, so templates
        // with quotes or line breaks compare correctly.
        std::string entry;
        append_json_string(entry, message_name(message));
        entry += ':';
        append_json_string(entry, message_template(message));
        EXPECT_NE(json.find(entry), std::string::npos) << entry;
    }
}

// The pictures of the last check: the SVG and the pseudocode lines, or why none.
TEST(PageDiagrams, PicturesOfTheCheckOrWhyNone)
{
    PageSession session;
    session.check("main ( ) {\n int a = 1 ;\n cout << \"a\" << a ;\n}\n", '.');
    const std::string flowchart = flowchart_json(session.last_check());
    // A search from the right limited to position 0 asks whether the text starts with this.
    EXPECT_EQ(flowchart.rfind("{\"svg\":\"<?xml version=\\\"1.0\\\"", 0), 0u) << flowchart.substr(0, 40);
    // The picture counts lines from 1, so the cout has 3, while the pseudocode below counts from 0
    // and gives the same statement 2.
    EXPECT_NE(flowchart.find("data-kind=\\\"wypisz\\\" data-line=\\\"3\\\""), std::string::npos);
    // The ending compared is exactly 16 characters long; the number must follow any change to it.
    EXPECT_EQ(flowchart.substr(flowchart.size() - 16), ",\"refusal\":null}");
    EXPECT_EQ(pseudocode_json(session.last_check()),
              "{\"lines\":[{\"text\":\"a ← 1\",\"line\":1,\"steps\":[4]},{\"text\":\"wypisz \\\"a\\\", a\",\"line\":2,\"steps\":[9]}],"
              "\"refusal\":null}");

    // The variable is not declared, so the check fails. The pictures belong to the last check, so
    // the ones from the good program must not remain.
    session.check("main ( ) { a = 1 ; }", '.');
    EXPECT_EQ(flowchart_json(session.last_check()),
              "{\"svg\":null,\"refusal\":\"Schemat pojawi się, gdy program przejdzie sprawdzenie.\"}");
    EXPECT_EQ(pseudocode_json(session.last_check()),
              "{\"lines\":[],\"refusal\":\"Pseudokod pojawi się, gdy program przejdzie sprawdzenie.\"}");
}

// The pairs are UTF-16 lengths and styles (0 plain, 1 comment, 3 name, 4
// keyword, 5 symbol, 6 number, 8 string); lines before the first are read
// only for an open block comment.
TEST(PageStyles, RunsFromTheFirstLineAskedInTheEditorsOffsets)
{
    // Each pair is a length and a style, and a line break counts as one plain character. In the
    // second case the string is 9 long: two quotes, four letters, a blank and the turtle, which
    // takes two UTF-16 units.
    const struct {
        const char* text;
        std::size_t first_line;
        const char* json;
    } cases[] = {
        { "int a ;\n", 0, "[3,4,1,0,1,3,1,0,1,5,1,0]" },
        { "cout << \"żółw 🐢\" ;", 0, "[4,3,1,0,2,5,1,0,9,8,1,0,1,5]" },
        { "a = 1 ;\n/* x\ny */ b", 1, "[5,1,4,1,1,0,1,3]" },
        { "/* x\ny */ b\nc", 1, "[4,1,1,0,1,3,1,0,1,3]" },
        { "/* a\nb", 1, "[1,1]" },
        { "", 0, "[]" },
        { "a\n", 5, "[]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(styles_json(c.text, c.first_line), c.json);
    }
}

} // namespace
} // namespace tarvik
