/*
 * Drives the task editor through its own widgets: a model program sits in the main editor, cases
 * are typed in, Fill runs the model on them, and Keep turns the reviewed outputs into expected
 * ones. Saved packs are then judged from outside, by the command line program and by the tests
 * panel. Filling, saving and opening go on after the click, so the helpers wait until the editor
 * is no longer busy before results are read. The last part is a table of quit cases, run by one
 * parameterised test that compares the questions asked and whether the program quits.
 */
#include "window_fixture.h"

#include "ui/task_editor.h"
#include "ui/task_tests.h"
#include "ui/tests_panel.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace tarvik {
namespace {

// Prints the sum of 1 to n, which gives 10 for n = 4, 1 for n = 1 and 5050 for n = 100; the tests
// below rely on these outputs.
const QString sum_model = QStringLiteral("main ( ) {\n"
                                         "  int n , s = 0 ;\n"
                                         "  cin >> n ;\n"
                                         "  for ( int i = 1 ; i <= n ; i ++ ) s += i ;\n"
                                         "  cout << \"Suma: \" << s ;\n"
                                         "}\n");

// An upper limit and not a delay: the waits return as soon as the work is done, so a high value
// costs time only when something hangs.
constexpr int work_wait_ms = 60000;

struct CommandRun {
    int status;
    QString output;
};

CommandRun run_tarvik(const QStringList& arguments)
{
    QProcess process;
    // Errors and normal output end up in one text, so a test can compare it or print it whole when
    // it fails.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(TARVIK_EXECUTABLE), arguments);
    // A timeout marks the test as failed but does not return, as ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(process.waitForFinished(work_wait_ms));
    return { process.exitCode(), QString::fromUtf8(process.readAll()) };
}

class TaskEditorWindow : public Window {
protected:
    TaskEditor& editor()
    {
        // The window has no task editor until one is asked for, so the first call creates it
        // through the menu action and later calls return the same one. A test that needs the
        // editor never to have been opened must not call this.
        if (!window->taskEditor())
            window->newTaskAction()->trigger();
        return *window->taskEditor();
    }

    void wait_for_work()
    {
        // qWaitFor keeps handling events while it waits, which lets the work report its end to the
        // editor.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !editor().busy(); }, work_wait_ms));
    }

    void set_name(const QString& name) { editor().caseName()->setText(name); }

    // A case added after the ones there, with its input.
    void add_case(const QString& name, const QString& input, bool hidden = false)
    {
        // The click has to come first: the fields show the selected case, and adding selects the
        // new one. The new case stays selected afterwards.
        QTest::mouseClick(editor().addButton(), Qt::LeftButton);
        set_name(name);
        editor().caseHidden()->setChecked(hidden);
        editor().caseInput()->setPlainText(input);
    }

    // The statement and three cases, the first already there, the last hidden.
    void write_sum_task()
    {
        editor().statement()->setPlainText(QStringLiteral("# Suma\n\nWypisz sumę liczb od 1 do n.\n"));
        // Names the case that a new editor starts with, so the rows become 0 małe, 1 jeden and 2
        // duże. Tests refer to them by these numbers.
        set_name(QStringLiteral("małe"));
        editor().caseInput()->setPlainText(QStringLiteral("4\n"));
        add_case(QStringLiteral("jeden"), QStringLiteral("1\n"));
        add_case(QStringLiteral("duże"), QStringLiteral("100\n"), true);
    }

    void fill()
    {
        // Returns with the outputs shown for review only; a test must click Keep before they
        // become expected outputs.
        QTest::mouseClick(editor().fillButton(), Qt::LeftButton);
        wait_for_work();
    }

    void save(QPushButton* button, const QString& path)
    {
        // Set before the click, because the file dialog asks for its answer during it. The
        // assignment also drops a name left from an earlier save.
        dialogs->task_pack_names = { path };
        QTest::mouseClick(button, Qt::LeftButton);
        wait_for_work();
    }

