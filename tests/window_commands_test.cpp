// The status bar, the toolbar, the examples menu and bringing back the console.
#include "window_fixture.h"

#include "ui/window_status.h"

#include <QToolBar>

namespace tarvik {
namespace {

using Commands = Window;

TEST_F(Commands, StatusBarTellsHowTheRunWent)
{
    // Each body is put inside main. The script runs once the program waits at cin and is left
    // empty where the program ends by itself. The two divisions by zero end with different texts:
    // 1 / a gives the general error, a /= z names the division.
    const struct {
        const char* body;
        std::function<void()> script;
        const char* status;
    } cases[] = {
        { "cout << \"x\" ;", {}, "Program zakończony." },
        { "int a ; cin >> a ;", [this] { window->stopRun(); }, "Program przerwany." },
        { "int a = 0 , b ; b = 1 / a ; cout << b ;", {}, "Wystąpił nieoczekiwany błąd." },
        { "int a ; cin >> a ; a = 2 ;",
          [this] {
              keys_to_console("x");
              QTest::keyClick(window->console()->view(), Qt::Key_Return);
          },
          "Nie mogłem zamienić na liczbę." },
        { "int a = 1 , z = 0 ; a /= z ;", {}, "Dzielenie przez zero." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        type(QStringLiteral("main ( ) { %1 }").arg(QString::fromUtf8(c.body)));
        window->checkProgram();
        run_with([&] {
            // Checked right after runProgram returns, before the test waits for anything.
            EXPECT_EQ(window->status()->runText(), "Program działa…");
            // Only the scripted programs read input; waiting for input in the others would last
            // until the watchdog fires.
            if (c.script) {
                wait_for_input();
                c.script();
            }
        });
        // run_with returns only when the run is over, so this is the final text.
        EXPECT_EQ(window->status()->runText(), c.status);
    }
}

TEST_F(Commands, StatusBarShowsTheCaretsPlaceAndTheEncoding)
{
    EXPECT_EQ(window->status()->placeText(), "Wiersz 1, kolumna 1");
    EXPECT_EQ(window->status()->encodingText(), "UTF-8");
    type("main ( ) {\n  żółw ;\n}");
    const auto after_w = static_cast<unsigned long>(window->editor()->text().toUtf8().indexOf("w ;") + 1);
    window->editor()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, after_w);
    QCoreApplication::processEvents(); // the editor tells of the caret's move when it next draws
    EXPECT_EQ(window->status()->placeText(), "Wiersz 2, kolumna 7"); // characters, not bytes

    const QString path = folder.filePath("cp1250.cpp");
    // A byte 0xBF cannot begin a character in UTF-8, so this file cannot be read as UTF-8.
    write_bytes(path, "main ( ) {\n cout << \"\xBF\xF3\xB3w\" ;\n}\n");
    ASSERT_TRUE(window->openFile(path));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->status()->encodingText(), "Windows-1250");
    EXPECT_EQ(window->status()->placeText(), "Wiersz 1, kolumna 1");
    // An example replaces the opened file, and its encoding with it.
    window->examplesMenu()->actions().front()->trigger();
    EXPECT_EQ(window->status()->encodingText(), "UTF-8");
}

TEST_F(Commands, ConsoleClosedDuringARunComesBack)
{
    // There is no run yet, so there is no console to bring back.
    EXPECT_FALSE(window->showConsoleAction()->isEnabled());
    type("main ( ) { int a ; cout << \"a? \" ; cin >> a ; cout << a ; }");
    window->checkProgram();
    run_with([this] {
        wait_for_input();
        // Closing the console neither stops the run nor answers the cin; it brings the main window
        // back in its place.
        window->console()->close();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->status()->runText(), "Program działa…");
        ASSERT_TRUE(window->showConsoleAction()->isEnabled());
        window->showConsoleAction()->trigger();
        EXPECT_TRUE(window->console()->isVisible());
        // With the console shown again, the main window steps aside, and the same cin still takes
        // the 5.
        EXPECT_FALSE(window->isVisible());
        keys_to_console("5");
        QTest::keyClick(window->console()->view(), Qt::Key_Return);
    });
    // The typed 5 stands on the prompt's line, and the program's own output starts the next one.
    EXPECT_EQ(console_lines(*window), (QStringList { "a? 5", "5" }));
    EXPECT_FALSE(window->showConsoleAction()->isEnabled());
}

TEST_F(Commands, ToolbarHoldsTheCommandsWithIcons)
{
    auto* tools = window->findChild<QToolBar*>();
    ASSERT_NE(tools, nullptr);
    QStringList shown;
    for (const QAction* action : tools->actions()) {
        // Separators carry neither text nor icon.
        if (action->isSeparator())
            continue;
        // The texts are compared without their Alt marks.
        shown << shown_text(*action);
        EXPECT_FALSE(action->icon().pixmap(24).isNull()) << shown.last().toStdString();
    }
    EXPECT_EQ(shown, (QStringList { "Otworz", "Zapisz", "Sprawdz", "Wykonaj", "Zatrzymaj", "Przewiduj" }));
    // Where the desktop's theme has none, the built-in ones are drawn.
    for (const char* name : { "document-open", "document-save", "tools-check-spelling", "media-playback-start", "media-playback-stop",
                              "dialog-question" })
        EXPECT_FALSE(QIcon(QStringLiteral(":/icons/%1.svg").arg(name)).pixmap(24).isNull()) << name;
}

TEST_F(Commands, AnExampleOpensAsAnUntitledCopyThatPassesTheCheck)
{
    const QList<QAction*> examples = window->examplesMenu()->actions();
    // A lower bound, so examples can be added without touching this test.
    ASSERT_GE(examples.size(), 12);
    for (QAction* example : examples) {
        SCOPED_TRACE(example->text().toStdString());
        // The text replaced is unmodified each time, so no question comes up. FakeDialogs would
        // answer an unscripted one with cancel, and the old text would stay.
        example->trigger();
        EXPECT_FALSE(window->editor()->text().isEmpty());
        // Qt puts its modified mark where [*] stands. No file name appears in the title, since the
        // example is a copy without a file.
        EXPECT_EQ(window->windowTitle(), "Tarvik[*]");
        EXPECT_FALSE(window->editor()->isModified());
        window->checkProgram();
        EXPECT_TRUE(window->checkPassed());
    }
    // An untitled text needs a name before it can be saved; this one is handed out by the fake
    // save dialog.
    dialogs->save_names.push_back(folder.filePath("copy.cpp"));
    ASSERT_TRUE(window->saveFile());
    EXPECT_EQ(read_bytes(folder.filePath("copy.cpp")), window->editor()->text().toUtf8());

    // Unsaved text is asked about first; a cancel keeps it.
    type("main ( ) { int mine ; }");
    // A scripted cancel, so the trigger below must leave the typed text alone.
    dialogs->answers = { UserDialogs::Answer::cancel };
    examples.front()->trigger();
    // The count covers the whole test, so it also shows that going through the examples and saving
    // asked nothing.
    EXPECT_EQ(dialogs->questions, 1);
    EXPECT_EQ(window->editor()->text(), "main ( ) { int mine ; }");
}

TEST_F(Commands, ExamplesAndFileCommandsWaitForTheRunsEnd)
{
    type("main ( ) { int a ; cin >> a ; }");
    window->checkProgram();
    run_with([this] {
        wait_for_input();
        // Opening another text is barred while the program still waits at cin.
        EXPECT_FALSE(window->examplesMenu()->isEnabled());
        EXPECT_FALSE(window->openAction()->isEnabled());
        // The program would wait for input forever, so it is stopped to let run_with return.
        window->stopRun();
    });
    EXPECT_TRUE(window->examplesMenu()->isEnabled());
}

} // namespace
} // namespace tarvik
