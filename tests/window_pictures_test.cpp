/*
 * Checks that a flowchart and a pseudocode text drawn from one small program stay tied to the
 * editor, to stepping, to saving and to the zoom. The fixture types and checks the program and
 * opens both docks, so each test starts with the two pictures drawn. The tests then act on one
 * side, with clicks, cursor moves or steps, and read the other as numbers of blocks, lines and
 * arrows. Those numbers rest on the shared program text, so a change to it shifts many
 * expectations. Steps finish on the event loop and have to settle before anything is read.
 */
#include "window_fixture.h"

#include "diagram/pseudocode.h"
#include "ui/flowchart_panel.h"
#include "ui/program_pictures.h"
#include "ui/pseudocode_panel.h"
#include "ui/stepping_session.h"
#include "ui/zoom.h"

#include <QDockWidget>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QTextBlock>

namespace tarvik {
namespace {

// START 0, s ← 0 1, Wczytaj n 2, i ← 1 3, i ≤ n 4, i ≠ 3 5, s ← s + i 6, i ← i + 1 7, STOP 8.
constexpr const char* program = "main ( ) {\n"
                                "int n , s = 0 ; cin >> n ;\n"
                                "for ( int i = 1 ; i <= n ; i ++ ) {\n"
                                "if ( i != 3 ) {\n"
                                "s += i ;\n"
                                "}\n"
                                "}\n"
                                "}\n";

// The program is checked before the docks are shown, so the pictures have to be there although
// their panels were opened after the check.
class Pictures : public Window {
protected:
    Pictures()
    {
        type(QString::fromUtf8(program));
        window->checkProgram();
        pictures().flowchartDock()->show();
        pictures().pseudocodeDock()->show();
    }

    ProgramPictures& pictures() const { return *window->pictures(); }
    FlowchartPanel& flowchart() const { return *pictures().flowchart(); }
    PseudocodePanel& pseudocode() const { return *pictures().pseudocode(); }

    void settle()
    {
        const StepController* controller = window->stepping()->controller();
        // Ends when the run is no longer moving, which includes waiting for input. Without a
        // controller there is nothing to wait for.
        while (controller && controller->state() == StepController::State::moving)
            QCoreApplication::processEvents();
    }

    void step()
    {
        window->stepAction()->trigger();
        settle();
    }

    void click_block(int block)
    {
        // The box is in scene coordinates. The block is scrolled into view before its centre is
        // mapped, because the mapping depends on the scroll position; a box at x 40 with width 100
        // is clicked at scene x 90.
        const Box& b = flowchart().chart().blocks[static_cast<std::size_t>(block)].box;
        QGraphicsView& view = *flowchart().view();
        view.ensureVisible(b.x, b.y, b.width, b.height);
        const QPoint at = view.mapFromScene(QPointF(b.x + b.width / 2, b.y + b.height / 2));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    }

