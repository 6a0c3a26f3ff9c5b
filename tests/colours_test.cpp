// Every text the window draws, in each look, against every background it can
// stand on; and the looks as the window applies them.
#include "window_fixture.h"

#include "ui/colours.h"
#include "ui/console_view.h"
#include "ui/cpp_highlighter.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QStyleOptionButton>
#include <Qsci/qscilexer.h>

#include <QMenu>

#include <cstdlib>

namespace tarvik {
namespace {

// The order matters, since HighContrastReachesEveryPane pairs entry k with the k-th action of the
// contrast submenu. Reordering one without the other makes that test compare the wrong colours.
constexpr Contrast contrasts[] { Contrast::normal, Contrast::black_on_white, Contrast::white_on_black };

// Gives the failure messages a readable look. The switch has no default branch, so a compiler that
// warns about unhandled enumerators will point here when a look is added.
const char* name_of(Contrast contrast)
{
    switch (contrast) {
    case Contrast::normal: return "normal";
    case Contrast::black_on_white: return "black on white";
    case Contrast::white_on_black: return "white on black";
    }
    return "";
}

TEST(ContrastRatio, MatchesTheDefinition)
{
    // The ratio is (lighter + 0.05) / (darker + 0.05) over relative luminance, so white on black
    // gives 1.05 / 0.05 = 21, the largest value possible.
    EXPECT_NEAR(contrast_ratio(Qt::black, Qt::white), 21.0, 1e-9);
    // Swapping the arguments must change nothing, because the lighter colour goes on top whichever
    // comes first.
    EXPECT_NEAR(contrast_ratio(Qt::white, Qt::black), 21.0, 1e-9);
    // This grey lies just under the 4.5 demanded of texts below, so an error in the formula near
    // that limit would show here.
    EXPECT_NEAR(contrast_ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    // Pure red has luminance 0.2126, and 1.05 / 0.2626 is about 4.0. This pins the weight of a
    // single channel, which greys can't do.
    EXPECT_NEAR(contrast_ratio(QColor(0xFF, 0x00, 0x00), Qt::white), 4.0, 0.01);
    EXPECT_NEAR(contrast_ratio(Qt::red, Qt::red), 1.0, 1e-9);
}

TEST(Colours, EveryTextMeetsFourAndAHalfToOneOnEveryBackground)
{
    for (const Contrast contrast : contrasts) {
        const Colours& c = colours_of(contrast);
        std::vector<std::tuple<std::string, QColor, QColor>> pairs;
        const std::pair<const char*, QColor> editor_backgrounds[] {
            { "paper", c.paper }, { "error line", c.error_line }, { "report line", c.report_line },
            { "step line", c.step_line }, { "step box", c.step_box }, { "selection", c.selection },
        };
        // Each style is crossed with each editor background, because a token of any style can
        // stand on a marked or selected line.
        for (int style = 0; style < cpp_style_count; ++style)
            for (const auto& [where, background] : editor_backgrounds) {
                // A look with a valid selection_text draws selected tokens in that one colour;
                // without it they keep their style's colour, and then each style has to be
                // readable on the selection too.
                const bool selected = background == c.selection && c.selection_text.isValid();
                pairs.emplace_back("style " + std::to_string(style) + " on " + where,
                                   selected ? c.selection_text : c.styles[static_cast<std::size_t>(style)], background);
            }
        pairs.emplace_back("line numbers", c.margin_text, c.margin);
        pairs.emplace_back("console", c.console_text, c.console);
        // Selected console text keeps its ordinary colour, so the selection background has to suit
        // console_text.
        pairs.emplace_back("console selection", c.console_text, c.console_selection);
        pairs.emplace_back("panel", c.panel_text, c.panel);
        pairs.emplace_back("changed row", c.panel_text, c.changed_row);
        pairs.emplace_back("undeclared", c.undeclared, c.panel);
        pairs.emplace_back("passed", c.passed, c.panel);
        pairs.emplace_back("failed", c.failed, c.panel);
        // The passed and failed colours are measured twice, on the panel above and here on the
        // window, as the two backgrounds may differ.
        pairs.emplace_back("right prediction", c.passed, c.window);
        pairs.emplace_back("wrong prediction", c.failed, c.window);
        pairs.emplace_back("selected row", c.highlight_text, c.highlight);
        pairs.emplace_back("window", c.window_text, c.window);
        pairs.emplace_back("disabled", c.undeclared, c.window);
        // EXPECT rather than ASSERT lets one run report every failing pair, each with its look,
        // its name and both colours.
        for (const auto& [what, text, background] : pairs)
            EXPECT_GE(contrast_ratio(text, background), 4.5)
                << name_of(contrast) << ": " << what << ' ' << text.name().toStdString() << " on " << background.name().toStdString();
        // Marks that are no text stand out by 3:1.
        const std::tuple<const char*, QColor, QColor> marks[] {
            { "error sign", c.error_sign, c.margin },
            { "error box", c.error_sign, c.error_line },
            { "breakpoint", c.breakpoint, c.margin },
            { "step box outline", c.step_outline, c.step_line },
            { "focus frame", c.focus_frame, c.panel },
            { "focus frame on the editor", c.focus_frame, c.paper },
            { "timeline's groove", c.timeline, c.window },
        };
        for (const auto& [what, mark, background] : marks)
            EXPECT_GE(contrast_ratio(mark, background), 3.0) << name_of(contrast) << ": " << what;
    }
}

// Adds nothing to the Window fixture but a suite name of its own.
class Themes : public Window { };

// "Widok → Wysoki kontrast": the editor, its marks, the console and the
// panels take the look chosen; "Wyłączony" brings the normal one back.
TEST_F(Themes, HighContrastReachesEveryPane)
{
    // The menu is found by the Polish label it shows, so rewording that label means changing this
    // test as well.
    QMenu* view = nullptr;
    for (QAction* action : window->menuBar()->actions())
        if (shown_text(*action) == "Widok")
            view = action->menu();
    // ASSERT ends the test here, as the next loop would otherwise dereference a null menu.
    ASSERT_NE(view, nullptr);
    QMenu* choices = nullptr;
    for (QAction* action : view->actions())
        if (shown_text(*action) == "Wysoki kontrast")
            choices = action->menu();
    ASSERT_NE(choices, nullptr);
    // Guards the indexing below, which reads actions 0 to 2.
    ASSERT_EQ(choices->actions().size(), 3);
    // One window goes through all three looks, so the later passes also prove that the colours of
    // the look before were replaced.
    for (int k = 0; k < 3; ++k) {
        const Contrast contrast = contrasts[k];
        SCOPED_TRACE(name_of(contrast));
        choices->actions()[k]->trigger();
        // Lets posted events, such as palette changes and repaints, be handled before the colours
        // are read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(choices->actions()[k]->isChecked());
        EXPECT_EQ(window->theme().contrast(), contrast);
        const Colours& c = colours_of(contrast);
        QsciLexer& lexer = *window->editor()->lexer();
        for (int style = 0; style < cpp_style_count; ++style) {
            EXPECT_EQ(lexer.color(style), c.styles[static_cast<std::size_t>(style)]);
            EXPECT_EQ(lexer.paper(style), c.paper);
        }
        EXPECT_EQ(window->console()->view()->palette().color(QPalette::Base), c.console);
        EXPECT_EQ(window->console()->view()->palette().color(QPalette::Text), c.console_text);
        EXPECT_EQ(window->reportPanel()->palette().color(QPalette::Base), c.panel);
        EXPECT_EQ(window->reportPanel()->palette().color(QPalette::Text), c.panel_text);
        EXPECT_EQ(window->hintPanel()->text()->palette().color(QPalette::Text), c.panel_text);
        // The error line as drawn.
        type("main ( ) {\n a = 1 ;\n}\n");
        window->checkProgram();
        QCoreApplication::processEvents();
        const QImage image = window->editor()->viewport()->grab().toImage();
        const int y = static_cast<int>(window->editor()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0ul,
                                                                       window->editor()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1ul)));
        // The sample is taken near the right edge, where so short a line has no letters, and two
        // pixels down, inside the line. It therefore hits the background and not a glyph.
        EXPECT_EQ(image.pixelColor(image.width() - 5, y + 2), c.error_line);
        // A check box is outlined in the text's colour, also on black.
        QCheckBox box(QStringLiteral("Pokaż obliczenia"));
        // The box is never laid out or shown, so it needs a size before the style can place the
        // indicator in it.
        box.resize(box.sizeHint());
        QStyleOptionButton option;
        option.initFrom(&box);
        // Asking the style for the indicator's place keeps the test free of fixed pixel offsets.
        const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        const QImage drawn = box.grab().toImage();
        // Halfway down the left edge the outline is straight, away from corners that a style may
        // round.
        EXPECT_EQ(drawn.pixelColor(indicator.left(), indicator.center().y()), c.panel_text);
    }
}

TEST(DesktopContrast, FollowsTheHighContrastThemeAtStart)
{
    const struct {
        const char* theme;
        Contrast contrast;
    } cases[] = { { "Adwaita", Contrast::normal }, { "HighContrast", Contrast::black_on_white },
                  { "HighContrastInverse", Contrast::white_on_black } };
    // The variable belongs to the whole process, so its value is kept and put back for the tests
    // that run later.
    const QByteArray before = qgetenv("GTK_THEME");
    for (const auto& c : cases) {
        qputenv("GTK_THEME", c.theme);
        EXPECT_EQ(Theme::desktop_contrast(), c.contrast) << c.theme;
    }
    // A null array means the variable was not set, while an empty one means it was set to nothing;
    // only the first is undone by unsetting it.
    if (before.isNull())
        qunsetenv("GTK_THEME");
    else
        qputenv("GTK_THEME", before);
}

} // namespace
} // namespace tarvik
