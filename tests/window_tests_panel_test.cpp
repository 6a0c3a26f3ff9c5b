/*
 * Drives the tests menu, its results panel and the comparison of a failed case, using the grader's
 * fixture task and programs, and at the end the runner beneath them without a window. Loading a
 * task and grading both happen in the background: a command returns at once, and results arrive
 * through the event loop. The tests therefore wait until running() is false before they read the
 * table. Grading needs a program whose check passed, and a task; when no task is chosen, the run
 * asks for one. Hidden cases may show their verdict but none of their data.
 */
#include "window_fixture.h"

#include "ui/case_comparison_dialog.h"
#include "ui/task_runner.h"
#include "ui/task_tests.h"
#include "ui/tests_panel.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTextBlock>
#include <QThread>

#include <sys/stat.h>
#include <QTreeWidget>

namespace tarvik {
namespace {

// The grader's task: 01 and 02 visible, ukryte/03 hidden (input 4242).
const QString task_folder = QStringLiteral(TARVIK_GRADE_FIXTURES "/task");

// The name comes without folder or extension; both are added here.
QString submission(const char* name)
{
    return QString::fromUtf8(read_bytes(QStringLiteral(TARVIK_GRADE_FIXTURES "/submissions/") + name + ".cpp"));
}

QString file_text(const QString& path) { return QString::fromUtf8(read_bytes(path)); }

// An upper bound, not a delay: each wait ends as soon as its condition holds, so the full minute
// is spent only when something hangs.
constexpr int grade_wait_ms = 60000;

// Adds the tests menu to the window fixture. The helpers build on each other: choose() loads a
// task, start() launches a grade and leaves it going, grade() also waits for its end.
class TestsMenu : public Window {
protected:
    TaskTests& tests() { return *window->tests(); }
    QTreeWidget& table() { return *tests().panel()->table(); }
    CaseComparisonDialog& comparison() { return *tests().comparison(); }

    // The folder is read in the background.
    void choose(const QString& folder)
    {
        // The queue is replaced, not extended, so names left over from earlier steps cannot be
        // used. An empty name stands for a cancelled dialog.
        dialogs->folder_names = { folder };
        tests().chooseAction()->trigger();
        // qWaitFor() handles events while it waits, which lets the background work report back.
        // When the choice was cancelled nothing is running and it returns at once.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !tests().running(); }, grade_wait_ms));
    }

    void start(const char* name)
    {
        type(submission(name));
        window->checkProgram();
        // An ASSERT in a helper leaves only the helper: the test fails, but its caller goes on
        // without a grade having been started.
        ASSERT_TRUE(window->checkPassed()) << name;
        tests().runAction()->trigger();
    }

    void grade(const char* name)
    {
        // Returns while the cases are still being graded, hence the wait that follows.
        start(name);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !tests().running(); }, grade_wait_ms));
    }

    QStringList column(int column)
    {
        QStringList texts;
        for (int row = 0; row < table().topLevelItemCount(); ++row)
            texts << table().topLevelItem(row)->text(column);
        return texts;
    }

    void double_click(int row)
    {
        QTreeWidgetItem* item = table().topLevelItem(row);
        // The rectangle is in the viewport's coordinates, so the clicks below go to the viewport.
        const QPoint centre = table().visualItemRect(item).center();
        // As a real double-click comes: a click, then the second press.
        QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(table().viewport(), Qt::LeftButton, {}, centre);
    }

    // Every text the panel shows, tool tips and header included.
    QString panel_text()
    {
        QStringList texts { tests().panel()->windowTitle() };
        for (const QLabel* label : tests().panel()->findChildren<QLabel*>())
            texts << label->text() << label->toolTip();
        for (int row = 0; row < table().topLevelItemCount(); ++row)
            for (int c = 0; c < table().columnCount(); ++c)
                texts << table().topLevelItem(row)->text(c) << table().topLevelItem(row)->toolTip(c);
        // Joined with line breaks, so a searched number cannot be put together from the end of one
        // text and the start of the next.
        return texts.join(QLatin1Char('\n'));
    }
};

