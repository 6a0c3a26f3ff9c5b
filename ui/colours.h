#pragma once

#include "text/cpp_styles.h"

#include <QColor>

#include <array>

namespace tarvik {

// The window's looks: the normal colours, and two of high contrast.
enum class Contrast { normal, black_on_white, white_on_black };

// Every colour the window draws with, for one look. Each text colour stands
// on each background it can be drawn on with at least 4.5:1 contrast.
struct Colours {
    std::array<QColor, cpp_style_count> styles; // the editor's text, by style
    QColor paper;          // the editor's background
    QColor error_line;     // the line the explanation of the first error names
    QColor error_sign;     // its sign in the margin, and the box around its place
    QColor report_line;    // the report's own line, when it is another one
    QColor step_line;      // the line of the next step
    QColor step_box;       // the box around the next step's tokens, drawn under them
    QColor step_outline;
    QColor selection;      // the editor's and the console's selection
    QColor selection_text; // the text on it; invalid: the text keeps its colour
    QColor breakpoint;
    QColor margin_text, margin;     // the line numbers and their margin
    QColor console_text, console, console_selection; // the console window
    QColor panel_text, panel;       // the report, the hint, the tables, the lists
    QColor window_text, window;     // menus, buttons, labels, the status bar
    QColor highlight_text, highlight; // a selected row of a table or a list
    QColor changed_row;    // a variable the last step changed
    QColor undeclared;     // a variable not declared yet
    QColor passed, failed; // a test case's result, and Przewiduj's verdict
    QColor focus_frame;    // around the pane that has the keyboard
    QColor timeline;       // the timeline's groove up to the step shown
};

const Colours& colours_of(Contrast contrast);

// The WCAG contrast ratio of two opaque colours, from 1 to 21.
double contrast_ratio(const QColor& a, const QColor& b);

} // namespace tarvik