    QString expected_of(int row)
    {
        // The expected field shows only the selected case, so reading it moves the selection to
        // `row`; edits that follow go to that case.
        editor().caseList()->setCurrentRow(row);
        return editor().caseExpected()->toPlainText();
    }

    QString messages() { return editor().messages()->toPlainText(); }

    void open(const QString& path)
    {
        dialogs->pack_names = { path };
        QTest::mouseClick(editor().openButton(), Qt::LeftButton);
        wait_for_work();
    }
};

TEST_F(TaskEditorWindow, FillsFromTheModelAfterReviewAndSavesPacksThatGradeAndCheck)
{
    // The model is whatever program the main editor holds, so it has to be there before Fill is
    // clicked.
    type(sum_model);
    write_sum_task();
    fill();
    // Shown for review, not kept yet.
    EXPECT_TRUE(editor().review()->isVisible());
    // Each output begins with the echo of the input, as on the console: for input 4 that is `4`,
    // then `Suma: 10` from 1 + 2 + 3 + 4.
    EXPECT_EQ(editor().review()->toPlainText(),
              "Test małe:\n4\nSuma: 10\n\nTest jeden:\n1\nSuma: 1\n\nTest duże (ukryty):\n100\nSuma: 5050\n");
    EXPECT_EQ(expected_of(0), "");
    QTest::mouseClick(editor().keepButton(), Qt::LeftButton);
    EXPECT_FALSE(editor().review()->isVisible());
    EXPECT_EQ(expected_of(0), "4\nSuma: 10\n");
    EXPECT_EQ(expected_of(2), "100\nSuma: 5050\n");

    const QString pack = folder.filePath(QStringLiteral("suma.zip"));
    save(editor().saveButton(), pack);
    EXPECT_EQ(messages(), "Zapisano paczkę zadania " + pack + ": testów 3 (ukrytych 1).");
    const QString model = folder.filePath(QStringLiteral("rozwiazanie.cpp"));
    write_bytes(model, sum_model.toUtf8());
    // Grading the model against its own pack must pass 3 of 3, which shows that the kept outputs
    // are in the form the grader compares with.
    const CommandRun graded = run_tarvik({ QStringLiteral("grade"), pack, model });
    EXPECT_EQ(graded.status, 0) << graded.output.toStdString();
    EXPECT_TRUE(graded.output.contains(QStringLiteral(": 3/3"))) << graded.output.toStdString();
    const CommandRun checked = run_tarvik({ QStringLiteral("task"), QStringLiteral("check"), pack });
    // The check also runs the model stored in the pack, so this text shows that the pack carries
    // it.
    EXPECT_EQ(checked.output, "Zadanie " + pack + " jest poprawne: testów 3 (ukrytych 1), wzorzec zalicza każdy test.\n");

    // The learners' copy: no model solution, and with the box ticked no hidden case either.
    const QString learners = folder.filePath(QStringLiteral("uczniowie"));
    // The name is given without an ending, and the message must show the one that was added.
    save(editor().saveLearnersButton(), learners);
    EXPECT_EQ(messages(), "Zapisano kopię dla uczniów " + learners + ".zip, bez wzorca: testów 3 (ukrytych 1).");
    editor().withoutHiddenOutputs()->setChecked(true);
    // Written over the first copy under its full name, which must not get a second `.zip`. Without
    // the hidden case, 2 of the 3 are left.
    save(editor().saveLearnersButton(), learners + ".zip");
    EXPECT_EQ(run_tarvik({ QStringLiteral("task"), QStringLiteral("check"), learners + ".zip" }).output,
              "Zadanie " + learners + ".zip jest poprawne: testów 2 (ukrytych 0), bez wzorca.\n");

    // Opened again to edit: the same draft, and its model solution in the editor.
    const TaskDraft written = editor().draft();
    // Clearing the program makes sure that the model found later in the editor came from the pack.
    // It also counts as a change, hence the question answered below.
    type(QString());
    dialogs->answers = { UserDialogs::Answer::discard }; // the changed program is not saved
    open(pack);
    EXPECT_EQ(messages(), "Wczytano zadanie; jego wzorzec jest teraz w edytorze.");
    EXPECT_EQ(window->editor()->text(), sum_model);
    const TaskDraft opened = editor().draft();
    EXPECT_EQ(opened.statement, written.statement);
    ASSERT_EQ(opened.cases.size(), 3u);
    // Read back in the grader's order: visible cases by name, then hidden ones.
    for (const auto& [at, from] : { std::pair { 0, 1 }, { 1, 0 }, { 2, 2 } }) {
        EXPECT_EQ(opened.cases[at].name, written.cases[from].name);
        EXPECT_EQ(opened.cases[at].hidden, written.cases[from].hidden);
        EXPECT_EQ(opened.cases[at].input, written.cases[from].input);
        EXPECT_EQ(opened.cases[at].expected, written.cases[from].expected);
    }

    // The pack opens as the task of Testy, its statement above the results.
    dialogs->pack_names = { pack };
    window->tests()->choosePackAction()->trigger();
    // Choosing a pack also starts its tests, so the results are complete only once the run has
    // ended.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->tests()->running(); }, work_wait_ms));
    EXPECT_EQ(window->tests()->panel()->statement()->toPlainText(), "# Suma\n\nWypisz sumę liczb od 1 do n.\n");
    EXPECT_EQ(window->tests()->panel()->table()->topLevelItemCount(), 3);
}

TEST_F(TaskEditorWindow, AModelThatFailsACaseKeepsNothingForItAndTellsWhy)
{
    type(QStringLiteral("main ( ) { int a , b , s ; cin >> a ; cin >> b ; s = a + b ; cout << s ; }"));
    // Two numbers for the two reads, so this case succeeds and gives 2 + 3 = 5.
    editor().caseInput()->setPlainText(QStringLiteral("2\n3\n"));
    // One number only: the second read finds no more input, and the model stops there with an
    // error.
    add_case(QStringLiteral("02"), QStringLiteral("7\n"));
    fill();
    EXPECT_EQ(messages(), "Wzorzec nie kończy się poprawnie na teście 02: KONIEC DANYCH");
    EXPECT_TRUE(editor().review()->toPlainText().contains(
        QStringLiteral("Test 02:\nWzorzec nie kończy się poprawnie na teście 02: KONIEC DANYCH")));
    // Keep takes over just the outputs of runs that ended well; the failed case is left with no
    // expected output instead of a partial one.
    QTest::mouseClick(editor().keepButton(), Qt::LeftButton);
    EXPECT_EQ(expected_of(0), "23\n5\n"); // the console: the echoes of the input, then the sum
    EXPECT_EQ(expected_of(1), "");

    // A program that does not pass the check runs on nothing.
    type(QStringLiteral("main ( ) { x = 1 ; }"));
    fill();
    EXPECT_TRUE(messages().startsWith(QStringLiteral("Wzorzec (program w edytorze) nie przechodzi sprawdzenia: ")))
        << messages().toStdString();
    EXPECT_FALSE(editor().review()->isVisible());
}

// Nothing is written, and the file there before stays, for each fault.
TEST_F(TaskEditorWindow, BadTasksAreToldInPolishAndWriteNothing)
{
    type(sum_model);
    write_sum_task();
    fill();
    // The outputs are kept first so that the task is valid, and the one fault a case adds is the
    // only reason for its message.
    QTest::mouseClick(editor().keepButton(), Qt::LeftButton);
    const QString pack = folder.filePath(QStringLiteral("stara.zip"));
    write_bytes(pack, "saved before");
    // Each entry names a fault, the edit that causes it and the exact message. The long statement
    // repeats 17 bytes of UTF-8 74898 times, about 1.27 million bytes, which is past the limit of
    // 1048576. In the last entry the model prints `Suma: 1` for the case jeden, so an expected
    // `Suma: 2` is wrong.
    const struct {
        const char* what;
        std::function<void()> spoil;
        QString message;
    } cases[] = {
        { "repeated name", [this] { editor().caseList()->setCurrentRow(1); set_name(QStringLiteral("małe")); },
          QStringLiteral("Dwa testy mają tę samą nazwę: małe.") },
        { "empty name", [this] { editor().caseList()->setCurrentRow(1); set_name(QString()); },
          QStringLiteral("Test nr 2 nie ma nazwy.") },
        { "control character", [this] { editor().caseList()->setCurrentRow(1); set_name(QStringLiteral("a\x01")); },
          QStringLiteral("Nazwa testu ze znakiem sterującym: a\\x01") },
        { "statement over 1 MiB", [this] { editor().statement()->setPlainText(QStringLiteral("Treść zadania.\n").repeated((1 << 20) / 14)); },
          QStringLiteral("Treść zadania jest dłuższa niż 1 MiB.") },
        { "expected that the model does not give",
          [this] { editor().caseList()->setCurrentRow(1); editor().caseExpected()->setPlainText(QStringLiteral("1\nSuma: 2")); },
          QStringLiteral("Wzorzec nie zalicza testu jeden: ŹLE") },
    };
    for (const auto& c : cases) {
        // Copied before the edit, since it is the source for putting the fields back.
        const TaskDraft before = editor().draft();
        c.spoil();
        save(editor().saveButton(), pack);
        EXPECT_EQ(messages(), c.message) << c.what;
        EXPECT_EQ(read_bytes(pack), "saved before") << c.what;
        // Put back for the next case.
        editor().statement()->setPlainText(QString::fromStdString(before.statement));
        // The row is selected before the name and the output are restored, because both fields
        // write to the selected case.
        editor().caseList()->setCurrentRow(1);
        set_name(QString::fromStdString(before.cases[1].name));
        // `expected` may be absent, and reading it like this is valid only because the outputs
        // were kept before the loop.
        editor().caseExpected()->setPlainText(QString::fromStdString(*before.cases[1].expected));
    }
}

// A pack that cannot be read is told, and the draft stays as it was.
TEST_F(TaskEditorWindow, PacksThatCannotBeOpenedLeaveTheDraft)
{
    editor().statement()->setPlainText(QStringLiteral("# Moje zadanie\n"));
    editor().caseInput()->setPlainText(QStringLiteral("5\n"));
    const TaskDraft before = editor().draft();
    // Two megabytes of one digit: a few kilobytes packed, past the output limit unpacked.
    TaskDraft bomb { "# Bomba\n", { { "01", false, "", std::string(2'000'000, '0') } }, "" };
    const QString bomb_pack = folder.filePath(QStringLiteral("bomba.zip"));
    // Packed directly and not through the editor, whose Save would have to accept the task first.
    write_bytes(bomb_pack, QByteArray::fromStdString(task_pack_bytes(bomb, PackCopy::learners)));
    // Makes sure the pack really is small on disk, so that only its unpacked size can be the
    // reason for refusing it.
    ASSERT_LT(QFileInfo(bomb_pack).size(), 20000);
    const QString not_zip = folder.filePath(QStringLiteral("nie.zip"));
    // Begins with the letters of a ZIP file but holds no archive, so a look at the first two bytes
    // is not enough to refuse it.
    write_bytes(not_zip, "PK not a zip");
    const struct {
        QString path;
        QString message;
    } cases[] = {
        { bomb_pack, "Plik " + bomb_pack + ": 01.out jest dłuższy niż limit wyjścia (1000000 bajtów, opcja --max-output)." },
        { not_zip, "Nie można otworzyć paczki zadania " + not_zip + ": to nie jest poprawny plik ZIP." },
    };
    for (const auto& c : cases) {
        open(c.path);
        EXPECT_EQ(messages(), c.message);
        const TaskDraft after = editor().draft();
        EXPECT_EQ(after.statement, before.statement);
        ASSERT_EQ(after.cases.size(), 1u);
        EXPECT_EQ(after.cases[0].input, "5\n");
    }
}

// Tab goes through every control, out of the text fields too, and each has a name.
TEST_F(TaskEditorWindow, EveryControlIsReachedByTabAndNamed)
{
    editor().show();
    // Qt reports a focus widget only for the active window, so the loop below would find nothing
    // without this.
    activate(editor());
    editor().openButton()->setFocus();
    QList<QWidget*> reached;
    // Ends when the focus comes round to a widget already seen. A text field that keeps Tab for
    // itself ends it too, and the controls after it are then reported as not reached.
    for (QWidget* at = QApplication::focusWidget(); at && !reached.contains(at); at = QApplication::focusWidget()) {
        reached << at;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    const QList<QWidget*> controls { editor().openButton(), editor().openFolderButton(), editor().statement(), editor().caseList(),
                                     editor().addButton(), editor().removeButton(), editor().caseName(),
                                     editor().caseHidden(), editor().caseInput(), editor().caseExpected(),
                                     editor().fillButton(), editor().saveButton(), editor().saveLearnersButton(),
                                     editor().withoutHiddenOutputs(), editor().messages() };
    for (QWidget* control : controls) {
        EXPECT_TRUE(reached.contains(control)) << control->metaObject()->className() << " "
                                               << control->accessibleName().toStdString();
        // A button is named by its own text, while other controls have to carry an accessible
        // name.
        const auto* button = qobject_cast<QAbstractButton*>(control);
        EXPECT_FALSE((button ? button->text() : control->accessibleName()).isEmpty()) << control->metaObject()->className();
    }
}

TEST_F(TaskEditorWindow, TheBundledTasksAreListedUnderExamplesAndOpenAsTheTask)
{
    QMenu* tasks = window->examplesMenu()->tasksMenu();
    ASSERT_TRUE(tasks);
    QStringList titles;
    for (QAction* action : tasks->actions())
        titles << shown_text(*action);
    const QDir bundled(QStringLiteral(TARVIK_BUNDLED_TASKS));
    QStringList statements;
    // Sorted by folder name, which must also be the order of the menu, as the two lists are
    // compared item by item.
    for (const QString& name : bundled.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The bundled folders are learners' copies, so a model solution must not be among their
        // files.
        EXPECT_FALSE(QFile::exists(bundled.filePath(name + QStringLiteral("/wzorzec.cpp")))) << name.toStdString();
        // The menu title is the first line of the statement without its heading mark: `# Suma`
        // gives `Suma`.
        statements << QString::fromUtf8(read_bytes(bundled.filePath(name + QStringLiteral("/zadanie.md"))).split('\n').front())
                          .remove(QStringLiteral("# "));
    }
    EXPECT_EQ(titles, statements);
    EXPECT_GE(titles.size(), 6);

    // A task folder opens in the editor too; the learners' copy has no model solution.
    dialogs->folder_names = { bundled.filePath(bundled.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name).front()) };
    QTest::mouseClick(editor().openFolderButton(), Qt::LeftButton);
    wait_for_work();
    EXPECT_EQ(messages(), "Wczytano zadanie; nie ma w nim wzorca.");
    EXPECT_TRUE(editor().statement()->toPlainText().startsWith("# " + titles.front()));
    EXPECT_GT(editor().caseList()->count(), 0);

    // Triggering the menu entry opens the task in the tests panel and runs it; it does not go
    // through the task editor.
    tasks->actions().front()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->tests()->running(); }, work_wait_ms));
    EXPECT_TRUE(window->tests()->panel()->isVisible());
    EXPECT_TRUE(window->tests()->panel()->statement()->toPlainText().startsWith("# " + titles.front()));
    EXPECT_GT(window->tests()->panel()->table()->topLevelItemCount(), 0);
}

