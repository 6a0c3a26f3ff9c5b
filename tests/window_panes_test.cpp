// Room for the editor, and the keyboard between the panes.
#include "window_fixture.h"

#include "ui/pane_focus.h"
#include "ui/stepping_session.h"
#include "ui/task_tests.h"
#include "ui/tests_panel.h"
#include "ui/timeline_bar.h"
#include "ui/trace_panel.h"
#include "ui/variables_panel.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QLabel>
#include <QTreeWidget>
#include <QTableView>

namespace tarvik {
namespace {

// Begins with the focus in the editor, from where the moves between panes are counted.
class Panes : public Window {
protected:
    Panes()
    {
        activate(*window);
        window->editor()->setFocus();
    }

    void resize_to(int width, int height)
    {
        window->resize(width, height);
        // Layouts are redone through posted events, so heights read without this would still be
        // those of the old size.
        QCoreApplication::processEvents();
    }

    int editor_height() const { return window->editor()->height(); }

    void settle_steps()
    {
        // Runs the event loop while the run is moving, and returns at once if there is no
        // controller. The controller is asked for again on each pass, since handling events may
        // change it.
        while (window->stepping()->controller() && window->stepping()->controller()->state() == StepController::State::moving)
            QCoreApplication::processEvents();
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Goes to whichever widget has the focus, so each key starts where the last one led, as it
        // does for a user.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

// The first program lacks the semicolon after "int a = 1", so its check fails and gives a hint;
// the second passes and can be stepped.
const char* const failing = "main ( ) {\n int a = 1\n a = 2 ;\n}\n";
const char* const passing = "main ( ) {\n int a = 1 ;\n a = a + 1 ;\n cout << a ;\n}\n";

// The editor keeps at least 60 % of the window's height, with or without a
// hint, while stepping, and the hint takes no room when it is empty.
TEST_F(Panes, TheEditorKeepsMostOfTheHeight)
{
    for (const QSize size : { QSize(800, 600), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        resize_to(size.width(), size.height());
        // Taken from the window's height with menu and bars included: 360 of 600 pixels, 648 of
        // 1080.
        const double least = 0.6 * window->height();
        type(QString::fromUtf8(failing));
        EXPECT_FALSE(window->hintPanel()->isVisible()) << "an empty hint takes no room";
        EXPECT_GE(editor_height(), least);
        window->checkProgram();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->hintPanel()->isVisible());
        EXPECT_GE(editor_height(), least);
        // Keeping the editor large must not squeeze the others to nothing: the hint keeps room for
        // three lines of text and the report for two.
        EXPECT_GE(window->hintPanel()->text()->viewport()->height(), window->hintPanel()->text()->fontMetrics().lineSpacing() * 3);
        EXPECT_GE(window->reportPanel()->viewport()->height(), window->reportPanel()->fontMetrics().lineSpacing() * 2);

        type(QString::fromUtf8(passing));
        window->checkProgram();
        QCoreApplication::processEvents();
        // Only the height is compared with this later, since panels beside the editor may take
        // some of its width.
        const QRect before = window->editor()->geometry();
        window->stepAction()->trigger();
        settle_steps();
        QCoreApplication::processEvents();
        // The window must not have grown to make room for the docks, or the share of its height
        // would prove little.
        EXPECT_EQ(window->size(), size);
        EXPECT_TRUE(window->variablesDock()->isVisible());
        EXPECT_TRUE(window->traceDock()->isVisible());
        EXPECT_GE(editor_height(), least);
        EXPECT_EQ(editor_height(), before.height()) << "the panels stand beside the editor";
        window->stopRun();
        QCoreApplication::processEvents();
        EXPECT_EQ(editor_height(), before.height());

        // Taken after stepping has stopped, as the layout that the run has to give back in full,
        // position and width included.
        const QRect stepped = window->editor()->geometry();
        run_with([] {});
        window->console()->close(); // the window comes back
        QCoreApplication::processEvents();
        EXPECT_EQ(window->editor()->geometry(), stepped) << "a run leaves the layout as it was";
        // The next size has to begin without docks, as the first one did.
        window->variablesDock()->hide();
        window->traceDock()->hide();
    }
}

// F6 and Ctrl+Tab go forward through the panes shown, Shift+F6 and
// Ctrl+Shift+Tab back, Escape to the editor; none types, and a frame marks
// the pane with the keyboard.
TEST_F(Panes, F6MovesBetweenThePanesShown)
{
    type(QString::fromUtf8(failing));
    window->checkProgram();
    // Cleared after the typing, so that the check after the moves catches a Tab or any other key
    // that went into the text.
    window->editor()->setModified(false);
    QWidget* const hint = window->hintPanel()->text();
    // The rows form one walk: each starts from the pane the row before ended in, so they cannot be
    // reordered freely. Qt reports Shift+Tab as Key_Backtab, hence that key in the last row.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* to;
    } moves[] = {
        { Qt::Key_F6, Qt::NoModifier, window->reportPanel() },
        { Qt::Key_F6, Qt::NoModifier, hint },
        { Qt::Key_F6, Qt::NoModifier, window->editor() }, // round again: no dock is open
        { Qt::Key_F6, Qt::ShiftModifier, hint },
        { Qt::Key_Escape, Qt::NoModifier, window->editor() },
        { Qt::Key_Tab, Qt::ControlModifier, window->reportPanel() },
        { Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, window->editor() },
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(QKeySequence(static_cast<int>(move.modifiers) | move.key).toString().toStdString());
        key(move.key, move.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), move.to);
        // The frame is checked along with the focus, as it could stay behind on the pane just
        // left.
        EXPECT_EQ(window->paneFocus().framedPane(), move.to);
    }
    EXPECT_FALSE(window->editor()->isModified()) << "the keys typed nothing";