TEST_F(TestsMenu, HasItsCommandsAfterTheCompilersMenu)
{
    QStringList menus;
    QMenu* tests_menu = nullptr;
    for (QAction* action : window->menuBar()->actions()) {
        menus << shown_text(*action);
        if (shown_text(*action) == "Testy")
            tests_menu = action->menu();
    }
    EXPECT_EQ(menus, (QStringList { "Pilk", "Kompilator", "Testy", "Przykłady", "Widok", "O Programie", "Pomoc" }));
    // Stops here when the menu was not found, as the loop below would dereference a null pointer.
    ASSERT_TRUE(tests_menu);
    QStringList commands;
    for (QAction* action : tests_menu->actions())
        commands << shown_text(*action);
    // The empty text is the separator, which this list keeps so that its place is checked too.
    EXPECT_EQ(commands, (QStringList { "Wybierz zadanie…", "Wybierz paczkę zadania (.zip)…", "Uruchom testy", "", "Nowe zadanie…" }));
    EXPECT_EQ(tests().runAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_TRUE(tests().runAction()->isEnabled());
    EXPECT_FALSE(tests().panel()->isVisible());
}

TEST_F(TestsMenu, CtrlTInTheEditorRunsTheTestsAndKeepsTheText)
{
    choose(task_folder);
    type(submission("correct"));
    window->checkProgram();
    const QString text = window->editor()->text();
    window->activateWindow();
    // A key press reaches a shortcut only in the active window, and activation is not immediate,
    // so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->editor()->setFocus();
    window->editor()->setCursorPosition(2, 0); // the editor's own Ctrl+T would swap lines 2 and 3
    QTest::keyClick(window->editor(), Qt::Key_T, Qt::ControlModifier);
    // Checked before events are handled again: the grade has started and the key press has already
    // returned.
    EXPECT_TRUE(tests().running());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !tests().running(); }, grade_wait_ms));
    EXPECT_EQ(window->editor()->text(), text);
    EXPECT_EQ(tests().panel()->summary(), "Zaliczone: 3/3");
}

TEST_F(TestsMenu, ChoosingATaskListsItsCasesAndKeepsItForTheSession)
{
    choose(QString()); // cancelled
    EXPECT_TRUE(tests().taskFolder().isEmpty());
    EXPECT_FALSE(tests().panel()->isVisible());

    // A folder without .out files has no cases, so it is refused with a message and does not
    // become the task.
    const QString empty = folder.filePath("pusty");
    ASSERT_TRUE(QDir().mkdir(empty));
    choose(empty);
    EXPECT_EQ(dialogs->messages,
              QStringList { "W katalogu zadania " + empty + " nie ma testów (plików NAZWA.out)." });
    EXPECT_TRUE(tests().taskFolder().isEmpty());
    EXPECT_FALSE(tests().panel()->isVisible());

    // The cases are listed as soon as the task is chosen; their results stay blank until a grade
    // starts.
    choose(task_folder);
    EXPECT_EQ(tests().taskFolder(), task_folder);
    EXPECT_TRUE(tests().panel()->isVisible());
    EXPECT_EQ(column(TestsPanel::name_column), (QStringList { "01", "02", "ukryte/03" }));
    EXPECT_EQ(column(TestsPanel::result_column), (QStringList { "", "", "" }));
    EXPECT_EQ(tests().panel()->summary(), "Testów: 3");

    choose(empty); // a failed choice keeps the task
    // The same refusal for the second time, so two messages in all; the count is checked again
    // after the grades to show that they added none.
    EXPECT_EQ(dialogs->messages.size(), 2);
    EXPECT_EQ(tests().taskFolder(), task_folder);

    for (int run = 0; run < 2; ++run) { // the folder is not asked for again
        grade("correct");
        EXPECT_EQ(tests().panel()->summary(), "Zaliczone: 3/3");
    }
    EXPECT_EQ(dialogs->messages.size(), 2);
}