    int selected_line() const
    {
        int from = 0, from_index = 0, to = 0, to_index = 0;
        window->editor()->getSelection(&from, &from_index, &to, &to_index);
        // Lines count from 0. QScintilla gives -1 when nothing is selected, so a missing selection
        // cannot pass for the first line.
        return from;
    }
};

TEST_F(Pictures, ACheckDrawsBothAndAFailedOneExplainsWhyNot)
{
    // Blocks 0 to 8, START and STOP included. The pseudocode below has five lines for them, as the
    // loop's start, test and increment share one.
    EXPECT_EQ(flowchart().chart().blocks.size(), 9u);
    EXPECT_TRUE(flowchart().saveButton()->isEnabled());
    // rfind with position 0 looks at the start alone, so this means "begins with".
    EXPECT_EQ(flowchart().svg().rfind("<?xml", 0), 0u);
    EXPECT_EQ(pseudocode().toPlainText(),
              QString::fromUtf8("s ← 0\nwczytaj n\ndla i = 1, 2, …, n wykonuj\n    jeżeli i ≠ 3, to\n        s ← s + i\n"));
    EXPECT_EQ(flowchart().view()->accessibleName(), "Schemat blokowy");
    EXPECT_EQ(pseudocode().accessibleName(), "Pseudokod");

    // The variable x is not declared, so the check fails. The old pictures have to go, or they
    // would show a program no longer in the editor.
    type("main ( ) { x = 1 ; }");
    window->checkProgram();
    EXPECT_TRUE(flowchart().chart().blocks.empty());
    EXPECT_FALSE(flowchart().saveButton()->isEnabled());
    EXPECT_TRUE(flowchart().findChild<QLabel*>()->isVisible());
    EXPECT_EQ(pseudocode().toPlainText(), "Pseudokod pojawi się, gdy program przejdzie sprawdzenie.");
}

TEST_F(Pictures, ABlockOrAPseudocodeLineChoosesItsLineAndTheEditorsLineMarksThem)
{
    click_block(6); // s ← s + i
    EXPECT_EQ(selected_line(), 4);
    EXPECT_EQ(flowchart().chosenBlock(), 6);

    window->editor()->setCursorPosition(2, 3);
    // Waits for the mark instead of reading it at once, since it may follow the cursor through the
    // event loop. Blocks 3, 4 and 7 all come from this line, and the first is chosen.
    EXPECT_TRUE(QTest::qWaitFor([this] { return flowchart().chosenBlock() == 3; })); // the for's init, first on its line

    QTextCursor cursor(pseudocode().document()->findBlockByNumber(1)); // wczytaj n
    pseudocode().setTextCursor(cursor);
    EXPECT_EQ(selected_line(), 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return flowchart().chosenBlock() == 1; })); // s ← 0, first on line 1

    // By keyboard: the arrows choose a block, Enter its line.
    flowchart().view()->setFocus();
    QTest::keyClick(flowchart().view(), Qt::Key_Down);
    EXPECT_EQ(flowchart().chosenBlock(), 2);
    QTest::keyClick(flowchart().view(), Qt::Key_Down);
    QTest::keyClick(flowchart().view(), Qt::Key_Return);
    EXPECT_EQ(selected_line(), 2);
    EXPECT_NE(flowchart().view()->accessibleDescription().indexOf("wiersz 3"), -1);
}