    // The docks of a stepped run join the round.
    type(QString::fromUtf8(passing));
    window->checkProgram();
    window->stepAction()->trigger();
    settle_steps();
    // Stepping may have moved the focus, and the round below counts from the editor.
    window->editor()->setFocus();
    // Five presses pass the report, the variables, the trace and its slider and end in the editor
    // again. The hint has no place in this round. The casts give the list one common type.
    for (QWidget* to : { static_cast<QWidget*>(window->reportPanel()), static_cast<QWidget*>(window->variablesPanel()->table()),
                         static_cast<QWidget*>(window->tracePanel()->table()), static_cast<QWidget*>(window->tracePanel()->timeline()->slider()),
                         static_cast<QWidget*>(window->editor()) }) {
        key(Qt::Key_F6);
        EXPECT_EQ(QApplication::focusWidget(), to) << to->accessibleName().toStdString();
    }
    window->stopRun();
}

// Screen readers name every pane in Polish, and the docks' own buttons too.
TEST_F(Panes, EveryPaneHasAPolishNameAndDescription)
{
    for (QWidget* pane : { static_cast<QWidget*>(window->editor()), static_cast<QWidget*>(window->reportPanel()),
                           static_cast<QWidget*>(window->hintPanel()->text()), static_cast<QWidget*>(window->console()->view()),
                           static_cast<QWidget*>(window->variablesPanel()->table()), static_cast<QWidget*>(window->tracePanel()->table()),
                           static_cast<QWidget*>(window->tests()->panel()->table()) }) {
        // Checks that a name and a description exist, not their wording; the class name identifies
        // a pane that has no name to print.
        EXPECT_FALSE(pane->accessibleName().isEmpty()) << pane->metaObject()->className();
        EXPECT_FALSE(pane->accessibleDescription().isEmpty()) << pane->accessibleName().toStdString();
    }
    const auto* title = window->hintPanel()->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    // A label's buddy is the widget it names, so the hint's title has to point at its text and not
    // at the panel around it.
    EXPECT_EQ(title->buddy(), window->hintPanel()->text());
    QStringList descriptions;
    // Qt makes these buttons and words their descriptions itself, in English if no translation is
    // found. That is why the test looks for the Polish words and also for the absence of "dock
    // widget".
    for (const QAbstractButton* button : window->variablesDock()->findChildren<QAbstractButton*>())
        descriptions << button->accessibleDescription();
    EXPECT_TRUE(descriptions.contains("Zamyka panel")) << descriptions.join(", ").toStdString();
    EXPECT_FALSE(descriptions.join(' ').contains("dock widget")) << descriptions.join(", ").toStdString();
}

} // namespace
} // namespace tarvik
