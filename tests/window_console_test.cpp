/*
 * Drives the console window with real key and mouse events and checks its wrapping, caret,
 * selection and shortcuts. Tests of layout and selection append lines directly and refresh the
 * view, while tests of input and of Ctrl+C run a program through the main window. Mouse positions
 * and pixel checks go through cell, which turns a screen row and a column into a point of the
 * viewport.
 */
#include "window_fixture.h"

#include <QClipboard>
#include <QMenu>
#include <QScrollBar>

namespace tarvik {
namespace {

// Adds to Window a console that is already shown and active, so keys reach it even in tests that
// start no run.
class Console : public Window {
protected:
    Console()
    {
        console().show();
        activate(console());
    }

    ConsoleWindow& console() { return *window->console(); }
    ConsoleView& view() { return *console().view(); }

    // Writes to the console's text without a program; the view is refreshed once, after the last
    // line.
    void show_lines(std::initializer_list<const char*> lines)
    {
        for (const char* line : lines)
            console().text().append(line);
        console().refresh();
    }

    // The middle of a character cell of the first screen rows.
    QPoint cell(int screen_row, int column)
    {
        const QFontMetrics metrics = view().fontMetrics();
        // The text is fixed-width, so the width of M serves for all columns. With a width of 8,
        // column 4 gives x = 3 + 32 + 4 = 39.
        const int width = metrics.horizontalAdvance(QLatin1Char('M'));
        return { 3 + column * width + width / 2, 3 + screen_row * metrics.lineSpacing() + metrics.lineSpacing() / 2 };
    }
};

TEST_F(Console, WrapsLongLinesWithAVerticalBarOnly)
{
    EXPECT_EQ(view().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const int columns = view().columns();
    // Keeps the counts below valid: the 7 characters of "zażółć " and a full row of y must fit in
    // two rows.
    ASSERT_GT(columns, 40);
    // Five full rows and one character more, so it must take six.
    const std::string long_line(5 * columns + 1, 'x');
    console().text().append("short");
    console().text().append(long_line);
    console().text().append("zażółć " + std::string(columns, 'y')); // by characters, not bytes
    console().refresh();
    EXPECT_EQ(view().screenRows(0), 1);
    EXPECT_EQ(view().screenRows(1), 6);
    EXPECT_EQ(view().screenRows(2), 2);
    // rowText gives the line whole, however many screen rows it is wrapped into.
    EXPECT_EQ(view().rowText(1), QString::fromStdString(long_line));
    EXPECT_FALSE(view().horizontalScrollBar()->isVisible());
    // The last page holds whole lines: the scroll bar's end shows the last line.
    for (int k = 0; k < 100; ++k)
        console().text().append(long_line);
    console().refresh();
    // After a refresh the view stands at its end.
    EXPECT_EQ(view().verticalScrollBar()->value(), view().verticalScrollBar()->maximum());
    // The bar moves by lines, not screen rows. Counting screen rows would put the maximum in the
    // hundreds, as each long line takes six; fewer than ten lines fit on the last page.
    EXPECT_LE(view().verticalScrollBar()->maximum(), view().rows() - 1);
    EXPECT_GT(view().verticalScrollBar()->maximum(), view().rows() - 10);
}

TEST_F(Console, CaretShowsWhereInputGoesWhileCinWaits)
{
    type("main ( ) { int a ; cout << \"a? \" ; cin >> a ; cout << a ; }");
    window->checkProgram();
    run_with([this] {
        wait_for_input();
        EXPECT_TRUE(view().caretShown());
        const QImage image = view().viewport()->grab().toImage();
        // The prompt fills columns 0 to 2, so the caret is a white cell in column 3 and column 4
        // is plain background.
        EXPECT_EQ(image.pixelColor(cell(0, 3)), QColor(Qt::white)); // after "a? "
        EXPECT_EQ(image.pixelColor(cell(0, 4)), QColor(Qt::black));
        keys_to_console("7");
        QTest::keyClick(&view(), Qt::Key_Return);
    });
    EXPECT_FALSE(view().caretShown());
    EXPECT_EQ(console_lines(*window), (QStringList { "a? 7", "7" }));
}

TEST_F(Console, SelectsWithTheMouseAndCopiesWithCtrlShiftC)
{
    show_lines({ "Podaj a: 12", "wynik 24" });
    QWidget* viewport = view().viewport();
    // Four pixels left of the middle puts the point in the left part of the cell, so the selection
    // begins before column 6, the a. The release in column 5 of the next row ends it just after
    // wynik in the same way.
    QTest::mousePress(viewport, Qt::LeftButton, {}, cell(0, 6) - QPoint(4, 0));
    QTest::mouseMove(viewport, cell(1, 5) - QPoint(4, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cell(1, 5) - QPoint(4, 0));
    EXPECT_EQ(view().selectedText(), "a: 12\nwynik");
    // Emptied first, so the text found below can only come from the shortcut.
    QApplication::clipboard()->clear();
    QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "a: 12\nwynik");

    QStringList menu;
    for (const QAction* action : view().actions())
        menu << action->text();
    EXPECT_EQ(menu, (QStringList { "Kopiuj", "Zaznacz wszystko" }));
    view().selectAllAction()->trigger();
    view().copyAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Podaj a: 12\nwynik 24");
    // A click without a drag drops the selection, and with it the copy command.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cell(0, 2));
    EXPECT_EQ(view().selectedText(), "");
    EXPECT_FALSE(view().copyAction()->isEnabled());
}

TEST_F(Console, CtrlCStopsTheRunWhateverIsSelected)
{
    type("main ( ) { int a ; cout << \"a? \" ; cin >> a ; }");
    window->checkProgram();
    run_with([this] {
        wait_for_input();
        // With text selected, Ctrl+C could be taken for a copy; it must stop the run even so.
        view().selectAll();
        QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // Copying with Shift held leaves the run going.
        EXPECT_TRUE(window->runInProgress());
        QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
    });
    EXPECT_EQ(console_lines(*window), (QStringList { "a? ", "Wykonywanie programu przerwane." }));
    // Still the text copied with Shift: the later Ctrl+C stopped the run and did not touch the
    // selection's copy.
    EXPECT_EQ(QApplication::clipboard()->text(), "a? ");
}

} // namespace
} // namespace tarvik
