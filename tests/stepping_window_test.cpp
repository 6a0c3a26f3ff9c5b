/*
 * Drives the main window the way a user does, with menu actions, keys, mouse clicks and the
 * timeline's slider, and compares what the editor, console, panels and status bar show afterwards.
 * A test types and checks a program, then triggers a command; the timer carries the motion out
 * while settle() waits, and the window's controller tells the state and the number of steps done.
 * The first step command takes no step: it starts the run and pauses before the first statement
 * with 0 steps done, so reaching step n takes n + 1 presses. The controller is null once a run has
 * ended, so tests assert on it before reading it. Lines are counted from 0 in the editor and the
 * highlight, from 1 in the trace table and the messages.
 */
#include "stepping_fixture.h"

#include "ui/breakpoint_margin.h"
#include "ui/step_highlight.h"
#include "ui/stepping_session.h"
#include "ui/timeline_bar.h"
#include "ui/trace_panel.h"
#include "ui/variables_panel.h"
#include "ui/window_status.h"
#include "web/bridge/page_stepping.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableView>

#include <regex>

namespace tarvik {
namespace {

// Turns what the panels show into plain strings, so that a whole state can be compared in one
// expectation. The helpers read the views and their models rather than the controller, and so test
// what reaches the screen; several of them go on working after the run has ended, when the panels
// keep their last content.
class Stepping : public SteppingWindow {
protected:
    // The line counts from 0, like the numbers beside the lines of the sample programs below.
    void caret_to(int line) { window->editor()->setCursorPosition(line, 0); }

    // Each row of the variables panel: "name type value", then "*" when the
    // last step set it and "~" when it is greyed.
    QStringList variables() const
    {
        // Columns 0, 1 and 2 are the name, the type and the value. A variable with no value yet
        // leaves a space at the end of the joined text, which trimmed() takes off: "a int "
        // becomes "a int", and the marks are added after that.
        const QAbstractItemModel& model = *window->variablesPanel()->table()->model();
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            QString text = QStringLiteral("%1 %2 %3")
                               .arg(model.index(row, 0).data().toString(), model.index(row, 1).data().toString(),
                                    model.index(row, 2).data().toString())
                               .trimmed();
            // Bold type in the value's cell is how the panel marks a variable the last step set.
            if (model.index(row, 2).data(Qt::FontRole).value<QFont>().bold())
                text += " *";
            // Having a colour of its own at all is taken as greyed; which colour it is does not
            // matter here. A new foreground colour for ordinary names would therefore put "~" on
            // them in these tests.
            const QVariant colour = model.index(row, 0).data(Qt::ForegroundRole);
            if (colour.isValid())
                text += " ~";
            rows << text;
        }
        return rows;
    }

    // The trace panel's rows as shown, cells joined by commas.
    // The cells shown.
    QStringList trace_rows() const
    {
        // Hidden columns are known to the view and not to the model, so both are needed. The cells
        // are joined without quoting, so a statement such as "int a , b ;" brings a comma of its
        // own; the quoted form is what the panel's csv() gives.
        const QTableView& table = *window->tracePanel()->table();
        const QAbstractItemModel& model = *table.model();
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column)
                if (!table.isColumnHidden(column))
                    cells << model.index(row, column).data().toString();
            rows << cells.join(',');
        }
        return rows;
    }

    // The tokens of the statement that runs next, not of the one just done; empty or stale text is
    // told apart by highlighted_line(), which is -1 when nothing is highlighted.
    QString highlighted() const { return window->stepHighlight()->tokensShown(); }
    int highlighted_line() const { return window->stepHighlight()->line(); }

    void click_margin(int line)
    {
        // Scintilla gives the top of the line in pixels; half the text height more is the line's
        // middle. The x is half way into margin 1, which begins where margin 0 ends. The y is
        // relative to the visible text, so the line has to be on screen for the click to hit it.
        // SCI_POINTYFROMPOSITION takes the position as its second argument, and the first, 0ul, is
        // unused.
        QsciScintilla& editor = *window->editor();
        const long position = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const int y = static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0ul, position))
                      + static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(line))) / 2;
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, QPoint(editor.marginWidth(0) + editor.marginWidth(1) / 2, y));
    }

    // The window once a run has ended: the editor writable, the commands back.
    void expect_usable()
    {
        // A null controller is the sign that the run is over, however it ended. Breakpoints and
        // the panels' content are left out, as they outlive the run.
        EXPECT_EQ(controller(), nullptr);
        EXPECT_FALSE(window->editor()->isReadOnly());
        EXPECT_TRUE(window->checkAction()->isEnabled());
        EXPECT_TRUE(window->openAction()->isEnabled());
        EXPECT_TRUE(window->stepAction()->isEnabled());
        EXPECT_FALSE(window->stepBackAction()->isEnabled());
        EXPECT_FALSE(window->stopAction()->isEnabled());
        EXPECT_EQ(highlighted_line(), -1);
        EXPECT_TRUE(window->isVisible());
    }
};

// Has a declaration with and without a value, a for, an if and an output, and takes 13 steps in
// all: two declarations, i = 0, two rounds of four steps (i < 2, a < 2, the assignment, i ++), the
// last i < 2 and the cout.
const char* const counting =
    "main ( ) {\n"                           // 0
    " int a = 1 , b ;\n"                     // 1
    " float x ;\n"                           // 2
    " for ( int i = 0 ; i < 2 ; i ++ ) {\n"  // 3
    "  if ( a < 2 ) {\n"                     // 4
    "   x = a + 0.5 ;\n"                     // 5
    "  }\n"
    " }\n"
    " cout << x ;\n"                         // 8
    "}\n";