// What closing the window, or Koniec, asks about the task's draft, and whether the program then quits.
using Unsaved = UserDialogs::Unsaved;
using Answer = UserDialogs::Answer;

// Declared early because QuitCase takes it as a parameter, while the class itself needs QuitCase
// complete for its base.
class TaskEditorQuit;

// One way of leaving the program. `answers` are given to the questions in turn and `asked` lists
// the questions expected, in order. `pack_saved` supplies a name to the save dialog; without it,
// the answer save ends in a cancelled dialog. The pack must exist at the end only if `quits` is
// set as well.
struct QuitCase {
    const char* name;
    std::function<void(TaskEditorQuit&)> setup;
    std::vector<Answer> answers;
    std::vector<Unsaved> asked;
    bool quits;
    bool by_menu { false };
    bool pack_saved { false }; // at the end, by the answer Zapisz
};

// GoogleTest finds this by its name and prints the case's name on a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

// The setups are lambdas and a free function outside the class, so the protected members they use
// are made public here by using-declarations.
class TaskEditorQuit : public TaskEditorWindow, public testing::WithParamInterface<QuitCase> {
public:
    QString pack() const { return folder.filePath(QStringLiteral("zadanie.zip")); }

    // A task that saves: the model in the editor (its text unmodified), its outputs kept.
    void write_valid_task()
    {
        type(sum_model);
        // Typing marks the program as changed, which would bring up a question of its own beside
        // the one about the task.
        window->editor()->setModified(false);
        write_sum_task();
        fill();
        QTest::mouseClick(editor().keepButton(), Qt::LeftButton);
    }