TEST_F(TestsMenu, OpensATaskPackAsItsFolder)
{
    QTemporaryDir work;
    const QString pack = work.filePath(QStringLiteral("zadanie.zip"));
    // Packs the files of the task below a folder named zadanie and adds a statement that the
    // fixture folder lacks. With -c, argv[0] is "-c" itself, so argv[1] is the task folder and
    // argv[2] the pack to write.
    const QString zip_folder = QStringLiteral(
        "import sys, zipfile, pathlib\n"
        "with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as pack:\n"
        "    for path in sorted(pathlib.Path(sys.argv[1]).rglob('*')):\n"
        "        pack.write(path, pathlib.Path('zadanie') / path.relative_to(sys.argv[1]))\n"
        "    pack.writestr('zadanie/zadanie.md', '# Suma liczb\\n\\nPolicz sumę.\\n')\n");
    // Blocks until the script has ended, so the pack is complete before it is opened. A result
    // other than 0 also covers a python3 that could not be started.
    ASSERT_EQ(QProcess::execute(QStringLiteral("python3"), { QStringLiteral("-c"), zip_folder, task_folder, pack }), 0);
    choose(task_folder); // no statement: none shown
    // isHidden() tells whether the view itself was hidden, regardless of the widgets around it.
    EXPECT_TRUE(tests().panel()->statement()->isHidden());
    // Without a statement the heading falls back to the folder's name.
    EXPECT_EQ(tests().panel()->taskTitle(), "Zadanie: task");
    dialogs->pack_names = { pack };
    tests().choosePackAction()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !tests().running(); }, grade_wait_ms));
    // The path of the pack, not of a place it was unpacked to, is reported as the task.
    EXPECT_EQ(tests().taskFolder(), pack);
    // The statement above the results, its title in the panel's heading.
    EXPECT_EQ(tests().panel()->taskTitle(), "Zadanie: Suma liczb");
    EXPECT_FALSE(tests().panel()->statement()->isHidden());
    // The panel shows the statement as plain text, with its # kept; the heading above uses the
    // same line without it.
    EXPECT_EQ(tests().panel()->statement()->toPlainText(), "# Suma liczb\n\nPolicz sumę.\n");
    grade("wrong");
    EXPECT_EQ(column(TestsPanel::name_column), (QStringList { "01", "02", "ukryte/03" }));
    EXPECT_EQ(tests().panel()->summary(), "Zaliczone: 0/3");

    // A pack that is no zip: the message, and the task open stays.
    const QString bad = work.filePath(QStringLiteral("zly.zip"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("To nie jest ZIP.\n");
    // Closed before it is opened as a pack, so that the bytes are out of the buffer and on disk.
    file.close();
    dialogs->pack_names = { bad };
    tests().choosePackAction()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !tests().running(); }, grade_wait_ms));
    ASSERT_FALSE(dialogs->messages.isEmpty());
    EXPECT_EQ(dialogs->messages.last(),
              "Nie można otworzyć paczki zadania " + bad + ": to nie jest poprawny plik ZIP.");
    EXPECT_EQ(tests().taskFolder(), pack);
}

TEST_F(TestsMenu, RunningWithoutATaskAsksForOne)
{
    // The name is only queued; it is the run command that asks for the folder.
    dialogs->folder_names = { task_folder };
    // grade() waits just once for running() to become false, so loading the chosen folder and
    // grading must count as one stretch of work.
    grade("correct");
    EXPECT_TRUE(dialogs->folder_names.empty()); // asked, and given the task
    EXPECT_EQ(tests().taskFolder(), task_folder);
    EXPECT_EQ(column(TestsPanel::result_column), (QStringList { "OK", "OK", "OK" }));

    window->tests()->stop(); // nothing running: nothing happens
    EXPECT_EQ(tests().panel()->summary(), "Zaliczone: 3/3");
}