// Each step shows the next statement (a for's part, an if's condition), the
// variables the step set, and the names not declared yet greyed.
TEST_F(Stepping, StepShowsTheNextStatementAndTheVariables)
{
    checked(counting);
    // One row for each press, with the statement about to run and the variables as the steps
    // before it left them. A star therefore belongs to the statement of the row above: "a int 1 *"
    // stands beside "float x ;" because "int a = 1 , b ;" has just run. It also shows b starting
    // at 0 with no value given.
    const struct {
        int line;
        const char* tokens;
        QStringList variables;
    } steps[] = {
        { 1, "int a = 1 , b ;", { "a int ~", "b int ~", "x float ~", "i int ~" } },
        { 2, "float x ;", { "a int 1 *", "b int 0 *", "x float ~", "i int ~" } },
        { 3, "int i = 0", { "a int 1", "b int 0", "x float 0 *", "i int ~" } },
        { 3, "i < 2", { "a int 1", "b int 0", "x float 0", "i int 0 *" } },
        { 4, "a < 2", { "a int 1", "b int 0", "x float 0", "i int 0" } },
        { 5, "x = a + 0.5 ;", { "a int 1", "b int 0", "x float 0", "i int 0" } },
        { 3, "i ++", { "a int 1", "b int 0", "x float 1.5 *", "i int 0" } },
    };
    std::uint64_t done = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tokens);
        trigger(window->stepAction());
        ASSERT_NE(controller(), nullptr);
        // Compared before the increment, so the first press expects 0 and the seventh 6.
        EXPECT_EQ(controller()->steps_done(), done++);
        EXPECT_EQ(highlighted_line(), step.line);
        EXPECT_EQ(highlighted(), step.tokens);
        EXPECT_EQ(variables(), step.variables);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->console()->isVisible());
    EXPECT_TRUE(window->variablesPanel()->isVisible());
    EXPECT_TRUE(window->tracePanel()->isVisible());
    // A run works on the text that was checked, so the editor is locked while it lasts; the keys
    // sent next must leave the program as it was.
    EXPECT_TRUE(window->editor()->isReadOnly());
    QTest::keyClicks(window->editor(), "zz");
    EXPECT_EQ(window->editor()->text(), QString::fromUtf8(counting));
    EXPECT_FALSE(window->checkAction()->isEnabled());
    EXPECT_TRUE(window->stepBackAction()->isEnabled());
    EXPECT_TRUE(window->stopAction()->isEnabled());
    // Seven presses but six steps, as the first press just starts the run, and a row is added for
    // a step done.
    EXPECT_EQ(trace_rows().size(), 6);
    EXPECT_EQ(trace_rows().front(), "1,2,int a = 1 , b ;,,1,0,,,,");
    // Step 6 set x alone, so the cells of a, b and i stay blank: a row holds what its step
    // changed, not the values of all variables.
    EXPECT_EQ(trace_rows().back(), "6,6,x = a + 0.5 ;,,,,1.5,,,");

    // To the end: the panels keep the last state, and the window is the editor's again.
    for (int k = 0; k < 20 && controller(); ++k)
        trigger(window->stepAction());
    // Seven steps were left, 13 less the 6 done; the loop above stops as soon as the controller is
    // gone, and its bound of 20 keeps a run that fails to end from hanging the test.
    EXPECT_EQ(console_lines(*window), QStringList { "1.5" });
    // No star, since the last step was the cout, which sets nothing. The i of the for keeps its
    // final 2 after the loop.
    EXPECT_EQ(variables(), (QStringList { "a int 1", "b int 0", "x float 1.5", "i int 2" }));
    EXPECT_EQ(trace_rows().size(), 13);
    expect_usable();
    EXPECT_TRUE(window->console()->isVisible());
    // The next step starts again.
    trigger(window->stepAction());
    // After an ended run the same action starts a new one, back at 0 steps with the console and
    // the table emptied.
    EXPECT_EQ(controller()->steps_done(), 0u);
    EXPECT_TRUE(console_lines(*window).isEmpty());
    EXPECT_TRUE(trace_rows().isEmpty());
}

// F8 and Shift+F8 have to work in both windows, as the console comes up as a window of its own
// during a run.
TEST_F(Stepping, KeysStepInTheWindowAndInTheConsole)
{
    checked(counting);
    window->activateWindow();
    // Shortcuts go to the active window, so the keys below mean nothing until the window system
    // has made this one active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // F8 starts the run at 0, goes on to 1 and 2, and Shift+F8 takes one step back to 1.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::uint64_t steps;
    } keys[] = { { Qt::Key_F8, {}, 0 }, { Qt::Key_F8, {}, 1 }, { Qt::Key_F8, {}, 2 }, { Qt::Key_F8, Qt::ShiftModifier, 1 } };
    for (const auto& key : keys) {
        QTest::keyClick(window->editor(), key.key, key.modifiers);
        settle();
        ASSERT_NE(controller(), nullptr);
        EXPECT_EQ(controller()->steps_done(), key.steps);
    }
    window->console()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->console()));
    // The run stands at step 1, so one F8 pressed in the console brings it to 2.
    QTest::keyClick(window->console()->view(), Qt::Key_F8);
    settle();
    EXPECT_EQ(controller()->steps_done(), 2u);
}

// No check is made in this test, so each of the three commands has to refuse with one message and
// leave the window as it was, with no run, no console and a writable editor.
TEST_F(Stepping, StepCommandsNeedAPassedCheck)
{
    for (QAction* action : { window->stepAction(), window->runToCursorAction(), window->runAction() }) {
        SCOPED_TRACE(action->text().toStdString());
        // Emptied for each command, so that the comparison below finds the message of this command
        // and no other.
        dialogs->messages.clear();
        type("main ( ) {\n int a ;\n}\n");
        // "Wykonaj" steps through the program when there is a breakpoint and is a plain run
        // without one, so one is set to test the stepping way. Toggling takes an existing
        // breakpoint off, hence the test for none before it.
        if (window->breakpoints()->empty())
            window->breakpoints()->toggle(1);
        action->trigger();
        EXPECT_EQ(dialogs->messages, QStringList { "Musisz najpierw wykonać sprawdzanie kodu." });
        EXPECT_EQ(controller(), nullptr);
        EXPECT_FALSE(window->editor()->isReadOnly());
        EXPECT_FALSE(window->console()->isVisible());
    }
    EXPECT_FALSE(window->stepBackAction()->isEnabled());
}

// Six steps. The prompt and the typed answer share a console line, the cin is step 3 and the
// result depends on the answer, so going back over the input changes the console, the variables
// and the input state together.
const char* const asking =
    "main ( ) {\n"          // 0
    " int a ;\n"            // 1
    " cout << \"a? \" ;\n"  // 2
    " cin >> a ;\n"         // 3
    " a = a * 2 ;\n"        // 4
    " cout << a ;\n"        // 5
    " cout << \"end\" ;\n"  // 6
    "}\n";

