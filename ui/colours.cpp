/*
 * Holds three complete colour sets and the contrast arithmetic for checking pairs of colours. Each
 * builder fills a Colours by field, and colours_of builds all three on its first call, then hands
 * out references to the stored sets. contrast_ratio stands apart from the sets and works on any
 * two opaque colours through luminance().
 */
#include "ui/colours.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

// By style: plain, comment, preprocessor, identifier, keyword, symbol,
// number, hexadecimal number, string, character, invalid.
Colours normal_colours()
{
    const QColor black(0x00, 0x00, 0x00), teal(0x00, 0x60, 0x60), olive(0x5C, 0x5C, 0x00), blue(0x00, 0x00, 0xE0),
        green(0x00, 0x64, 0x00), red(0xB0, 0x00, 0x00);
    // selection_text is not set in this look, so it stays an invalid QColor and selected text
    // keeps its style's colour. The other two looks set it, because their selection colours are
    // too close to some text colours.
    Colours c;
    c.styles = { black, teal, olive, blue, green, green, red, green, red, red, red };
    c.paper = Qt::white;
    c.error_line = QColor(0xFF, 0xD0, 0xD0);
    c.error_sign = QColor(0xC0, 0x00, 0x00);
    c.report_line = QColor(0xFF, 0xEB, 0xEB);
    c.step_line = QColor(0xFF, 0xF2, 0xB8);
    c.step_box = QColor(0xFF, 0xD7, 0x66);
    c.step_outline = QColor(0x9A, 0x50, 0x00);
    c.selection = QColor(0xC8, 0xDC, 0xFF);
    c.breakpoint = QColor(0xD0, 0x00, 0x00);
    c.margin_text = QColor(0x50, 0x50, 0x50);
    c.margin = QColor(0xF0, 0xF0, 0xF0);
    c.console_text = Qt::white;
    c.console = Qt::black;
    c.console_selection = QColor(0x20, 0x50, 0xA0);
    c.panel_text = Qt::black;
    c.panel = Qt::white;
    c.window_text = Qt::black;
    c.window = QColor(0xEF, 0xEF, 0xEF);
    c.highlight_text = Qt::black;
    // Copies a field, so it must come after selection is assigned; timeline depends on focus_frame
    // in the same way.
    c.highlight = c.selection;
    c.changed_row = QColor(0xFF, 0xE8, 0x90);
    c.undeclared = QColor(0x60, 0x60, 0x60);
    c.passed = green;
    c.failed = red;
    c.focus_frame = QColor(0x00, 0x50, 0xC8);
    c.timeline = c.focus_frame;
    return c;
}

Colours black_on_white_colours()
{
    const QColor black(0x00, 0x00, 0x00), navy(0x00, 0x00, 0x80), maroon(0x80, 0x00, 0x00);
    Colours c;
    // The order is that of the style list above normal_colours(); an entry moved here recolours
    // another kind of text.
    c.styles = { black, black, black, navy, black, black, maroon, maroon, maroon, maroon, maroon };
    c.paper = Qt::white;
    c.error_line = QColor(0xFF, 0xFF, 0x00);
    c.error_sign = black;
    c.report_line = QColor(0xFF, 0xFF, 0xB0);
    c.step_line = QColor(0xC8, 0xFF, 0xFF);
    c.step_box = QColor(0x80, 0xFF, 0xFF);
    c.step_outline = black;
    c.selection = navy;
    // The selection is navy, the very colour of identifiers, so selected text has to change colour
    // to stay readable.
    c.selection_text = Qt::white;
    c.breakpoint = black;
    c.margin_text = black;
    c.margin = Qt::white;
    c.console_text = black;
    c.console = Qt::white;
    c.console_selection = QColor(0xC8, 0xDC, 0xFF);
    c.panel_text = black;
    c.panel = Qt::white;
    c.window_text = black;
    c.window = Qt::white;
    c.highlight_text = Qt::white;
    c.highlight = navy;
    c.changed_row = QColor(0xFF, 0xFF, 0x00);
    c.undeclared = QColor(0x50, 0x50, 0x50);
    c.passed = QColor(0x00, 0x50, 0x00);
    c.failed = maroon;
    c.focus_frame = black;
    c.timeline = navy;
    return c;
}

Colours white_on_black_colours()
{
    const QColor white(0xFF, 0xFF, 0xFF), green(0x00, 0xFF, 0x00), yellow(0xFF, 0xFF, 0x00), cyan(0x00, 0xFF, 0xFF),
        pink(0xFF, 0xA0, 0xA0);
    Colours c;
    c.styles = { white, green, green, white, yellow, white, cyan, cyan, cyan, cyan, pink };
    c.paper = Qt::black;
    c.error_line = QColor(0x80, 0x00, 0x00);
    c.error_sign = yellow;
    c.report_line = QColor(0x40, 0x10, 0x10);
    c.step_line = QColor(0x00, 0x30, 0x50);
    c.step_box = QColor(0x00, 0x00, 0xB0);
    c.step_outline = white;
    c.selection = white;
    // Needed because plain text is white like the selection itself.
    c.selection_text = Qt::black;
    c.breakpoint = yellow;
    c.margin_text = white;
    c.margin = Qt::black;
    c.console_text = white;
    c.console = Qt::black;
    c.console_selection = QColor(0x00, 0x00, 0xB0);
    c.panel_text = white;
    c.panel = Qt::black;
    c.window_text = white;
    c.window = Qt::black;
    c.highlight_text = Qt::black;
    c.highlight = white;
    c.changed_row = QColor(0x00, 0x00, 0xB0);
    c.undeclared = QColor(0xC0, 0xC0, 0xC0);
    c.passed = green;
    c.failed = pink;
    c.focus_frame = yellow;
    c.timeline = yellow;
    return c;
}

// Undoes the sRGB curve of each channel, then weighs the channels by how bright they look. The
// weights add up to 1, so black gives 0 and white gives 1. For 800000 the red channel is about
// 0.502, which becomes 0.216 and a luminance of 0.046.
double luminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

const Colours& colours_of(Contrast contrast)
{
    // Function statics are built once and live until the program ends, so callers may keep the
    // reference.
    static const Colours normal = normal_colours();
    static const Colours black_on_white = black_on_white_colours();
    static const Colours white_on_black = white_on_black_colours();
    switch (contrast) {
    // Leaves the switch for the final return, which also serves a value outside the enum.
    case Contrast::normal: break;
    case Contrast::black_on_white: return black_on_white;
    case Contrast::white_on_black: return white_on_black;
    }
    return normal;
}

double contrast_ratio(const QColor& a, const QColor& b)
{
    const double x = luminance(a), y = luminance(b);
    // Taking the larger over the smaller makes the order of the arguments irrelevant. The added
    // 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

} // namespace tarvik