TEST_F(TestsMenu, ListsTheResultOfEveryCase)
{
    // The differences name the first line that differs. The wrong program's sums lack the last
    // number: 1 + 2 = 3 instead of 6, and 5050 - 100 = 4950. The third case is hidden, so its
    // difference stays empty although it failed too. Runs that ended on a limit, on missing input
    // or on an error show no difference either.
    const struct {
        const char* submission;
        QStringList results;
        QStringList differences;
        const char* summary;
    } cases[] = {
        { "correct", { "OK", "OK", "OK" }, { "", "", "" }, "Zaliczone: 3/3" },
        { "wrong",
          { "ŹLE", "ŹLE", "ŹLE" },
          { "wiersz 2: oczekiwano \"Suma 1..3 = 6\", otrzymano \"Suma 1..3 = 3\"",
            "wiersz 2: oczekiwano \"Suma 1..100 = 5050\", otrzymano \"Suma 1..100 = 4950\"", "" },
          "Zaliczone: 0/3" },
        { "endless", { "LIMIT KROKÓW", "LIMIT KROKÓW", "LIMIT KROKÓW" }, { "", "", "" }, "Zaliczone: 0/3" },
        { "endless_print", { "LIMIT WYJŚCIA", "LIMIT WYJŚCIA", "LIMIT WYJŚCIA" }, { "", "", "" }, "Zaliczone: 0/3" },
        { "input_starved", { "KONIEC DANYCH", "KONIEC DANYCH", "KONIEC DANYCH" }, { "", "", "" }, "Zaliczone: 0/3" },
        { "runtime_error", { "BŁĄD WYKONANIA", "BŁĄD WYKONANIA", "BŁĄD WYKONANIA" }, { "", "", "" }, "Zaliczone: 0/3" },
    };
    // The task is chosen once for all the programs, so each grade has to replace the verdicts and
    // differences that the one before it left in the table.
    choose(task_folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.submission);
        grade(c.submission);
        EXPECT_EQ(column(TestsPanel::name_column), (QStringList { "01", "02", "ukryte/03" }));
        EXPECT_EQ(column(TestsPanel::result_column), c.results);
        EXPECT_EQ(column(TestsPanel::difference_column), c.differences);
        EXPECT_EQ(tests().panel()->summary(), c.summary);
    }
    // The programs' failures belong in the table; none of them opens a message.
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(TestsMenu, NeedsAProgramThatPassedTheCheckAsTheRunDoes)
{
    choose(task_folder);
    // Kept to show that the three refused runs leave the table as it was.
    const QStringList before = column(TestsPanel::result_column);
    type(submission("syntax_error"));
    window->checkProgram();
    ASSERT_FALSE(window->checkPassed());
    tests().runAction()->trigger();

    type(submission("correct")); // not checked
    tests().runAction()->trigger();

    window->checkProgram();
    // A single blank is enough to make the passed check void.
    window->editor()->insertAt(" ", 0, 0); // edited since the check
    tests().runAction()->trigger();

    EXPECT_FALSE(tests().running());
    // This constructor makes a list of three equal texts, one for each refused run.
    EXPECT_EQ(dialogs->messages, QStringList(3, "Musisz najpierw wykonać sprawdzanie kodu."));
    EXPECT_EQ(column(TestsPanel::result_column), before);
}