// A step back restores the variables, the console's lines (the echo of the
// input too), the input state and the highlight; going forward again shows
// the line typed before without asking.
TEST_F(Stepping, StepBackOverInputAndOutput)
{
    checked(asking);
    for (int k = 0; k < 4; ++k)
        trigger(window->stepAction());
    // The fourth press begins the cin, which cannot finish without a line: the state changes, but
    // the count stays at 2 and the highlight stays on the cin.
    EXPECT_EQ(controller()->state(), State::needs_input);
    EXPECT_EQ(highlighted(), "cin >> a ;");
    EXPECT_TRUE(window->isVisible());
    // Typed without Return, so the cin goes on waiting and the 7 is just an echo behind the
    // prompt.
    keys_to_console("7");
    EXPECT_EQ(console_lines(*window), QStringList { "a? 7" });
    // A step command while the cin waits brings the console back and keeps the typing.
    window->console()->close();
    trigger(window->stepAction());
    EXPECT_TRUE(window->console()->isVisible());
    EXPECT_EQ(console_lines(*window), QStringList { "a? 7" });
    EXPECT_EQ(controller()->state(), State::needs_input);
    // Back from the waiting cin: the typing and the step before it are undone.
    trigger(window->stepBackAction());
    EXPECT_EQ(controller()->state(), State::paused);
    // Going back from the waiting cin lands at step 1, before the cout, so the prompt goes along
    // with the typing.
    EXPECT_TRUE(console_lines(*window).isEmpty());
    EXPECT_EQ(highlighted(), "cout << \"a? \" ;");
    // The next statement is a cout and no input waits, so the console must ignore the keys.
    keys_to_console("9");
    EXPECT_TRUE(console_lines(*window).isEmpty());

    trigger(window->stepAction());
    trigger(window->stepAction());
    // The cin asks again because the 7 was not entered, and so there is no line to replay.
    ASSERT_EQ(controller()->state(), State::needs_input);
    EXPECT_EQ(console_lines(*window), QStringList { "a? " });
    enter_in_console("21");
    trigger(window->stepAction());
    trigger(window->stepAction());
    // Return ended the first console line, so the output starts a second one: 21 * 2 = 42.
    EXPECT_EQ(console_lines(*window), (QStringList { "a? 21", "42" }));
    EXPECT_EQ(variables(), QStringList { "a int 42" });

    // Steps 4, 3, 2 and 1, reached from 5. The star has to come back too, for the step before the
    // pause: at step 3 the cin had set a to 21, so it is starred, while at step 2 the last step
    // was the cout and a is plain.
    const struct {
        QStringList console;
        const char* next;
        QStringList variables;
    } back[] = {
        { { "a? 21" }, "cout << a ;", { "a int 42 *" } },
        { { "a? 21" }, "a = a * 2 ;", { "a int 21 *" } },
        { { "a? " }, "cin >> a ;", { "a int 0" } },
        { {}, "cout << \"a? \" ;", { "a int 0 *" } },
    };
    for (const auto& step : back) {
        SCOPED_TRACE(step.next);
        trigger(window->stepBackAction());
        EXPECT_EQ(console_lines(*window), step.console);
        EXPECT_EQ(highlighted(), step.next);
        EXPECT_EQ(variables(), step.variables);
        EXPECT_EQ(controller()->state(), State::paused);
    }
    // Rows of undone steps leave the table; the declaration's is the one left.
    EXPECT_EQ(trace_rows().size(), 1);

    // Forward again: the cin reads 21 without asking.
    trigger(window->stepAction());
    trigger(window->stepAction());
    EXPECT_EQ(controller()->state(), State::paused);
    EXPECT_EQ(console_lines(*window), QStringList { "a? 21" });
    // A replayed line must leave the input as if it had been typed, not waiting.
    EXPECT_EQ(window->console()->input().state(), ConsoleInput::State::entered);
    // With a run paused and no breakpoint, the same action goes on from the pause to the end
    // instead of starting anew.
    trigger(window->runAction());
    EXPECT_EQ(console_lines(*window), (QStringList { "a? 21", "42", "end" }));
    expect_usable();
}

// What a step shows: the console, the variables and the next statement.
QString shown_step(const QStringList& console, const QStringList& variables, const QString& next)
{
    // One string for all three, so a single comparison covers the step and a failure prints both
    // states whole.
    return console.join('|') + " / " + variables.join(',') + " / " + next;
}