    void edit_statement() { editor().statement()->setPlainText(QStringLiteral("# Inne zadanie\n")); }

    using TaskEditorWindow::dialogs;
    using TaskEditorWindow::editor;
    using TaskEditorWindow::folder;
    using TaskEditorWindow::save;
    using TaskEditorWindow::set_name;
    using TaskEditorWindow::open;
    using TaskEditorWindow::type;
    using TaskEditorWindow::window;
};

TEST_P(TaskEditorQuit, AsksBeforeAChangedDraftIsLost)
{
    const QuitCase& c = GetParam();
    c.setup(*this);
    ASSERT_FALSE(QFile::exists(pack()));
    // Reset after the setup, because saving or opening there may already have asked something that
    // does not belong to the quit.
    dialogs->questions = 0;
    dialogs->asked.clear();
    dialogs->answers = { c.answers.begin(), c.answers.end() };
    if (c.pack_saved)
        dialogs->task_pack_names = { pack() };
    if (c.by_menu)
        window->quitAfterAsking();
    else
        window->close();
    EXPECT_EQ(dialogs->asked, c.asked);
    // The fixture's status is -1 after a quit and 0 when the program stays.
    EXPECT_EQ(quit_status, c.quits ? -1 : 0);
    // Checked only for closing the window, since quitting from the menu need not hide it.
    if (!c.by_menu)
        EXPECT_EQ(window->isVisible(), !c.quits);
    EXPECT_EQ(QFile::exists(pack()), c.pack_saved && c.quits);
    // Asks the window directly, as editor() would create a missing editor. After a refused quit
    // the draft must be in view again, even if the editor was hidden before, and still count as
    // changed.
    if (!c.quits && window->taskEditor()) {
        EXPECT_TRUE(window->taskEditor()->isVisible());
        EXPECT_TRUE(window->taskEditor()->changed());
    }
}

