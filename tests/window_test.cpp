/*
 * Drives the main window as a user would and reads back what it shows or writes: title, menus,
 * report panel, caret, markers, console and files. Text goes into the editor, is checked, and only
 * then can be run; an edit or a newly opened file ends the validity of the check. Dialogs are
 * scripted through the fixture's dialogs object: a test queues names and answers before the call
 * that uses them, and an empty queue of names acts as a cancelled dialog. A granted quit leaves -1
 * in quit_status, and run_with performs its steps while the checked program is running.
 */
#include "window_fixture.h"

#include <QTextBlock>

namespace tarvik {
namespace {

TEST_F(Window, StartsEmptyWithItsMenus)
{
    // The [*] is Qt's placeholder for the unsaved mark; windowTitle() returns it unexpanded, so
    // the same text is expected whether or not the document is modified.
    EXPECT_EQ(window->windowTitle(), "Tarvik[*]");
    EXPECT_TRUE(window->editor()->text().isEmpty());
    EXPECT_TRUE(panel_lines(*window).isEmpty());
    EXPECT_FALSE(window->checkPassed());
    QStringList menus;
    for (const QAction* action : window->menuBar()->actions()) {
        menus << shown_text(*action);
        // The examples menu is listed by its title alone, so the expected list does not depend on
        // which examples exist.
        if (action->menu() && action->menu() != static_cast<QMenu*>(window->examplesMenu()))
            for (const QAction* item : action->menu()->actions())
                if (!item->isSeparator())
                    menus << "  " + shown_text(*item);
    }
    // Entries are indented by two spaces below their menu, so this one flat list checks the
    // nesting and the order together. Separators were skipped above and do not appear.
    EXPECT_EQ(menus, (QStringList { "Pilk", "  Otworz", "  Zapisz", "  Drukuj kartę pracy…", "  Drukuj klucz karty pracy…", "  Drukuj…", "  Koniec", "Kompilator", "  Sprawdz", "  Wykonaj",
                                    "  Zatrzymaj", "  Pokaż konsolę", "  Krok", "  Krok wstecz", "  Wykonaj do kursora",
                                    "  Punkt zatrzymania", "  Przewiduj", "Testy", "  Wybierz zadanie…", "  Wybierz paczkę zadania (.zip)…", "  Uruchom testy", "  Nowe zadanie…", "Przykłady",
                                    "Widok", "  Schemat blokowy", "  Pseudokod", "  Wysoki kontrast", "O Programie", "Pomoc",
                                    "  Język Tarvika" }));
    EXPECT_TRUE(window->runAction()->isEnabled());
    EXPECT_FALSE(window->stopAction()->isEnabled());
    EXPECT_EQ(window->checkAction()->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(window->runAction()->shortcut(), QKeySequence(Qt::Key_F10));
    // This path relies on the order checked above: the last menu is the help menu and its first
    // entry carries F1.
    EXPECT_EQ(window->menuBar()->actions().last()->menu()->actions().front()->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(Window, CheckWritesThePanelAndEditsClearTheFlag)
{
    type("main ( ) {\n int a ;\n}\n");
    window->checkProgram();
    EXPECT_EQ(panel_lines(*window),
              (QStringList { "Rozpoczęto podział na leksemy.", "Zakończono podział na leksemy.", "",
                             "Rozpoczęto sprawdzanie skłdani", "Sprawdzanie składni zakończone powodzeniem." }));
    EXPECT_TRUE(window->checkPassed());
    // Checking unchanged text again must leave the flag set; it does not toggle.
    window->checkProgram();
    EXPECT_TRUE(window->checkPassed());
    // One more blank before a token changes nothing the program means, yet it clears the flag: the
    // flag follows edits to the text, not their effect on the tokens.
    window->editor()->insertAt(" ", 1, 0);
    EXPECT_FALSE(window->checkPassed());
}

TEST_F(Window, FailedCheckLeavesTheFlagAndMarksTheLine)
{
    type("main ( ) {\n int a ;\n a = b ;\n}\n");
    window->checkProgram();
    EXPECT_FALSE(window->checkPassed());
    EXPECT_EQ(panel_lines(*window).last(), "Nie zadeklarowana zmienna : 'b' w linni : 3");
    int line = 0, column = 0;
    window->editor()->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 2);
    // markersAtLine() gives a bit mask with one bit for each kind of marker, so 0 means that the
    // line has none.
    EXPECT_NE(window->editor()->markersAtLine(2), 0u);
    window->editor()->insertAt("x", 0, 0);
    EXPECT_EQ(window->editor()->markersAtLine(2), 0u);
}

// The mark and the caret go where the explanation points; the report's own
// line, when it is another, has a lighter mark.
TEST_F(Window, FailedCheckMarksThePlaceTheExplanationNames)
{
    // Lines and indexes count from 0. In " int a = 1" the 1 stands at index 9, so 10 is the place
    // just after it, while the report names the next line, 2. In " a = b ;" the undeclared b is at
    // index 5, and in " int x$ ;" the $ is at index 6; there the report and the caret share a
    // line.
    const struct {
        const char* source;
        int line, index; // the caret's
        int report_line; // -1: the same line
    } cases[] = {
        { "main ( ) {\n int a = 1\n a = 2 ;\n}\n", 1, 10, 2 }, // after the 1, where the ; is missing
        { "main ( ) {\n int a ;\n a = b ;\n}\n", 2, 5, -1 },
        { "main ( ) {\n int x$ ;\n}\n", 1, 6, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        type(QString::fromUtf8(c.source));
        window->checkProgram();
        int line = 0, index = 0;
        window->editor()->getCursorPosition(&line, &index);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(window->errorMarker()->markedLine(), c.line);
        EXPECT_EQ(window->errorMarker()->reportLine(), c.report_line);
        const unsigned marks = window->editor()->markersAtLine(c.line);
        EXPECT_NE(marks, 0u);
        if (c.report_line >= 0) {
            const unsigned lighter = window->editor()->markersAtLine(c.report_line);
            // The lighter mark is told from the main one by comparing the two masks: both must be
            // non-zero, and they must differ.
            EXPECT_NE(lighter, 0u);
            EXPECT_NE(lighter, marks) << "the report's line has a mark of its own";
        }
    }
}

TEST_F(Window, DoubleClickOnAReportLineGoesToTheSourcePlaceItNames)
{
    const struct {
        const char* source;
        int report_line; // -1: the last
        int line, column;
    } cases[] = {
        { "main ( ) {\n int a ;\n\n a = b ;\n}\n", -1, 3, 0 },  // a token's line
        { "main ( ) {\n int x$ ;\n}", -1, 1, 6 },                // the rejected character
        { "main ( ) {\n {\n}", -1, 2, 0 },                       // past the last line
        { "main ( ) {\n int a ;\n}\n", 0, 1, 1 },              // a line that names no place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        window->editor()->setText(QString::fromUtf8(c.source));
        window->checkProgram();
        // A failed check moves the caret by itself, so it is put at a known place first. For the
        // report line that names no place, the caret must still be at 1, 1 after the double-click.
        window->editor()->setCursorPosition(1, 1);
        QPlainTextEdit* panel = window->reportPanel();
        QTextCursor block(c.report_line < 0 ? panel->document()->lastBlock() : panel->document()->findBlockByNumber(c.report_line));
        // cursorRect() is in the viewport's coordinates, so the click has to be sent to the
        // viewport and not to the panel.
        QTest::mouseDClick(panel->viewport(), Qt::LeftButton, {}, panel->cursorRect(block).center());
        int line = 0, column = 0;
        window->editor()->getCursorPosition(&line, &column);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(column, c.column);
    }
}

TEST_F(Window, LexerErrorShowsItsLines)
{
    type("main ( ) {\n int x$ ;\n}");
    window->checkProgram();
    EXPECT_EQ(panel_lines(*window),
              (QStringList { "Rozpoczęto podział na leksemy.", "Napotkano na niedozwolony znak w wierszu: 2 kolumna: 7" }));
    int line = 0, column = 0;
    window->editor()->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 6);
}

TEST_F(Window, OpenReplacesTextAndClearsCheck)
{
    type("main ( ) { }");
    window->checkProgram();
    ASSERT_TRUE(window->checkPassed());
    // With the modified flag cleared, opening a file does not ask about unsaved text, so no answer
    // has to be queued.
    window->editor()->setModified(false);
    const QString path = folder.filePath("other.cpp");
    write_bytes(path, "main ( ) { int b ; }\n");
    dialogs->open_names.push_back(path);
    window->openFileFromDialog();
    EXPECT_EQ(window->editor()->text(), "main ( ) { int b ; }\n");
    EXPECT_FALSE(window->checkPassed());
    EXPECT_TRUE(panel_lines(*window).isEmpty());
    // The tokens of the old program go as well, so nothing of it is left to run.
    EXPECT_EQ(window->tokenList().size(), 0);
    EXPECT_EQ(window->windowTitle(), "other.cpp[*] — Tarvik");
    // The new text has not been checked, so the run is refused with a message instead of starting.
    window->runProgram();
    EXPECT_EQ(dialogs->messages, QStringList { "Musisz najpierw wykonać sprawdzanie kodu." });
}

// A failed check's hint and mark do not outlive the text they explain.
TEST_F(Window, OpeningAFileClearsTheHintAndTheMark)
{
    // The variable a is not declared, so the check fails and fills the hint that the opened file
    // must then clear.
    type("main ( ) {\n a = 1 ;\n}\n");
    window->checkProgram();
    ASSERT_FALSE(window->hintPanel()->text()->toPlainText().isEmpty());
    const QString path = folder.filePath("other.cpp");
    write_bytes(path, "main ( ) {\n}\n");
    window->editor()->setModified(false);
    dialogs->open_names.push_back(path);
    window->openFileFromDialog();
    EXPECT_TRUE(window->hintPanel()->text()->toPlainText().isEmpty());
    // isVisibleTo() tells whether the panel would show if the window were shown, so the answer
    // does not hinge on the window being visible at this moment.
    EXPECT_FALSE(window->hintPanel()->isVisibleTo(window.get()));
    // A marked line of -1 means that there is no mark.
    EXPECT_EQ(window->errorMarker()->markedLine(), -1);
}

TEST_F(Window, OpenThenSaveKeepsEveryByte)
{
    // Each entry would be changed by a careless trip through text: CRLF line ends, a missing final
    // line break, bytes that are not valid UTF-8, a UTF-8 byte order mark, and a zero byte. The
    // last one needs its length given, as the literal would otherwise end at the zero.
    const QByteArray files[] = {
        "main ( ) {\r\n int a ;\r\n}\r\n",
        "main ( ) {\n}",
        "main ( ) {\n cout << \"\xBF\xF3\xB3w\" ;\n}\n",
        "\xEF\xBB\xBFmain ( ) { }\n\n",
        QByteArray("a\0b\n", 4),
    };
    int k = 0;
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(k);
        const QString source = folder.filePath(QString("in%1.cpp").arg(k));
        // k grows only here, after the trace and the source name have used it, so in0.cpp is
        // paired with out0.cpp.
        const QString target = folder.filePath(QString("out%1.cpp").arg(k++));
        write_bytes(source, bytes);
        ASSERT_TRUE(window->openFile(source));
        dialogs->save_names.push_back(target);
        EXPECT_TRUE(window->saveFile());
        EXPECT_EQ(read_bytes(target), bytes);
    }
}

TEST_F(Window, NewTextIsSavedWithFinalLineBreak)
{
    type("main ( ) { }");
    const QString target = folder.filePath("new.cpp");
    dialogs->save_names.push_back(target);
    ASSERT_TRUE(window->saveFile());
    // Text typed into a new document gains a final line break on saving, whereas an opened file
    // without one is saved without it, as the test above requires.
    EXPECT_EQ(read_bytes(target), "main ( ) { }\n");
    EXPECT_FALSE(window->editor()->isModified());
}

TEST_F(Window, SavingDoesNotTouchTheCheck)
{
    type("main ( ) { }");
    window->checkProgram();
    dialogs->save_names.push_back(folder.filePath("s.cpp"));
    window->saveFile();
    EXPECT_TRUE(window->checkPassed());
    // Five lines are the whole report of a passed check, so saving neither cleared the panel nor
    // added to it.
    EXPECT_EQ(panel_lines(*window).size(), 5);
}

TEST_F(Window, FailedSaveKeepsTheOldFile)
{
    // A plain file stands where the path needs a folder, so nothing can be created below it and
    // the save must fail.
    const QString blocker = folder.filePath("not_a_folder");
    write_bytes(blocker, "x");
    type("main ( ) { }");
    dialogs->save_names.push_back(blocker + "/prog.cpp");
    EXPECT_FALSE(window->saveFile());
    // An ASSERT, since front() on an empty list would be undefined behaviour.
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.front().startsWith("Nie można zapisać pliku: "));
    EXPECT_EQ(read_bytes(blocker), "x");
    // After a failed save the text still counts as unsaved, so a later quit asks about it.
    EXPECT_TRUE(window->editor()->isModified());
}

TEST_F(Window, SaveIntoReadOnlyFolderKeepsTheOldFile)
{
#ifndef _WIN32
    // Permission bits do not hold root back, so the save would succeed and prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into read-only folders";
#endif
    const QString sub = folder.filePath("ro");
    QDir().mkdir(sub);
    const QString target = sub + "/prog.cpp";
    write_bytes(target, "old\n");
    // Only the folder loses its write permission; the file keeps its own. Rewriting the file in
    // place could therefore still work on POSIX systems, and the expected failure depends on
    // saving having to create an entry in the folder.
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner);
    type("main ( ) { }");
    dialogs->save_names.push_back(target);
    EXPECT_FALSE(window->saveFile());
    // Write permission comes back before the ASSERT below, which could end the test early and
    // leave a folder whose contents cannot be removed.
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(read_bytes(target), "old\n");
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.front().startsWith("Nie można zapisać pliku: "));
}