// The timeline and the rows of the trace table take the run to a step taken
// before, showing what stepping showed there; over the cin, the line typed
// is read again without asking; past the newest step the run goes on.
TEST_F(Stepping, TimelineGoesToAnyStepTaken)
{
    checked(asking);
    QSlider& slider = *window->tracePanel()->timeline()->slider();
    const QLabel& label = *window->tracePanel()->timeline()->label();
    const auto shown = [this] { return shown_step(console_lines(*window), variables(), highlighted()); };
    // Index k holds what was shown after k steps. Nothing is stored while the cin waits, since
    // that press completes no step; the entry for step 3 is stored after the line is entered.
    std::vector<QString> stepped;
    trigger(window->stepAction());
    EXPECT_TRUE(slider.isEnabled());
    // The newest step is 0 here, and the slider already has one place more, for the step not taken
    // yet.
    EXPECT_EQ(slider.maximum(), 1);
    stepped.push_back(shown());
    for (int k = 0; k < 2; ++k) {
        trigger(window->stepAction());
        stepped.push_back(shown());
    }
    trigger(window->stepAction()); // the cin waits
    enter_in_console("21");
    stepped.push_back(shown());
    for (int k = 0; k < 2; ++k) {
        trigger(window->stepAction());
        stepped.push_back(shown());
    }
    ASSERT_EQ(controller()->steps_done(), 5u);
    EXPECT_EQ(slider.value(), 5);
    EXPECT_EQ(slider.maximum(), 6); // one past the newest: the next step
    EXPECT_EQ(label.text(), "Krok 5 z 5");
    EXPECT_EQ(slider.accessibleName(), "Oś czasu");
    EXPECT_EQ(slider.accessibleDescription(), "Krok 5 z 5");

    slider.setFocus();
    // Each move starts where the one before it ended, so the order matters. Rows count from 0 and
    // steps from 1, so a click on row 1 goes to step 2 and Return on row 0 to step 1. The click
    // works because the table holds three rows after the move to step 3.
    const struct {
        const char* how;
        std::function<void()> move;
        std::uint64_t step;
    } moves[] = {
        { "Home", [&] { QTest::keyClick(&slider, Qt::Key_Home); }, 0 },
        { "right", [&] { QTest::keyClick(&slider, Qt::Key_Right); }, 1 },
        { "dragged over the cin", [&] { slider.setValue(4); }, 4 },
        { "left", [&] { QTest::keyClick(&slider, Qt::Key_Left); }, 3 },
        { "row clicked", [&] {
              QTableView& table = *window->tracePanel()->table();
              QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(1, 2)).center());
          }, 2 },
        { "right over the cin", [&] { QTest::keyClick(&slider, Qt::Key_Right); }, 3 },
        { "Enter on a row", [&] {
              QTableView& table = *window->tracePanel()->table();
              table.setFocus();
              table.setCurrentIndex(table.model()->index(0, 0));
              QTest::keyClick(&table, Qt::Key_Return);
          }, 1 },
        { "to the newest", [&] { slider.setValue(5); }, 5 },
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.how);
        move.move();
        settle();
        ASSERT_NE(controller(), nullptr);
        EXPECT_EQ(controller()->steps_done(), move.step);
        EXPECT_EQ(controller()->state(), State::paused);
        // The text recorded while stepping is the measure: a jump, forward or back, must be
        // indistinguishable from having stepped there.
        EXPECT_EQ(shown(), stepped[move.step]);
        EXPECT_EQ(slider.value(), static_cast<int>(move.step));
        // The total stays 5 while the position moves, as steps gone back over still count as
        // taken.
        EXPECT_EQ(label.text(), QStringLiteral("Krok %1 z 5").arg(move.step));
        // The table follows the position, one row for a step done, so it shrinks on the way back
        // and grows again on the way forward.
        EXPECT_EQ(trace_rows().size(), static_cast<qsizetype>(move.step));
    }
    EXPECT_EQ(window->console()->input().state(), ConsoleInput::State::entered) << "the cin did not ask";

    // Past the newest step: the run goes on, to its end.
    slider.setFocus();
    // End goes to the slider's maximum, 6, which is past the newest step 5. The sixth statement is
    // the program's last, so the run finishes there.
    QTest::keyClick(&slider, Qt::Key_End);
    settle();
    EXPECT_EQ(console_lines(*window), (QStringList { "a? 21", "42", "end" }));
    expect_usable();
    EXPECT_FALSE(slider.isEnabled());
}

// Zmienne of the page's view as the window's variables() writes them.
QStringList page_variables(const std::string& view)
{
    // Groups 1 and 2 are the name and the type, 3 the value with its quotes or null, 4 the text
    // inside the quotes, 5 whether the last step wrote it. Renaming or reordering a field in the
    // page's JSON leaves no match, and the comparison then fails on an empty list.
    static const std::regex variable(R"re(\{"name":"(\w+)","type":"(\w+)","value":(null|"([^"]*)"),"written":(true|false)\})re");
    QStringList rows;
    for (auto match = std::sregex_iterator(view.begin(), view.end(), variable); match != std::sregex_iterator(); ++match) {
        const std::smatch& m = *match;
        QString row = QString::fromStdString(m[1].str() + " " + m[2].str() + (m[3] == "null" ? "" : " " + m[4].str()));
        if (m[5] == "true")
            row += " *";
        // A null value is a name not declared yet, which the window greys. The marks come in the
        // same order as in variables(), the star first, as the lists are compared as text.
        if (m[3] == "null")
            row += " ~";
        rows << row;
    }
    return rows;
}

// The window and the page go to the same steps of one run and show the same
// variables there.
TEST_F(Stepping, TimelineShowsWhatThePageShows)
{
    checked(asking);
    // Both go on past the newest step to step 5, the cin asking on the way.
    PageStepping page;
    page.start(check_source(asking, '.'));
    // Sets the goal; advance() does the work and returns early when the cin needs a line. The goal
    // outlasts the wait, so after the keys, with "\r" as Return, the next advance() goes on to
    // step 5.
    page.go_to_step(5);
    ASSERT_EQ(page.advance(StepController::unlimited), State::needs_input);
    for (const char* key : { "2", "1", "\r" })
        page.key(key);
    ASSERT_EQ(page.advance(StepController::unlimited), State::paused);
    // The window needs a run before it can be told where to go, so one press starts it at step 0.
    trigger(window->stepAction());
    window->stepping()->goToStep(5);
    settle();
    ASSERT_EQ(controller()->state(), State::needs_input);
    enter_in_console("21");
    ASSERT_EQ(controller()->steps_done(), 5u);
    QSlider& slider = *window->tracePanel()->timeline()->slider();
    // Mixes long and short moves in both directions, crossing the cin at step 3 both ways. It ends
    // at step 1, where the declaration has just set a to 0, as checked after the loop.
    for (const std::uint64_t step : { 5u, 0u, 3u, 2u, 4u, 1u }) {
        SCOPED_TRACE(step);
        slider.setValue(static_cast<int>(step));
        settle();
        page.go_to_step(step);
        EXPECT_EQ(page.advance(StepController::unlimited), State::paused);
        const std::string view = page.take_view();
        // The comma closes the number, so that step 1 would not be found in a view of step 10.
        EXPECT_NE(view.find("\"steps\":" + std::to_string(step) + ","), std::string::npos);
        EXPECT_EQ(variables(), page_variables(view));
    }
    EXPECT_EQ(variables(), (QStringList { "a int 0 *" }));
    window->stopRun();
}

// A jump of thousands of steps back and forward again shows the values and
// the console of stepping there.
TEST_F(Stepping, TimelineJumpsFarInALongRun)
{
    checked("main ( ) {\n int s = 0 ;\n for ( int i = 0 ; i < 3000 ; i ++ ) {\n  s += i ;\n  if ( i > 2990 ) { cout << i ; }\n }\n cout << s ;\n}\n");
    caret_to(6);
    trigger(window->runToCursorAction());
    ASSERT_NE(controller(), nullptr);
    const std::uint64_t end = controller()->steps_done();
    const QStringList console = console_lines(*window);
    const QStringList values = variables();
    QSlider& slider = *window->tracePanel()->timeline()->slider();
    slider.setValue(10);
    settle();
    EXPECT_EQ(controller()->steps_done(), 10u);
    EXPECT_TRUE(console_lines(*window).isEmpty());
    // Steps 1 and 2 set s and i to 0. Steps 3 to 6 are the first round, ending with i at 1; steps
    // 7 to 10 are the second, which adds 1 to s and ends with i ++, so i is 2 and starred.
    EXPECT_EQ(variables(), (QStringList { "s int 1", "i int 2 *" }));
    slider.setValue(static_cast<int>(end));
    settle();
    EXPECT_EQ(controller()->steps_done(), end);
    // The outputs taken away by the jump back have to return in full, with none missing or
    // doubled.
    EXPECT_EQ(console_lines(*window), console);
    EXPECT_EQ(variables(), values);
    window->stopRun();
}