void save_whole(TaskEditorQuit& t)
{
    t.write_valid_task();
    t.save(t.editor().saveButton(), t.folder.filePath(QStringLiteral("zapisane.zip")));
    // Stops a wrong start here: a draft still marked as changed after a full save would make the
    // quit ask.
    ASSERT_FALSE(t.editor().changed());
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskEditorQuit,
    testing::Values(
        QuitCase { "NeverOpened", [](TaskEditorQuit&) {}, {}, {}, true },
        QuitCase { "Unchanged", [](TaskEditorQuit& t) { t.editor().hide(); }, {}, {}, true, true },
        QuitCase { "SavedWhole", save_whole, {}, {}, true },
        QuitCase { "ChangedAfterTheSave", [](TaskEditorQuit& t) { save_whole(t); t.edit_statement(); },
                   { Answer::discard }, { Unsaved::task }, true },
        QuitCase { "OpenedUnchanged",
                   [](TaskEditorQuit& t) {
                       const QString opened = t.folder.filePath(QStringLiteral("wczytane.zip"));
                       write_bytes(opened, QByteArray::fromStdString(task_pack_bytes(
                                               { "# Zadanie\n", { { "01", false, "1\n", "1\n" } }, "" }, PackCopy::teacher)));
                       // Changes the draft first, so the test shows that opening a pack replaces
                       // the draft and clears its changed mark.
                       t.editor().caseInput()->setPlainText(QStringLiteral("2\n"));
                       t.open(opened);
                       // Confirms that the pack really was loaded; otherwise the case would be
                       // testing the old draft.
                       ASSERT_EQ(t.editor().draft().statement, "# Zadanie\n");
                   },
                   {}, {}, true },
        QuitCase { "OnlyTheLearnersCopySaved",
                   [](TaskEditorQuit& t) {
                       t.write_valid_task();
                       // This save succeeds, yet a learners' copy has no model solution, so it
                       // must not count as having saved the draft.
                       t.save(t.editor().saveLearnersButton(), t.folder.filePath(QStringLiteral("uczniowie.zip")));
                   },
                   { Answer::cancel }, { Unsaved::task }, false },
        QuitCase { "CaseEditedThenCancel", [](TaskEditorQuit& t) { t.editor().caseInput()->setPlainText("7\n"); },
                   { Answer::cancel }, { Unsaved::task }, false },
        QuitCase { "StatementEditedThenDiscardFromTheMenu", [](TaskEditorQuit& t) { t.edit_statement(); },
                   { Answer::discard }, { Unsaved::task }, true, true },
        QuitCase { "CancelledByTheMenu", [](TaskEditorQuit& t) { t.edit_statement(); },
                   { Answer::cancel }, { Unsaved::task }, false, true },
        QuitCase { "HiddenEditorStillAsks", [](TaskEditorQuit& t) { t.edit_statement(); t.editor().hide(); },
                   { Answer::cancel }, { Unsaved::task }, false },
        QuitCase { "SaveDialogCancelled", [](TaskEditorQuit& t) { t.edit_statement(); },
                   { Answer::save }, { Unsaved::task }, false },
        QuitCase { "SavedOnTheWayOut", [](TaskEditorQuit& t) { t.write_valid_task(); },
                   { Answer::save }, { Unsaved::task }, true, false, true },
        QuitCase { "ASaveThatFailsStays",
                   [](TaskEditorQuit& t) {
                       t.write_valid_task();
                       // The case added last, duże, is still selected, and its new name repeats
                       // the first one. The save is refused, so the program stays and no pack
                       // appears although a name was supplied.
                       t.set_name(QStringLiteral("małe")); // two cases of one name
                   },
                   { Answer::save }, { Unsaved::task }, false, false, true },
        QuitCase { "BothChangedAskBoth",
                   [](TaskEditorQuit& t) {
                       // With both changed, the program is asked about first and the task second,
                       // each with its own answer.
                       t.type(QStringLiteral("main ( ) { }"));
                       t.edit_statement();
                   },
                   { Answer::discard, Answer::discard }, { Unsaved::program, Unsaved::task }, true },
        QuitCase { "ProgramCancelledAsksNoMore",
                   [](TaskEditorQuit& t) {
                       // The same start as the case above, but cancelling the first question ends
                       // the quit, so the task is not asked about.
                       t.type(QStringLiteral("main ( ) { }"));
                       t.edit_statement();
                   },
                   { Answer::cancel }, { Unsaved::program }, false },
        QuitCase { "AFillUnderWayIsAChange",
                   [](TaskEditorQuit& t) {
                       // Never ends and prints nothing, so the fill is certain to be running still
                       // when the window is closed.
                       t.type(QStringLiteral("main ( ) { for ( int i = 0 ; i < 1 ; i = 0 ) { } }"));
                       t.window->editor()->setModified(false);
                       // Clicked directly because fill() would wait for the work to end. The draft
                       // has no other edit, so the running fill alone must bring up the question.
                       QTest::mouseClick(t.editor().fillButton(), Qt::LeftButton);
                       ASSERT_TRUE(t.editor().busy());
                   },
                   { Answer::cancel }, { Unsaved::task }, false }),
    [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik
