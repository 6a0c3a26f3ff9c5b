// Keys, menus and zoom: no shortcut types into the text.
#include "window_fixture.h"

#include "ui/editor_context_menu.h"
#include "ui/help_menu.h"
#include "ui/help_window.h"
#include "ui/hint_panel.h"
#include "ui/task_tests.h"
#include "ui/tests_panel.h"
#include "ui/trace_panel.h"
#include "ui/variables_panel.h"
#include "ui/zoom.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>

#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QWheelEvent>

namespace tarvik {
namespace {

// Starts every test with the main window active and the focus in the editor, so that key clicks
// meet the window's shortcuts and menus before they can become text. GoogleTest builds a new
// fixture for each test, so zoom, text and undo history start afresh.
class Keys : public Window {
protected:
    Keys()
    {
        // The window has to be active first: in an inactive window setFocus only notes which
        // widget is to get the focus later.
        activate(*window);
        window->editor()->setFocus();
    }

    void close_popups()
    {
        // A loop, because closing one popup can leave another below it as the active one. It ends
        // once no popup is left.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Scintilla's zoom is the number of points added to the font size, negative when smaller, so
    // it compares directly with Zoom's step.
    int editor_zoom() { return static_cast<int>(window->editor()->SendScintilla(QsciScintillaBase::SCI_GETZOOM)); }
};

TEST_F(Keys, AltLettersOpenTheMenusAndTypeNothing)
{
    type("main ( ) { }");
    // Typing set the modified flag. It is cleared here so that the check after the loop speaks of
    // the Alt keys alone.
    window->editor()->setModified(false);
    const struct {
        Qt::Key key;
        const char* menu;
    } cases[] = { { Qt::Key_P, "Pilk" }, { Qt::Key_K, "Kompilator" }, { Qt::Key_T, "Testy" }, { Qt::Key_R, "Przykłady" }, { Qt::Key_W, "Widok" },
                    { Qt::Key_M, "Pomoc" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        // The key goes to the editor, not to the menu bar, because the focus is there when a
        // learner presses it.
        QTest::keyClick(window->editor(), c.key, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        // ASSERT rather than EXPECT, since the next line dereferences the popup. The title is
        // compared without its '&', which marks the Alt letter.
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(static_cast<QMenu*>(popup)->title().remove('&'), c.menu);
        // A menu left open would still be the active popup for the next letter and would take its
        // keys.
        close_popups();
    }
    EXPECT_EQ(window->editor()->text(), "main ( ) { }");
    EXPECT_FALSE(window->editor()->isModified());

    // Each menu and each command in a menu has a letter of its own.
    QString top_letters;
    for (const QAction* action : window->menuBar()->actions()) {
        top_letters += alt_letter(*action);
        if (!action->menu())
            continue;
        // Starts empty for each menu, so two menus may share a letter but two commands of one menu
        // may not. Separators carry no text and are passed over.
        QString letters;
        for (const QAction* item : action->menu()->actions()) {
            if (item->isSeparator())
                continue;
            EXPECT_FALSE(alt_letter(*item).isNull()) << shown_text(*item).toStdString();
            EXPECT_FALSE(letters.contains(alt_letter(*item))) << shown_text(*item).toStdString();
            letters += alt_letter(*item);
        }
    }
    // The letters stand in menu bar order. There are seven against six cases above: "o" is checked
    // here but not pressed.
    EXPECT_EQ(top_letters, "pktrwom");
}

TEST_F(Keys, ShortcutsWithoutACommandTypeNothing)
{
    type("a");
    // Puts the cursor behind the "a", so the plain keys typed later give "a9." and not "9.a".
    window->editor()->setCursorPosition(0, 1);
    window->editor()->setModified(false);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        { Qt::Key_1, Qt::ControlModifier }, { Qt::Key_Period, Qt::ControlModifier }, { Qt::Key_0, Qt::ControlModifier },
        { Qt::Key_5, Qt::AltModifier },     { Qt::Key_X, Qt::AltModifier },          { Qt::Key_9, Qt::ControlModifier },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        QTest::keyClick(window->editor(), c.key, c.modifiers);
        // Checked inside the loop, so that a failure names the key that typed something.
        EXPECT_EQ(window->editor()->text(), "a");
    }
    EXPECT_FALSE(window->editor()->isModified());
    // Plain keys, AltGr letters and the editor's own commands still work.
    QTest::keyClicks(window->editor(), "9.");
    // No Qt key code is sent for "ą", only its text, which is how a composed letter can reach a
    // widget.
    QTest::sendKeyEvent(QTest::Click, window->editor(), Qt::Key_unknown, QStringLiteral("ą"), Qt::NoModifier);
    EXPECT_EQ(window->editor()->text(), "a9.ą");
    // Asks only that the text changed, since how many letters one undo takes back is up to the
    // editor's grouping.
    QTest::keyClick(window->editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(window->editor()->text(), "a9.ą");
}

TEST_F(Keys, OneBoundedZoomForEditorReportConsoleHintAndHelp)
{
    QWidget& report = *window->reportPanel();
    ConsoleView& console = *window->console()->view();
    QWidget& hint = *window->hintPanel()->text();
    QWidget& help = *window->findChild<HelpMenu*>()->window()->browser();
    // The sizes are read before any zooming. Every later expectation is this base plus the step,
    // so a 10 point font at step 2 has to measure 12.
    const qreal report_points = report.font().pointSizeF();
    const qreal console_points = console.font().pointSizeF();
    const qreal hint_points = hint.font().pointSizeF();
    const qreal help_points = help.font().pointSizeF();
    const int console_columns = console.columns();
    // Compares the shared step with the editor's own zoom and four fonts, so a view that missed
    // one change or took it twice shows up.
    const auto expect_zoom = [&](int step) {
        EXPECT_EQ(window->zoom().step(), step);
        EXPECT_EQ(editor_zoom(), step);
        EXPECT_EQ(report.font().pointSizeF(), report_points + step);
        EXPECT_EQ(console.font().pointSizeF(), console_points + step);
        EXPECT_EQ(hint.font().pointSizeF(), hint_points + step);
        EXPECT_EQ(help.font().pointSizeF(), help_points + step);
    };
    // Ctrl+= and Ctrl++ both zoom in, which makes step 2. The first is the plus key without Shift
    // on many keyboards.
    QTest::keyClick(window->editor(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(window->editor(), Qt::Key_Plus, Qt::ControlModifier);
    expect_zoom(2);
    EXPECT_LT(console.columns(), console_columns); // the console wraps at its new width
    // From step 2, forty presses would reach -38 without a bound, so ending at min_step shows that
    // the step is held there.
    for (int k = 0; k < 40; ++k)
        QTest::keyClick(window->editor(), Qt::Key_Minus, Qt::ControlModifier);
    expect_zoom(Zoom::min_step);
    QTest::keyClick(window->editor(), Qt::Key_0, Qt::ControlModifier);
    expect_zoom(0);
    // Calls the zoom directly, so the upper bound has to hold in Zoom itself and not just in the
    // shortcuts.
    for (int k = 0; k < 40; ++k)
        window->zoom().zoomIn();
    expect_zoom(Zoom::max_step);
    window->zoom().reset();


    // Ctrl+wheel over any of them zooms them all; a wheel alone scrolls.
    QWidget* const viewports[] = { window->editor()->viewport(), window->reportPanel()->viewport(), console.viewport(),
                                   window->hintPanel()->text()->viewport() };
    // One notch is an angle delta of 120 and has to add exactly one step, so the four viewports
    // give 1, 2, 3 and 4. Two handlers acting on one event would give 2 at the first.
    int step = 0;
    for (QWidget* viewport : viewports) {
        QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        expect_zoom(++step);
    }
    QWheelEvent plain(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->editor()->viewport(), &plain);
    expect_zoom(step);
    EXPECT_TRUE(window->editor()->text().isEmpty());
    window->zoom().reset();

    // In the console, while the main window is hidden.
    window->hide();
    // Shown before it is activated, since a hidden window cannot take the focus.
    window->console()->show();
    activate(*window->console());
    QTest::keyClick(&console, Qt::Key_Equal, Qt::ControlModifier);
    expect_zoom(1);
    QTest::keyClick(&console, Qt::Key_0, Qt::ControlModifier);
    expect_zoom(0);
    // Neither Ctrl+= nor Ctrl+0 may pass through the console view as input.
    EXPECT_TRUE(window->console()->text().empty());
}

// The panels' tables and the Testy dock follow the zoom, their columns and
// rows widening with the text; Ctrl+wheel over a table zooms too.
TEST_F(Keys, TablesAndTheirColumnsFollowTheZoom)
{
    QTreeWidget& tests = *window->tests()->panel()->table();
    QTableView& variables = *window->variablesPanel()->table();
    QTableView& trace = *window->tracePanel()->table();
    // Widths and heights are read at step 0, as the marks that the zoomed tables must exceed and
    // that reset has to restore.
    const qreal tests_points = tests.font().pointSizeF();
    const int name_width = variables.columnWidth(0);
    const int row_height = variables.verticalHeader()->defaultSectionSize();
    const int tests_width = tests.header()->sectionSize(0);
    for (int k = 0; k < 6; ++k)
        window->zoom().zoomIn();
    EXPECT_EQ(tests.font().pointSizeF(), tests_points + 6);
    EXPECT_GT(variables.columnWidth(0), name_width);
    EXPECT_GT(variables.verticalHeader()->defaultSectionSize(), row_height);
    EXPECT_GE(variables.verticalHeader()->defaultSectionSize(), variables.fontMetrics().height());
    EXPECT_GT(tests.header()->sectionSize(0), tests_width);
    // Measured against the Testy table's unzoomed size, so it holds as long as the trace table's
    // font starts less than six points below it.
    EXPECT_GT(trace.font().pointSizeF(), tests_points);
    window->zoom().reset();
    // Has to match to the pixel: a width scaled from the previous width could drift by rounding.
    EXPECT_EQ(variables.columnWidth(0), name_width);
    EXPECT_EQ(tests.font().pointSizeF(), tests_points);

    for (QWidget* viewport : { tests.viewport(), variables.viewport(), trace.viewport() }) {
        QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    // One notch over each of three tables makes 3, whichever table the wheel was over.
    EXPECT_EQ(window->zoom().step(), 3);
    window->zoom().reset();
}

TEST_F(Keys, EditorContextMenuSpeaksPolish)
{
    auto* context = window->editor()->findChild<EditorContextMenu*>();
    ASSERT_NE(context, nullptr);
    // The clipboard outlives a single test, and text left in it would enable "Wklej".
    QApplication::clipboard()->clear();
    // Reads the menu as it stands at each call, without opening it, so the actions' enabled states
    // have to be current by then. The part after a tab, where a menu text holds its shortcut, is
    // cut off.
    const auto items = [&] {
        QStringList shown;
        for (const QAction* action : context->menu()->actions())
            if (!action->isSeparator())
                shown << action->text().section('\t', 0, 0) + (action->isEnabled() ? "" : " (off)");
        return shown;
    };
    EXPECT_EQ(items(), (QStringList { "Cofnij (off)", "Ponów (off)", "Wytnij (off)", "Kopiuj (off)", "Wklej (off)", "Usuń (off)",
                                      "Zaznacz wszystko (off)" }));
    QTest::keyClicks(window->editor(), "int a ;");
    window->editor()->selectAll();
    // Typing gives something to undo and the selection something to cut, copy or delete; nothing
    // was undone and the clipboard is empty, so "Ponów" and "Wklej" stay off.
    EXPECT_EQ(items(), (QStringList { "Cofnij", "Ponów (off)", "Wytnij", "Kopiuj", "Wklej (off)", "Usuń", "Zaznacz wszystko" }));
    for (QAction* action : context->menu()->actions())
        if (action->text().startsWith("Usuń"))
            action->trigger();
    EXPECT_TRUE(window->editor()->text().isEmpty());

    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), window->editor()->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(window->editor()->viewport(), &click);
    // The menu has to open without a nested event loop: sendEvent must return while the popup is
    // still up.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(static_cast<QMenu*>(popup)->actions().front()->text().startsWith("Cofnij"));
    close_popups();
}

} // namespace
} // namespace tarvik
