// The panel "Podpowiedź" and the menu Pomoc.
#include "window_fixture.h"

#include "help/language_page.h"
#include "ui/help_menu.h"
#include "ui/help_window.h"
#include "ui/hint_panel.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

namespace tarvik {
namespace {

// Adds readers for the hint panel and the help page, in terms of lines and of pixels as drawn.
class Hints : public Window {
protected:
    QStringList hint_lines() const
    {
        // An empty panel gives no lines, where a plain split would give one empty line.
        const QString text = window->hintPanel()->text()->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    // The x of a character of the panel's text, as drawn.
    int drawn_x(int line, int column) const
    {
        QPlainTextEdit& text = *window->hintPanel()->text();
        // A cursor is walked to the character and its rectangle taken, so the result depends on
        // the font in use and not just on the text.
        QTextCursor cursor(text.document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        return text.cursorRect(cursor).x();
    }

    // The help window is reached through the main window's HelpMenu child, so there must be one.
    HelpWindow& help() const { return *window->findChild<HelpMenu*>()->window(); }
};

TEST_F(Hints, FailedCheckQuotesTheLineWithACaretUnderThePlace)
{
    type("main ( ) {\n int a ;\n a = b ;\n}\n");
    window->checkProgram();
    // In " a = b ;" the b is the sixth character. The quote is indented by four spaces, so nine
    // characters stand before both the b and the caret.
    EXPECT_EQ(hint_lines(), (QStringList { "Wiersz 3, kolumna 6:", "     a = b ;", "         ^",
                                           "Tarvik nie zna nazwy 'b': nie jest to zmienna zadeklarowana wcześniej ani słowo języka.",
                                           "Zmienną trzeba zadeklarować, zanim się jej użyje, np. int b ;", "Przykład:",
                                           "    int b ;", "    a = b ;" }));
    // Drawn in a fixed-width font: the caret stands under the b.
    EXPECT_EQ(drawn_x(2, 9), drawn_x(1, 9));
    // Shows that drawn_x does tell columns apart; without this the equality above could hold for
    // any two places.
    EXPECT_NE(drawn_x(1, 9), drawn_x(1, 4));

    // A good program after a bad one: the old explanation has to go.
    type("main ( ) {\n int a ;\n}\n");
    window->checkProgram();
    EXPECT_TRUE(hint_lines().isEmpty()) << "a check that passed explains nothing";
}

TEST_F(Hints, RunTimeErrorNamesTheStatementItsLineAndTheCause)
{
    const struct {
        const char* body;
        QStringList first_lines;
        const char* cause;
        int marked_line; // the editor's mark, 0-based; -1 for none
    } cases[] = {
        { " int a = 6 , b = 0 , c ;\n c = a / b ;\n cout << c ;\n", { "Wiersz 3, kolumna 2:", "     c = a / b ;", "     ^" },
          "Prawdopodobnie 'b' było równe 0", 2 },
        { " int a = 1 , z = 0 ;\n cout << \"x\" ;\n a /= z ;\n", { "Wiersz 4, kolumna 2:", "     a /= z ;", "     ^" },
          "Prawdopodobnie 'z' było równe 0", 3 },
        { " cout << \"ok\" ;\n", {}, nullptr, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        type(QStringLiteral("main ( ) {\n%1}\n").arg(QString::fromUtf8(c.body)));
        window->checkProgram();
        // No script is needed, as these programs read nothing; this just runs them to their end.
        run_with([] {});
        dialogs->messages.clear();
        const QStringList lines = hint_lines();
        // Only the place and the quote are compared exactly. For an empty panel mid gives an empty
        // list, which matches the case without an error.
        EXPECT_EQ(lines.mid(0, 3), c.first_lines);
        if (c.cause)
            EXPECT_TRUE(lines.join('\n').contains(QString::fromUtf8(c.cause))) << lines.join('\n').toStdString();
        else
            EXPECT_TRUE(lines.isEmpty());
        EXPECT_EQ(window->errorMarker()->markedLine(), c.marked_line);
    }

    // A new run clears the panel; one stopped explains nothing.
    type("main ( ) {\n int a , z ;\n cin >> z ;\n a = 1 / z ;\n}\n");
    window->checkProgram();
    run_with([this] {
        wait_for_input();
        keys_to_console("0");
        QTest::keyClick(window->console()->view(), Qt::Key_Return);
    });
    // value gives an empty string when the line is missing, so a short panel fails the check
    // instead of stopping the program.
    EXPECT_EQ(hint_lines().value(1), "     a = 1 / z ;");
    EXPECT_EQ(window->errorMarker()->markedLine(), 3);
    // The same checked program runs again, now with the explanation and mark of the first run
    // still in place.
    run_with([this] {
        // Looked at straight after the start, before any input is given, so it is the start that
        // clears the panel.
        EXPECT_TRUE(hint_lines().isEmpty());
        EXPECT_EQ(window->errorMarker()->markedLine(), -1) << "a new run takes the mark away";
        wait_for_input();
        // Stopping on request is no error, so panel and mark stay empty.
        window->stopRun();
    });
    EXPECT_TRUE(hint_lines().isEmpty());
    EXPECT_EQ(window->errorMarker()->markedLine(), -1);
}

// The quote is of the text as typed, whatever the decimal separator.
TEST_F(Hints, QuotesTheTextAsTypedUnderADecimalComma)
{
    // A second window, since the one of the fixture is built with a dot. It gets dialogs of its
    // own.
    MainWindow comma(std::make_unique<FakeDialogs>(), [](int) { }, ',');
    comma.editor()->setText("main ( ) {\n float f = 2.5 ; a = 1 ;\n}\n");
    comma.checkProgram();
    // Block 0 names the place and block 1 is the quote. The error is the undeclared a, yet 2.5 on
    // the same line must keep its dot.
    EXPECT_EQ(comma.hintPanel()->text()->document()->findBlockByNumber(1).text(), "     float f = 2.5 ; a = 1 ;");

    comma.editor()->setText("main ( ) {\n float f = 2.5 ; int a = 1 , z = 0 ; a /= z ;\n}\n");
    comma.checkProgram();
    comma.runProgram();
    // wait_for_run_end looks at the fixture's window, so the condition is written out for this
    // one.
    wait_until([&] { return !comma.runInProgress(); });
    // The same must hold for an error found while running, here the division by z.
    EXPECT_EQ(comma.hintPanel()->text()->document()->findBlockByNumber(1).text(),
              "     float f = 2.5 ; int a = 1 , z = 0 ; a /= z ;");
}

TEST_F(Hints, AnEditOrAnotherTextClearsThePanel)
{
    // Puts an explanation in the panel and makes sure it is there, so that finding the panel empty
    // later means something.
    const auto failed_check = [this] {
        type("main ( ) {\n int a ;\n a = b ;\n}\n");
        window->checkProgram();
        ASSERT_FALSE(hint_lines().isEmpty());
        EXPECT_FALSE(window->hintPanel()->section().isEmpty());
    };
    failed_check();
    // A single space is enough: any explanation refers to the text as it was checked.
    window->editor()->insertAt(" ", 2, 0);
    EXPECT_TRUE(hint_lines().isEmpty());
    EXPECT_TRUE(window->hintPanel()->section().isEmpty());

    failed_check();
    // Typing left the text modified; without this the example would first ask about saving, get
    // the default cancel and not open.
    window->editor()->setModified(false);
    window->examplesMenu()->actions().front()->trigger();
    EXPECT_TRUE(hint_lines().isEmpty());
}

// The page goes beside the main window, never over its editor.
TEST_F(Hints, F1OpensThePageBesideTheEditor)
{
    const QRect room = window->screen()->availableGeometry();
    // With the window at either edge, the free half of the screen is on the other side, so the
    // page has to choose its side.
    for (const bool on_the_left : { true, false }) {
        SCOPED_TRACE(on_the_left);
        window->resize(room.width() / 2, window->height());
        // QRect's right() is the last pixel inside, hence the 1: on a screen from 0 to 1919, a
        // frame 960 wide starts at 960.
        window->move(on_the_left ? room.left() : room.right() - window->frameGeometry().width() + 1, room.top());
        activate(*window);
        type("main ( ) {\n a = 1 ;\n}\n");
        window->checkProgram();
        QTest::keyClick(window->editor(), Qt::Key_F1);
        ASSERT_TRUE(help().isVisible());
        // The editor's area in screen coordinates, to be comparable with the frame of the page.
        const QRect editor(window->editor()->mapToGlobal(QPoint(0, 0)), window->editor()->size());
        EXPECT_FALSE(help().frameGeometry().intersects(editor)) << "the page covers the editor";
        EXPECT_TRUE(room.contains(help().frameGeometry()));
        // Closed so that the second pass opens and places the page anew.
        help().close();
    }
}

// F1 opens the page at the section of the explanation shown, else at its top.
TEST_F(Hints, F1OpensTheLanguagePageAtTheErrorsSection)
{
    activate(*window);
    type("main ( ) {\n int a ;\n a = b ;\n}\n");
    window->checkProgram();
    // The panel gives the id of a section; its title is looked up among the sections of the page,
    // as the title is what the browser shows.
    const QString section = window->hintPanel()->section();
    const std::vector<HelpSection> sections = language_page_sections();
    const auto title = std::find_if(sections.begin(), sections.end(), [&](const HelpSection& s) { return s.id == section.toStdString(); });
    ASSERT_NE(title, sections.end()) << section.toStdString();

    QTest::keyClick(window->editor(), Qt::Key_F1);
    QTextBrowser& browser = *help().browser();
    ASSERT_TRUE(help().isVisible());
    EXPECT_EQ(help().windowTitle(), "Język Tarvika");
    EXPECT_TRUE(window->isVisible());
    // The block just inside the top left corner is the first one visible, which must be the
    // section's heading.
    const QTextBlock top = browser.cursorForPosition(QPoint(4, 4)).block();
    EXPECT_EQ(top.text().toStdString(), std::string(title->title));
    // The section lies below the top of the page, so the page really was scrolled to it.
    EXPECT_GT(browser.verticalScrollBar()->value(), 0);

    QTest::keyClick(&help(), Qt::Key_Escape);
    EXPECT_FALSE(help().isVisible());
    // The edit clears the panel and its section, so the next F1 has no place to go to.
    window->editor()->insertAt(" ", 2, 0);
    // The help window had the focus; the main window needs it back for its shortcut to work.
    activate(*window);
    QTest::keyClick(window->editor(), Qt::Key_F1);
    ASSERT_TRUE(help().isVisible());
    // The earlier scroll position must not linger when the page is opened again.
    EXPECT_EQ(browser.verticalScrollBar()->value(), 0);
}

} // namespace
} // namespace tarvik