TEST_F(Window, UnreadableFileChangesNothing)
{
    type("main ( ) { }");
    window->checkProgram();
    // A failed read must be noticed before the editor, the check or the panel is touched, as all
    // three keep their state.
    EXPECT_FALSE(window->openFile(folder.filePath("missing.cpp")));
    EXPECT_TRUE(dialogs->messages.front().startsWith("Nie można otworzyć pliku: "));
    EXPECT_EQ(window->editor()->text(), "main ( ) { }");
    EXPECT_TRUE(window->checkPassed());
    EXPECT_EQ(panel_lines(*window).size(), 5);
}

TEST_F(Window, CancelledDialogsChangeNothing)
{
    type("main ( ) { }");
    window->editor()->setModified(false);
    window->checkProgram();
    // No names are queued, so both this dialog and the one for saving come back cancelled.
    window->openFileFromDialog();
    EXPECT_FALSE(window->saveFile());
    EXPECT_EQ(window->editor()->text(), "main ( ) { }");
    EXPECT_TRUE(window->checkPassed());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(Window, UnsavedTextAsksBeforeQuitAndOpen)
{
    // A fresh window has nothing unsaved, so it quits without a question.
    window->quitAfterAsking();
    EXPECT_EQ(dialogs->questions, 0);
    EXPECT_EQ(quit_status, -1);

    // The quit above left -1 here. Setting 0 lets the next steps show that no further quit took
    // place.
    quit_status = 0;
    type("main ( ) { }");
    dialogs->answers = { UserDialogs::Answer::cancel };
    window->quitAfterAsking();
    EXPECT_EQ(dialogs->questions, 1);
    EXPECT_EQ(quit_status, 0);

    dialogs->answers = { UserDialogs::Answer::save };
    window->quitAfterAsking(); // the save dialog is cancelled: no quit
    EXPECT_EQ(quit_status, 0);

    const QString path = folder.filePath("open.cpp");
    write_bytes(path, "main ( ) { }\n");
    dialogs->answers = { UserDialogs::Answer::discard };
    dialogs->open_names.push_back(path);
    window->openFileFromDialog();
    // The questions so far are the cancelled quit, the quit answered with save, and this opening
    // answered with discard.
    EXPECT_EQ(dialogs->questions, 3);
    EXPECT_EQ(window->editor()->text(), "main ( ) { }\n");

    // The opened file counts as unmodified, so closing the window quits without a fourth question.
    window->close();
    EXPECT_EQ(dialogs->questions, 3);
    EXPECT_EQ(quit_status, -1);
}

TEST_F(Window, SaveAnswerSavesThenQuits)
{
    type("main ( ) { }");
    const QString path = folder.filePath("quit.cpp");
    dialogs->answers = { UserDialogs::Answer::save };
    // Two dialogs follow each other, first the question and then the file name, so both replies
    // are queued before the quit.
    dialogs->save_names.push_back(path);
    window->quitAfterAsking();
    EXPECT_EQ(quit_status, -1);
    EXPECT_EQ(read_bytes(path), "main ( ) { }\n");
}

TEST_F(Window, AboutRoundTripKeepsTheText)
{
    type("main ( ) { }");
    window->checkProgram();
    window->showAbout();
    EXPECT_TRUE(window->about()->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->about()->windowTitle(), "Tarvik O Programie");
    // There are two ways back from the about window, its button and closing it, and both must show
    // the main window again.
    window->about()->backButton()->click();
    EXPECT_FALSE(window->about()->isVisible());
    EXPECT_TRUE(window->isVisible());
    window->showAbout();
    window->about()->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->editor()->text(), "main ( ) { }");
    EXPECT_EQ(panel_lines(*window).size(), 5);
}