// The echo of an input typed in an empty console is a line of its own.
// The status bar says what is true now: the step, a cin that waits, how the
// run ended; a check, an edit or another text clears what a run said.
TEST_F(Stepping, StatusShowsTheCurrentStateOnly)
{
    checked(asking);
    trigger(window->stepAction());
    EXPECT_EQ(window->status()->runText(), "Krok 0");
    trigger(window->stepAction());
    trigger(window->stepAction());
    EXPECT_EQ(window->status()->runText(), "Krok 2");
    trigger(window->stepAction());
    // A press while the cin waits takes no step, so the state and the text stay those of the
    // waiting input.
    trigger(window->stepAction());
    ASSERT_EQ(controller()->state(), State::needs_input);
    EXPECT_EQ(window->status()->runText(), "Program czeka na dane w konsoli");
    enter_in_console("3");
    trigger(window->runAction());
    EXPECT_EQ(controller(), nullptr);
    EXPECT_EQ(window->status()->runText(), "Program zakończony.");

    type("main ( ) {\n a = 1 ;\n}\n");
    window->checkProgram();
    EXPECT_EQ(window->status()->runText(), "Nie zadeklarowana zmienna : 'a' w linni : 2") << "the check's verdict, not the run's end";
    checked(asking);
    trigger(window->stepAction());
    window->stopRun();
    EXPECT_EQ(window->status()->runText(), "Program przerwany.");
    // Any edit will do; one space is enough to make the message about the stopped run out of date.
    window->editor()->insertAt(" ", 1, 0);
    EXPECT_EQ(window->status()->runText(), "");
}

// Another text: the panels no longer show the last program's names and steps.
TEST_F(Stepping, OpeningAnotherTextClearsThePanels)
{
    checked(asking);
    trigger(window->stepAction());
    trigger(window->stepAction());
    ASSERT_FALSE(variables().isEmpty());
    ASSERT_FALSE(trace_rows().isEmpty());
    // Opening belongs to a window without a run, so the run is stopped first. Stopping alone keeps
    // the panels' content; it is the new text that clears it.
    window->stopRun();
    window->editor()->setModified(false);
    const QString path = folder.filePath("other.cpp");
    write_bytes(path, "main ( ) {\n}\n");
    dialogs->open_names.push_back(path);
    window->openFileFromDialog();
    EXPECT_TRUE(variables().isEmpty());
    EXPECT_TRUE(trace_rows().isEmpty());
    // The columns depend on the program's variables, so the heading has to go as well as the rows.
    EXPECT_EQ(window->tracePanel()->table()->model()->columnCount(), 0);
    EXPECT_FALSE(window->tracePanel()->saveButton()->isEnabled());
    EXPECT_EQ(window->status()->runText(), "");
}

// Back before a cin: F8 gives it the line read before; a line typed in the
// console takes its place, and the steps after it run anew.
TEST_F(Stepping, StepBackOverInputOffersANewLine)
{
    checked(asking);
    for (int k = 0; k < 4; ++k)
        trigger(window->stepAction());
    ASSERT_EQ(controller()->state(), State::needs_input);
    enter_in_console("21");
    trigger(window->stepAction());
    trigger(window->stepAction());
    ASSERT_EQ(console_lines(*window), (QStringList { "a? 21", "42" }));
    // Three steps back from step 5 lead to step 2, with the cin next and its line still recorded.
    // Both uses start from step 5. A failed ASSERT in here leaves the lambda, not the test.
    const auto back_to_the_cin = [this] {
        for (int k = 0; k < 3; ++k)
            trigger(window->stepBackAction());
        ASSERT_EQ(highlighted(), "cin >> a ;");
        ASSERT_EQ(console_lines(*window), QStringList { "a? " });
        EXPECT_TRUE(controller()->has_recorded_input());
    };
    back_to_the_cin();
    // Entering a line at this pause carries the cin out at once, with 5 in place of the recorded
    // 21, and no step command is needed.
    enter_in_console("5");
    EXPECT_EQ(controller()->state(), State::paused);
    EXPECT_EQ(variables(), QStringList { "a int 5 *" });
    trigger(window->stepAction());
    trigger(window->stepAction());
    EXPECT_EQ(console_lines(*window), (QStringList { "a? 5", "10" }));
    // The rows from the cin on are replaced, not added to: still five steps, five rows.
    EXPECT_EQ(trace_rows().size(), 5);

    // The new line is the one a step forward replays now; typing half a line
    // and stepping drops the typing.
    back_to_the_cin();
    keys_to_console("7");
    EXPECT_EQ(console_lines(*window), QStringList { "a? 7" });
    // The cin takes the recorded 5 and the unfinished 7 vanishes from the console; the second
    // press then doubles a to 10.
    trigger(window->stepAction());
    trigger(window->stepAction());
    EXPECT_EQ(console_lines(*window), QStringList { "a? 5" });
    EXPECT_EQ(variables(), QStringList { "a int 10 *" });
    trigger(window->runAction());
    EXPECT_EQ(console_lines(*window), (QStringList { "a? 5", "10", "end" }));
}

// Here nothing is printed before the cin, so the echo begins the console line itself. Going back
// must remove that line whole, without leaving an empty one behind.
TEST_F(Stepping, StepBackOverInputThatBeganALine)
{
    checked("main ( ) {\n int a ;\n cin >> a ;\n cout << a ;\n cout << a ;\n}\n");
    for (int k = 0; k < 3; ++k)
        trigger(window->stepAction());
    // Three presses have brought the run to the waiting cin: one to start, one for the
    // declaration, one for the cin.
    enter_in_console("5");
    trigger(window->stepAction());
    EXPECT_EQ(console_lines(*window), (QStringList { "5", "5" }));
    trigger(window->stepBackAction());
    EXPECT_EQ(console_lines(*window), QStringList { "5" });
    trigger(window->stepBackAction());
    EXPECT_TRUE(console_lines(*window).isEmpty());
    trigger(window->stepAction());
    trigger(window->runAction());
    // One line from the replayed echo and one from each cout.
    EXPECT_EQ(console_lines(*window), (QStringList { "5", "5", "5" }));
}

// A step back from a cin that waits drops what was typed for it.
TEST_F(Stepping, StepBackFromAWaitingInputDropsTheTyping)
{
    checked("main ( ) {\n int a ;\n cout << \"a? \" ;\n int b ;\n cin >> a ;\n}\n");
    caret_to(4);
    trigger(window->runToCursorAction());
    // The run to the cursor stopped before the cin with 3 steps done; this press makes it ask.
    trigger(window->stepAction());
    ASSERT_EQ(controller()->state(), State::needs_input);
    keys_to_console("12");
    EXPECT_EQ(console_lines(*window), QStringList { "a? 12" });
    trigger(window->stepBackAction());
    // The declaration between the prompt and the cin is what the step back undoes, so the prompt
    // must stay while the 12 goes.
    EXPECT_EQ(console_lines(*window), QStringList { "a? " });
    EXPECT_EQ(highlighted(), "int b ;");
    trigger(window->stepAction());
    trigger(window->stepAction());
    ASSERT_EQ(controller()->state(), State::needs_input);
    enter_in_console("3");
    EXPECT_EQ(console_lines(*window), QStringList { "a? 3" });
    // The cin is the last statement, so entering its line ends the run without another command.
    expect_usable();
}

const char* const looping =
    "main ( ) {\n"                                 // 0
    " int s = 0 ;\n"                               // 1
    " for ( int i = 0 ; i < 3 ; i ++ ) {\n"        // 2
    "  s += i ;\n"                                 // 3
    "  cout << s ;\n"                              // 4
    " }\n"                                         // 5
    " cout << \"end\" ;\n"                         // 6
    "}\n";

// Run to cursor starts a run when there is none and goes on from the pause when there is one;
// either way it stops before the caret's line runs.
TEST_F(Stepping, RunToCursorPausesAtTheCaretsLine)
{
    checked(looping);
    caret_to(4);
    for (const std::uint64_t done : { 4u, 8u, 12u }) {
        trigger(window->runToCursorAction());
        ASSERT_NE(controller(), nullptr);
        EXPECT_EQ(controller()->steps_done(), done);
        EXPECT_EQ(highlighted_line(), 4);
    }
    // The third pause comes before the third output, so the 3 is not there yet.
    EXPECT_EQ(console_lines(*window), (QStringList { "0", "1" }));
    // A line no step is on: to the end.
    caret_to(5);
    trigger(window->runToCursorAction());
    EXPECT_EQ(console_lines(*window), (QStringList { "0", "1", "3", "end" }));
    expect_usable();
}

// Breakpoints can be set and removed by the action or a click in the margin, before a run or
// during a pause, and they stay when the run ends.
TEST_F(Stepping, BreakpointsFromF5AndTheMargin)
{
    checked(looping);
    caret_to(4);
    window->breakpointAction()->trigger();
    click_margin(6);
    EXPECT_EQ(window->breakpoints()->lines(), (std::set<int> { 4, 6 }));
    EXPECT_NE(window->editor()->markersAtLine(4), 0u);
    EXPECT_TRUE(window->checkPassed()); // a breakpoint is no edit

    // With breakpoints the run is a stepping one: the window stays visible and there is a
    // controller, unlike the plain run at the end of this test.
    trigger(window->runAction());
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(controller()->steps_done(), 4u);
    EXPECT_EQ(highlighted_line(), 4);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->console()->isVisible());
    trigger(window->runAction());
    EXPECT_EQ(controller()->steps_done(), 8u);
    // Taken off in the margin while paused, set again by F5 elsewhere.
    click_margin(4);
    caret_to(3);
    window->breakpointAction()->trigger();
    EXPECT_EQ(window->breakpoints()->lines(), (std::set<int> { 3, 6 }));
    trigger(window->runAction());
    EXPECT_EQ(controller()->steps_done(), 11u);
    EXPECT_EQ(highlighted(), "s += i ;");
    click_margin(3);
    trigger(window->runAction());
    EXPECT_EQ(controller()->steps_done(), 15u);
    EXPECT_EQ(highlighted_line(), 6);
    trigger(window->runAction());
    EXPECT_EQ(console_lines(*window), (QStringList { "0", "1", "3", "end" }));
    expect_usable();
    EXPECT_EQ(window->breakpoints()->lines(), std::set<int> { 6 });

    // Without breakpoints, "Wykonaj" is the plain run again.
    click_margin(6);
    EXPECT_TRUE(window->breakpoints()->empty());
    run_with([this] { EXPECT_FALSE(window->isVisible()); });
    EXPECT_EQ(controller(), nullptr);
}