TEST_F(TestsMenu, GradesWithoutBlockingTheWindowAndOnlyOnceAtATime)
{
    choose(task_folder);
    // An endless program keeps the grade going until its step limit, which leaves time to look at
    // the state in between.
    start("endless");
    EXPECT_TRUE(tests().running()); // the command returned while its runs go on
    EXPECT_FALSE(tests().runAction()->isEnabled());
    EXPECT_FALSE(tests().chooseAction()->isEnabled());
    EXPECT_EQ(column(TestsPanel::result_column), (QStringList { "…", "…", "…" }));
    EXPECT_EQ(tests().panel()->summary(), "Trwa uruchamianie testów…");
    // The disabled menu entries do not guard against direct calls, so these two go past them to
    // show that the methods themselves refuse while a grade is running.
    tests().runTests(); // ignored while running
    tests().chooseTask([this] { return dialogs->taskFolderName(window.get()); });
    EXPECT_TRUE(dialogs->folder_names.empty());

    bool timer_fired = false;
    // A timer of 0 ms fires only when the window's thread gets back to its event loop, so it shows
    // that the grade does not hold that thread.
    QTimer::singleShot(0, window.get(), [&] { timer_fired = true; });
    EXPECT_TRUE(QTest::qWaitFor([this] { return !tests().running(); }, grade_wait_ms));
    EXPECT_TRUE(timer_fired);
    EXPECT_TRUE(tests().runAction()->isEnabled());
    EXPECT_TRUE(tests().chooseAction()->isEnabled());
    EXPECT_EQ(column(TestsPanel::result_column), (QStringList { "LIMIT KROKÓW", "LIMIT KROKÓW", "LIMIT KROKÓW" }));
}

TEST_F(TestsMenu, QuittingDuringAGradeStopsIt)
{
    choose(task_folder);
    start("endless");
    ASSERT_TRUE(tests().running());
    // start() typed the program, so it is unsaved and quitting asks first.
    dialogs->answers = { UserDialogs::Answer::discard };
    window->quitAfterAsking();
    EXPECT_EQ(quit_status, -1);
    EXPECT_FALSE(tests().running());
    // Handles events for a while, so that a result already on its way would have the chance to
    // reach the table.
    QTest::qWait(50);
    EXPECT_EQ(column(TestsPanel::result_column), (QStringList { "…", "…", "…" })); // no result came late
}

TEST_F(TestsMenu, HiddenCasesShowTheirResultOnly)
{
    choose(task_folder);
    grade("wrong");
    ASSERT_EQ(column(TestsPanel::result_column).last(), "ŹLE");
    // The hidden case's input, expected and actual sums.
    const QStringList hidden_texts { "4242", "8999403", "8995161" };
    // The numbers are distinctive: 1 + ... + 4242 = 4242 * 4243 / 2 = 8999403, and without the
    // last number 8995161. Finding one of them in the panel would mean that the hidden case's data
    // got there.
    for (const QString& text : hidden_texts)
        EXPECT_FALSE(panel_text().contains(text)) << text.toStdString();

    double_click(2);
    // The direct call skips the table's own handling of clicks, so the refusal has to hold in both
    // ways of asking.
    tests().compareCase(2);
    EXPECT_FALSE(comparison().isVisible());

    // The first case is visible and failed, so it opens; its comparison must not carry the hidden
    // case's data either.
    double_click(0);
    ASSERT_TRUE(comparison().isVisible());
    const QString shown = comparison().inputView()->toPlainText() + comparison().expectedView()->toPlainText()
        + comparison().actualView()->toPlainText() + comparison().summary() + comparison().windowTitle();
    for (const QString& text : hidden_texts)
        EXPECT_FALSE(shown.contains(text)) << text.toStdString();
}

// Gives the line, counted from 1, of the view's only mark. Without a mark the result is 0, and
// with several it is their negated number, such as -2 for two, so it cannot be taken for a line.
int marked_line(const QPlainTextEdit& view)
{
    const QList<QTextEdit::ExtraSelection> marks = view.extraSelections();
    return marks.size() == 1 ? marks.front().cursor.blockNumber() + 1 : -static_cast<int>(marks.size());
}