TEST_F(Window, RunReadsKeysTypedInTheConsole)
{
    type("main ( ) {\n int a ;\n cout << \"a? \" ;\n cin >> a ;\n a = a * 2 ;\n cout << a ;\n}\n");
    window->checkProgram();
    ASSERT_TRUE(window->checkPassed());
    // The steps run while the program is in progress; run_with returns after the run has ended, so
    // the console can then be read in its final state.
    run_with([this] {
        wait_for_input();
        EXPECT_TRUE(window->console()->isVisible());
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->console()->windowTitle(), "Tarvik  Console");
        keys_to_console("241");
        QTest::keyClick(window->console()->view(), Qt::Key_Backspace);
        QTest::keyClick(window->console()->view(), Qt::Key_Return);
    });
    // The Backspace removes the 1 from 241, so the program reads 24 and prints 24 * 2 = 48. The
    // typed keys are echoed after the prompt on the same line.
    EXPECT_EQ(console_lines(*window), (QStringList { "a? 24", "48" }));
    EXPECT_TRUE(window->console()->showsAllLines());
    window->console()->close();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Window, ClosingTheConsoleDuringInputThenStopping)
{
    type("main ( ) {\n int a ;\n cin >> a ;\n cout << \"never\" ;\n}\n");
    window->checkProgram();
    run_with([this] {
        wait_for_input();
        // Closing the console brings the window back but does not end the run: the program still
        // waits for input, so checking, running and opening stay disabled and only stopping is
        // offered.
        window->console()->close();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->checkAction()->isEnabled());
        EXPECT_FALSE(window->runAction()->isEnabled());
        EXPECT_FALSE(window->openAction()->isEnabled());
        EXPECT_TRUE(window->stopAction()->isEnabled());
        window->stopAction()->trigger();
    });
    // The word after the input is missing, so the stop ended the program at its cin and did not
    // let it go on with an empty value.
    EXPECT_EQ(console_lines(*window), QStringList { "Wykonywanie programu przerwane." });
    EXPECT_TRUE(window->runAction()->isEnabled());
    EXPECT_FALSE(window->stopAction()->isEnabled());
}