// The program has a comma and quotes in its statements and a comma in its output, which a CSV file
// must quote, and it fills the input, output and condition columns.
TEST_F(Stepping, TraceTableGrowsStepByStepAndSavesAsCsv)
{
    checked("main ( ) {\n int a , b = 2 ;\n cout << \"a, b? \" ;\n cin >> a ;\n"
            " if ( a < b ) {\n  cout << a ;\n  cout << b ;\n }\n}\n");
    trigger(window->stepAction());
    EXPECT_TRUE(trace_rows().isEmpty());
    for (int k = 1; k <= 2; ++k) {
        trigger(window->stepAction());
        EXPECT_EQ(trace_rows().size(), k);
    }
    trigger(window->stepAction());
    enter_in_console("1");
    trigger(window->runAction());
    // Cells with a comma or a quote are put in quotes and inner quotes are doubled; the others
    // stay bare. The cin's row holds 1 twice, as the value of a and as the input.
    const char* const expected = "krok,wiersz,instrukcja,warunek,a,b,wejście,wyjście\n"
                                 "1,2,\"int a , b = 2 ;\",,0,2,,\n"
                                 "2,3,\"cout << \"\"a, b? \"\" ;\",,,,,\"a, b? \"\n"
                                 "3,4,cin >> a ;,,1,,1,\n"
                                 "4,5,if ( a < b ),prawda,,,,\n"
                                 "5,6,cout << a ;,,,,,1\n"
                                 "6,7,cout << b ;,,,,,2\n";
    EXPECT_EQ(window->tracePanel()->csv(), expected);
    EXPECT_EQ(trace_rows().at(3), "4,5,if ( a < b ),prawda,,,,");
    // Pokaż obliczenia shows the column, and the table is saved with it.
    window->tracePanel()->calculationSwitch()->click();
    EXPECT_EQ(trace_rows().at(3), "4,5,if ( a < b ),prawda,1 < 2 → prawda,,,,");
    const std::string with_calculation = window->tracePanel()->csv();
    EXPECT_EQ(with_calculation.substr(0, with_calculation.find('\n')), "krok,wiersz,instrukcja,warunek,obliczenie,a,b,wejście,wyjście");
    // Hidden again, since csv() follows the columns shown and the files saved below are compared
    // without it.
    window->tracePanel()->calculationSwitch()->click();

    const QString path = folder.filePath("tabela.csv");
    // The answers of the two file dialogs to come, in order. The empty name stands for a cancelled
    // dialog, which must write no file and show no message.
    dialogs->table_names = { QString(), path };
    window->tracePanel()->saveButton()->click();
    EXPECT_FALSE(QFile::exists(path));
    window->tracePanel()->saveButton()->click();
    EXPECT_EQ(read_bytes(path), QByteArray(expected));
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // For a spreadsheet with Polish settings: semicolons, a byte-order mark, CR LF.
    const QString sheet = folder.filePath("arkusz.csv");
    dialogs->table_names = { sheet };
    dialogs->table_form = CsvForm::spreadsheet;
    window->tracePanel()->saveButton()->click();
    // The separator decides the quoting: "cin >> a ;" now needs quotes because of its semicolon,
    // while the output "a, b? " with its comma goes without.
    EXPECT_EQ(read_bytes(sheet), QByteArray("\xEF\xBB\xBF"
                                            "krok;wiersz;instrukcja;warunek;a;b;wejście;wyjście\r\n"
                                            "1;2;\"int a , b = 2 ;\";;0;2;;\r\n"
                                            "2;3;\"cout << \"\"a, b? \"\" ;\";;;;;a, b? \r\n"
                                            "3;4;\"cin >> a ;\";;1;;1;\r\n"
                                            "4;5;if ( a < b );prawda;;;;\r\n"
                                            "5;6;\"cout << a ;\";;;;;1\r\n"
                                            "6;7;\"cout << b ;\";;;;;2\r\n"));
    // The folder does not exist, so the file cannot be opened and the failure has to reach the
    // user as a message.
    dialogs->table_names = { folder.filePath("missing/tabela.csv") };
    window->tracePanel()->saveButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.front().startsWith("Nie można zapisać pliku: "));
}

// Zatrzymaj (or Ctrl+C in the console) ends the run wherever it is.
// A spreadsheet takes no cell the program printed for a formula.
TEST_F(Stepping, SpreadsheetTableHoldsNoFormula)
{
    checked("main ( ) {\n int a = -5 ;\n cout << \"=1+1\" << a ;\n}\n");
    // Starts a stepping run first, because "Wykonaj" on its own, without a breakpoint, would be
    // the plain run, which has no controller.
    trigger(window->stepAction());
    trigger(window->runAction());
    // The output "=1+1-5" gets an apostrophe in front, which makes a spreadsheet read it as text.
    // The value -5 of a is a number and stays as it is, although it begins with a minus sign.
    EXPECT_EQ(window->tracePanel()->csv(CsvForm::spreadsheet),
              "\xEF\xBB\xBF" "krok;wiersz;instrukcja;warunek;a;wejście;wyjście\r\n"
              "1;2;\"int a = -5 ;\";;-5;;\r\n"
              "2;3;\"cout << \"\"=1+1\"\" << a ;\";;;;'=1+1-5\r\n");
}

// Stops a run in each state it can be left in: paused, waiting for input and moving. The program
// is checked once, since stopping does not undo the check and the next case can start at once.
TEST_F(Stepping, StopInTheMiddleLeavesTheWindowUsable)
{
    const auto stop_action = [this] { window->stopAction()->trigger(); };
    const struct {
        const char* name;
        std::function<void()> reach;
        std::function<void()> stop;
    } cases[] = {
        { "paused",
          [this] {
              trigger(window->stepAction());
              trigger(window->stepAction());
          },
          stop_action },
        { "waiting_for_input",
          [this] {
              caret_to(3);
              trigger(window->runToCursorAction());
              trigger(window->stepAction());
              // Typed but not entered, so the stop comes with half a line on the console.
              keys_to_console("4");
          },
          stop_action },
        { "moving",
          [this] {
              caret_to(3);
              trigger(window->runToCursorAction());
              trigger(window->stepAction());
              // A loop of 100000000 rounds cannot finish before the stop arrives.
              enter_in_console("100000000");
              caret_to(7);
              // Triggered directly, as the fixture's trigger() would wait for the motion to end.
              // One round of events then lets the timer take its turn before Ctrl+C.
              window->runToCursorAction()->trigger();
              EXPECT_EQ(controller()->state(), State::moving);
              QCoreApplication::processEvents();
          },
          [this] { QTest::keyClick(window->console()->view(), Qt::Key_C, Qt::ControlModifier); } },
    };
    checked("main ( ) {\n int n , s ;\n cout << \"n? \" ;\n cin >> n ;\n"
            " for ( int i = 0 ; i < n ; i ++ ) {\n  s += i ;\n }\n cout << s ;\n}\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.reach();
        ASSERT_NE(controller(), nullptr);
        c.stop();
        EXPECT_EQ(console_lines(*window).last(), "Wykonywanie programu przerwane.");
        expect_usable();
        keys_to_console("5"); // no input waits

        // The 5 typed after the stop must not show up, so the message is still the last line.
        EXPECT_EQ(console_lines(*window).last(), "Wykonywanie programu przerwane.");
    }
    EXPECT_TRUE(dialogs->messages.isEmpty());
    trigger(window->stepAction());
    EXPECT_TRUE(console_lines(*window).isEmpty());
    EXPECT_EQ(controller()->steps_done(), 0u);
}