TEST_F(TestsMenu, ComparesAFailedVisibleCaseSideBySide)
{
    choose(task_folder);
    grade("wrong");
    double_click(1);
    ASSERT_TRUE(comparison().isVisible());
    EXPECT_TRUE(comparison().windowTitle().contains("02"));
    EXPECT_EQ(comparison().summary(), "Wynik: ŹLE, pierwsza różnica w wierszu 2.");
    EXPECT_EQ(comparison().inputView()->toPlainText(), "100");
    EXPECT_EQ(comparison().expectedView()->toPlainText(), file_text(task_folder + "/02.out"));
    // The 100 after the question is the input, echoed into the output as a console would show it.
    EXPECT_EQ(comparison().actualView()->toPlainText(), "Ile liczb zsumowac? 100\nSuma 1..100 = 4950\n");
    EXPECT_EQ(marked_line(*comparison().expectedView()), 2);
    EXPECT_EQ(marked_line(*comparison().actualView()), 2);
    // The input has nothing to compare with, so it has no mark.
    EXPECT_EQ(marked_line(*comparison().inputView()), 0);

    // A run that ended early shows what it printed; its shorter output has no
    // line where the first difference is.
    grade("input_starved");
    EXPECT_FALSE(comparison().isVisible()); // a new grade closes the old comparison
    double_click(0);
    ASSERT_TRUE(comparison().isVisible());
    EXPECT_EQ(comparison().summary(), "Wynik: KONIEC DANYCH, pierwsza różnica w wierszu 2.");
    EXPECT_EQ(comparison().actualView()->toPlainText(), "Ile liczb zsumowac? 3\nOd ktorej? \n");
    EXPECT_EQ(marked_line(*comparison().actualView()), 2);

    // Closed by hand, so that a window seen after the next double-click could only have been
    // opened by it.
    comparison().hide();
    grade("correct");
    double_click(0);
    EXPECT_FALSE(comparison().isVisible()); // nothing to compare
}

// A folder is read on the worker: the command returns at once, and a file
// that is no regular file is refused with the reader's message.
TEST_F(TestsMenu, ReadsTheFolderInTheBackgroundAndRefusesAFifo)
{
    const QString task = folder.filePath("fifo");
    ASSERT_TRUE(QDir().mkdir(task));
    write_bytes(task + "/1.out", "x\n");
    // Opening a FIFO for reading normally blocks until something opens it for writing, which
    // nothing here does. A reader that simply opened the input file would hang, so the kind of
    // file has to be looked at first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(task + "/1.in").constData(), 0600), 0);
    dialogs->folder_names = { task };
    tests().chooseAction()->trigger();
    EXPECT_TRUE(tests().running());
    EXPECT_FALSE(tests().chooseAction()->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !tests().running(); }, grade_wait_ms));
    EXPECT_EQ(dialogs->messages, QStringList { "Nie można otworzyć pliku: " + task + "/1.in: to nie jest zwykły plik" });
    EXPECT_TRUE(tests().taskFolder().isEmpty());
    EXPECT_TRUE(tests().chooseAction()->isEnabled());
}