TEST_F(Pictures, SteppingMarksTheStepAndThePathItTook)
{
    // The first stop is at block 1: START has no statement to pause at.
    step(); // before the declaration
    EXPECT_EQ(flowchart().currentBlock(), 1);
    EXPECT_EQ(pseudocode().currentLine(), 0);
    step();
    EXPECT_EQ(flowchart().currentBlock(), 2);
    step(); // cin waits
    EXPECT_EQ(flowchart().currentBlock(), 2);
    keys_to_console("5");
    // Enter completes the input, so the waiting step ends and the run pauses before "i ← 1".
    QTest::keyClick(window->console()->view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(flowchart().currentBlock(), 3);
    EXPECT_EQ(pseudocode().currentLine(), 2);
    // The first step runs "i ← 1", the second the test 1 ≤ 5, which leads into the loop to block
    // 5.
    step();
    step(); // the test was true
    EXPECT_EQ(flowchart().currentBlock(), 5);
    EXPECT_EQ(pseudocode().currentLine(), 3);
    // Dark: the one arrow from the test down to it, TAK; light: those the run passed before.
    const Flowchart& chart = flowchart().chart();
    EXPECT_EQ(flowchart().path(), route(chart, 4, 5, true));
    EXPECT_EQ(flowchart().path().size(), 1u);
    const std::vector<int> into_test = route(chart, 3, 4);
    ASSERT_EQ(into_test.size(), 2u); // through the join the way back comes to
    for (const int arrow : into_test)
        EXPECT_EQ(flowchart().passes()[static_cast<std::size_t>(arrow)], 1u);
    // Arrows of the current path are still at 0; they are counted when the run moves on from them,
    // as those into the test just were.
    for (const int arrow : route(chart, 4, 5, true))
        EXPECT_EQ(flowchart().passes()[static_cast<std::size_t>(arrow)], 0u);

    window->stepBackAction()->trigger();
    settle();
    EXPECT_EQ(flowchart().currentBlock(), 4);
    EXPECT_EQ(flowchart().path(), into_test); // the step back takes them off the trace
    for (const int arrow : into_test)
        EXPECT_EQ(flowchart().passes()[static_cast<std::size_t>(arrow)], 0u);
    // Repeating the step must bring the count back to 1, not 2, which shows that the step back had
    // removed it.
    step(); // the test again, into the if
    EXPECT_EQ(flowchart().currentBlock(), 5);
    for (const int arrow : into_test)
        EXPECT_EQ(flowchart().passes()[static_cast<std::size_t>(arrow)], 1u);

    window->stopAction()->trigger();
    settle();
    // -1 stands for no block and no line, so no mark outlives the run.
    EXPECT_EQ(flowchart().currentBlock(), -1);
    EXPECT_EQ(pseudocode().currentLine(), -1);
}

TEST_F(Pictures, AHiddenFlowchartTracesFromWhenItIsShown)
{
    pictures().flowchartDock()->hide();
    step();
    step(); // paused before cin
    pictures().flowchartDock()->show();
    step(); // cin waits
    keys_to_console("5");
    QTest::keyClick(window->console()->view(), Qt::Key_Return);
    settle();
    step(); // the init; the test is next
    const std::vector<std::uint32_t>& passes = flowchart().passes();
    // Two steps ran while the chart was hidden and their arrows stay at 0. Of those after it was
    // shown, 2 to 3 has been passed once and 3 to 4 is still the current path, so a single arrow
    // is not zero.
    EXPECT_EQ(std::count(passes.begin(), passes.end(), 0u), static_cast<std::ptrdiff_t>(passes.size()) - 1);
    EXPECT_EQ(passes[static_cast<std::size_t>(route(flowchart().chart(), 2, 3).front())], 1u); // Wczytaj n to i ← 1
    EXPECT_EQ(flowchart().path(), route(flowchart().chart(), 3, 4));
}

TEST_F(Pictures, SavesSvgAndPngAndGrowsWithTheZoom)
{
    const QString svg = folder.filePath("schemat.svg");
    const QString png = folder.filePath("schemat.png");
    // Each save uses the next name, and the file's ending decides between SVG and PNG.
    dialogs->picture_names = { svg, png };
    flowchart().saveButton()->click();
    EXPECT_EQ(read_bytes(svg).toStdString(), flowchart().svg());
    flowchart().saveButton()->click();
    const QImage image(png);
    // The PNG has two pixels for each unit of the chart, so a chart 300 wide gives 600. The white
    // corner shows that the background is painted and not left transparent.
    EXPECT_EQ(image.width(), static_cast<int>(flowchart().chart().width * 2));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));

    // The folder "brak" is never created, so writing fails. Exactly one message also means that
    // the two saves before it reported nothing.
    dialogs->picture_names = { folder.filePath("brak/schemat.svg") };
    flowchart().saveButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.front().startsWith("Nie można zapisać pliku: "));

    // m11 is the view's horizontal scale. The chart grows by scaling, so it need only be larger,
    // while the pseudocode's font gains one point a step.
    const qreal before = flowchart().view()->transform().m11();
    const qreal text_before = pseudocode().font().pointSizeF();
    window->zoom().zoomIn();
    window->zoom().zoomIn();
    EXPECT_GT(flowchart().view()->transform().m11(), before);
    EXPECT_DOUBLE_EQ(pseudocode().font().pointSizeF(), text_before + 2);
    window->zoom().reset();
    EXPECT_DOUBLE_EQ(flowchart().view()->transform().m11(), before);
}

} // namespace
} // namespace tarvik