// Ctrl+D in the console ends the input; the run ends as on the command line.
TEST_F(Stepping, InputEndedLeavesTheWindowUsable)
{
    checked("main ( ) {\n int a ;\n cin >> a ;\n cout << a ;\n}\n");
    caret_to(0);
    trigger(window->runToCursorAction()); // the caret's line 0 has no step: to the end, or the cin
    ASSERT_EQ(controller()->state(), State::needs_input);
    // The cin gets no line, so its step is not completed: the console has no echo and the table
    // has one row, for the declaration.
    QTest::keyClick(window->console()->view(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(dialogs->messages, QStringList { "Koniec danych wejściowych." });
    expect_usable();
    EXPECT_TRUE(console_lines(*window).isEmpty());
    EXPECT_EQ(trace_rows().size(), 1);
    // Ctrl+D with no run waits for nothing.
    QTest::keyClick(window->console()->view(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(dialogs->messages.size(), 1);
    trigger(window->runToCursorAction());
    enter_in_console("3");
    EXPECT_EQ(console_lines(*window), (QStringList { "3", "3" }));
    expect_usable();
}

// A division by zero ends the run in the middle of a step. The message goes to a dialog, what was
// printed before stays, and the window is usable as after any other end.
TEST_F(Stepping, AbandonedRunShowsItsMessage)
{
    checked("main ( ) {\n int a = 1 , z = 0 ;\n cout << \"x\" ;\n a /= z ;\n}\n");
    caret_to(3);
    trigger(window->runToCursorAction());
    trigger(window->stepAction());
    EXPECT_EQ(dialogs->messages, QStringList { "Dzielenie przez zero." });
    EXPECT_EQ(console_lines(*window), QStringList { "x" });
    expect_usable();
}

// A long motion goes on in slices from the timer; the table keeps its newest
// rows and says how many older ones it dropped.
TEST_F(Stepping, LongMotionGoesOnInSlices)
{
    checked("main ( ) {\n int s = 0 ;\n for ( int i = 0 ; i < 40000 ; i ++ ) {\n  s += i ;\n  s -= i ;\n }\n cout << s ;\n}\n");
    caret_to(6);
    window->runToCursorAction()->trigger();
    ASSERT_NE(controller(), nullptr);
    // The command has returned with steps still to do, which is what keeps the window responding
    // during a long run.
    EXPECT_EQ(controller()->state(), State::moving);
    settle();
    // Four steps in each of the 40000 rounds, plus s = 0, i = 0 and the last, failing test of i:
    // 160003.
    const std::uint64_t steps = 3 + 4 * 40000;
    EXPECT_EQ(controller()->steps_done(), steps);
    EXPECT_EQ(highlighted_line(), 6);
    const QAbstractItemModel& model = *window->tracePanel()->table()->model();
    ASSERT_EQ(model.rowCount(), static_cast<int>(trace_row_limits.lines));
    EXPECT_EQ(model.index(model.rowCount() - 1, 0).data().toString(), QString::number(steps));
    EXPECT_EQ(window->tracePanel()->notice()->text(),
              QStringLiteral("… (pominięto wcześniejszych wierszy: %1)").arg(steps - trace_row_limits.lines));
    trigger(window->stepBackAction());
    // The step back takes the newest row away, and the rows dropped at the other end do not come
    // back to fill the place.
    EXPECT_EQ(model.rowCount(), static_cast<int>(trace_row_limits.lines) - 1);
}

// Long output lines: the table keeps no more than its bytes allow, and its
// cells show the start of a line.
TEST_F(Stepping, LongLinesStayWithinTheTablesLimit)
{
    const std::string line(100'000, 'x');
    checked(("main ( ) {\n for ( int i = 0 ; i < 1000 ; i ++ ) {\n  cout << \"" + line + "\" ;\n }\n}\n").c_str());
    caret_to(4);
    trigger(window->runToCursorAction());
    const TraceRows& rows = window->tracePanel()->rows();
    // One step for i = 0, three in each of 1000 rounds, and the last test of i: 3002. added()
    // counts the dropped rows too.
    EXPECT_EQ(rows.added(), 3002u);
    // An output row carries at least one line of 100000 bytes, so the limit allows no more than
    // bytes / 100000 of them, and a round makes three rows.
    EXPECT_LT(rows.size(), trace_row_limits.bytes / line.size() * 3);
    const QAbstractItemModel& model = *window->tracePanel()->table()->model();
    const int last = model.rowCount() - 1;
    // The last three rows are the cout, i ++ and the failing test, so the last output is two above
    // the end. The output is the last column, and its cell is cut to 200 characters with an
    // ellipsis.
    EXPECT_EQ(model.index(last - 2, model.columnCount() - 1).data().toString(), QString(200, 'x') + "…");
    EXPECT_EQ(window->console()->text().size(), window_console_limits.bytes / line.size());
}

// Past the history's reach, the panel says how far back a step goes.
TEST_F(Stepping, HistoryDroppedIsSaid)
{
    // 340000 rounds of three steps and three more make 1020003, enough for the history to lose its
    // beginning; the assertion on earliest_step() below makes sure it did.
    checked("main ( ) {\n int s = 0 ;\n for ( int i = 0 ; i < 340000 ; i ++ ) {\n  s += i ;\n }\n cout << s ;\n}\n");
    caret_to(5);
    trigger(window->runToCursorAction());
    ASSERT_NE(controller(), nullptr);
    const std::uint64_t earliest = controller()->earliest_step();
    ASSERT_GT(earliest, 0u);
    EXPECT_EQ(window->tracePanel()->notice()->text(),
              QStringLiteral("… (pominięto wcześniejszych wierszy: %1)\n"
                             "Wcześniejsze kroki nie są pamiętane: można cofnąć się najwyżej do kroku %2.")
                  .arg(controller()->steps_done() - trace_row_limits.lines)
                  .arg(earliest));
    // The timeline begins there.
    const std::uint64_t newest = controller()->steps_done();
    QSlider& slider = *window->tracePanel()->timeline()->slider();
    slider.setFocus();
    // The slider's lowest place is the earliest step still remembered, not 0, so Home must not ask
    // for a step that is gone. The label still counts up to the newest step.
    QTest::keyClick(&slider, Qt::Key_Home);
    settle();
    EXPECT_EQ(controller()->steps_done(), earliest);
    EXPECT_EQ(window->tracePanel()->timeline()->label()->text(), QStringLiteral("Krok %1 z %2").arg(earliest).arg(newest));
    QTest::keyClick(&slider, Qt::Key_Right);
    settle();
    // Going forward has to work from the very edge of the history as well.
    EXPECT_EQ(controller()->steps_done(), earliest + 1);
    window->stopRun();
}

} // namespace
} // namespace tarvik