TEST_F(Window, CtrlCStopsAnEndlessLoop)
{
    // The loop's step sets i back to 0, so i < 1 holds for good and only a stop can end the run.
    type("main ( ) { int n ; for ( int i = 0 ; i < 1 ; i = 0 ) { n ++ ; } }");
    window->checkProgram();
    run_with([this] {
        QTest::qWait(20); // the run goes on while the window handles its events
        EXPECT_TRUE(window->runInProgress());
        QTest::keyClick(window->console()->view(), Qt::Key_C, Qt::ControlModifier);
    });
    EXPECT_EQ(console_lines(*window), QStringList { "Wykonywanie programu przerwane." });
}

TEST_F(Window, QuitDuringInputEndsTheRun)
{
    type("main ( ) { int a ; cin >> a ; }");
    window->checkProgram();
    // The typed program is unsaved, so quitting asks; the answer has to be queued before the run
    // starts.
    dialogs->answers = { UserDialogs::Answer::discard };
    run_with([this] {
        wait_for_input();
        window->console()->close();
        window->quitAfterAsking();
    });
    EXPECT_EQ(quit_status, -1);
    EXPECT_FALSE(window->runInProgress());
}

TEST_F(Window, AbandonedRunShowsItsMessage)
{
    type("main ( ) { int a = 1 , z = 0 ; cout << \"x\" ; a /= z ; }");
    window->checkProgram();
    run_with([] {});
    // The failure is told in a message, while the console keeps just what was printed before the
    // division.
    EXPECT_EQ(dialogs->messages, QStringList { "Dzielenie przez zero." });
    EXPECT_EQ(console_lines(*window), QStringList { "x" });
}

TEST_F(Window, SecondRunStartsWithAnEmptyConsole)
{
    type("main ( ) { cout << \"once\" ; }");
    window->checkProgram();
    run_with([] {});
    run_with([] {});
    // Without clearing between the runs the word would be there twice.
    EXPECT_EQ(console_lines(*window), QStringList { "once" });
    EXPECT_TRUE(window->console()->showsAllLines());
}

} // namespace
} // namespace tarvik