// A failed case that printed much: the comparison gets an excerpt around the
// first difference, and says so.
TEST_F(TestsMenu, KeepsOnlyAnExcerptOfALongFailedOutput)
{
    const QString task = folder.filePath("long");
    ASSERT_TRUE(QDir().mkdir(task));
    // Expected are 20000 lines, "x = 0" to "x = 19999"; the program below prints the same except
    // for one word when i is 15000.
    QByteArray expected;
    for (int k = 0; k < 20000; ++k)
        expected += "x = " + QByteArray::number(k) + "\n";
    write_bytes(task + "/1.out", expected);
    choose(task);
    type("main ( ) {\n  for ( int i = 0 ; i < 20000 ; i ++ ) {\n    if ( i == 15000 ) {\n      cout << \"inaczej\" ;\n"
         "    }\n    if ( i != 15000 ) {\n      cout << \"x = \" << i ;\n    }\n  }\n}\n");
    window->checkProgram();
    ASSERT_TRUE(window->checkPassed());
    tests().runAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tests().running(); }, grade_wait_ms));
    double_click(0);
    ASSERT_TRUE(comparison().isVisible());
    EXPECT_EQ(comparison().summary(), "Wynik: ŹLE, pierwsza różnica w wierszu 15001.");
    const QString actual = comparison().actualView()->toPlainText();
    // The limit is in bytes, so the text is measured as UTF-8 and not by its number of characters.
    EXPECT_LE(actual.toUtf8().size(), static_cast<qsizetype>(max_excerpt_bytes));
    // The excerpt must have matching lines on both sides of the difference, not just begin or end
    // at it.
    EXPECT_TRUE(actual.contains("x = 14999\ninaczej\nx = 15001"));
    EXPECT_TRUE(comparison().caption(comparison().actualView()).startsWith("Otrzymane wyjście (fragment od wiersza "));
    EXPECT_TRUE(comparison().caption(comparison().expectedView()).startsWith("Oczekiwane wyjście (fragment od wiersza "));
    EXPECT_EQ(comparison().caption(comparison().inputView()), "Wejście");
    // The caption ends with the number of the excerpt's first line and a closing bracket: the part
    // after the last space is taken and its final character dropped.
    const int first = comparison().caption(comparison().actualView()).section(' ', -1).chopped(1).toInt();
    EXPECT_EQ(marked_line(*comparison().actualView()), 15001 - first + 1);
    EXPECT_EQ(comparison().actualView()->document()->findBlockByNumber(marked_line(*comparison().actualView()) - 1).text(),
              "inaczej");
}

TEST(TaskRunner, DeliversReportsInItsOwnThreadAndStopsAnEndlessGrade)
{
    // Input 0 loops without end, whatever the limits; input 1 ends at once.
    const char* const source = "main ( ) { int n ; cin >> n ; for ( int i = 0 ; i < 1 ; i += n ) { } cout << n ; }";
    Task task;
    // With input 0 the step adds nothing, so i stays below 1. With input 1 the loop ends after one
    // round and 1 is printed; the output "1\n1\n" differs from the expected "1\n2\n", which makes
    // the verdict wrong.
    task.cases = { { "endless", false, "0", "" }, { "quick", false, "1", "1\n2\n" } };
    GradeOptions options;
    // Time and step limits are put out of reach, so that within this test only stop() can end the
    // first case.
    options.limits.timeout_seconds = 1e9;
    options.limits.max_steps = UINT64_MAX;
    // One worker is held by the endless case; the second is needed for the quick one to be graded
    // at all.
    options.workers = 2;

    TaskRunner runner;
    std::vector<CaseReport> reports;
    // The runner is also the context object, so the callback is tied to its thread; the check
    // inside confirms that reports are not delivered on a worker.
    QObject::connect(&runner, &TaskRunner::caseEnded, &runner, [&](const CaseReport& report) {
        EXPECT_EQ(QThread::currentThread(), runner.thread());
        reports.push_back(report);
    });
    QSignalSpy loaded(&runner, &TaskRunner::taskLoaded);
    QSignalSpy finished(&runner, &TaskRunner::finished);
    // The task is handed over as a function that the runner calls to load it. It captures a copy,
    // so it does not depend on the local variable.
    runner.start([task] { return Result<Task>(task); }, source, options);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, grade_wait_ms));
    // Index 1 is the quick case: reports come as cases end, not in the order of the task, and the
    // endless one before it has not ended.
    EXPECT_EQ(reports.front().task_case, 1u);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(reports.front().result.verdict, Verdict::wrong);
    EXPECT_EQ(reports.front().output.text, "1\n1\n"); // the input, echoed, and the output
    runner.stop();
    EXPECT_FALSE(runner.running());
    // Lets events that were still queued come through; a report or a finished signal delivered
    // after stop() would be counted below.
    QTest::qWait(20);
    EXPECT_EQ(reports.size(), 1u);
    // A stopped grade does not announce an end, so code that waits for the finished signal gets
    // none after stop().
    EXPECT_EQ(finished.count(), 0);
}

} // namespace
} // namespace tarvik
