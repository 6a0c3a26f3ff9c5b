/*
 * Colours C++ text in a QScintilla editor. When the editor asks for styling, styleText hands each
 * line's bytes to style_cpp_line, gets back runs of styles and applies them; whether a block
 * comment is still open is kept between calls in Scintilla's line states. Colours come from a
 * table indexed by style number: the default functions read the normal-contrast one, and
 * setColours puts another into the lexer and the attached editor.
 */
#include "ui/cpp_highlighter.h"

#include "ui/editor_font.h"

#include <Qsci/qsciscintilla.h>

namespace tarvik {

CppHighlighter::CppHighlighter(QObject* parent) : QsciLexerCustom(parent) { }

QString CppHighlighter::description(int style) const
{
    static const char* const names[cpp_style_count] = { "Default", "Comment", "Preprocessor", "Identifier", "Keyword", "Operator",
                                                        "Number", "Hexadecimal number", "String", "Character", "Invalid" };
    return style >= 0 && style < cpp_style_count ? QString::fromLatin1(names[style]) : QString();
}

QColor CppHighlighter::defaultColor(int style) const
{
    const Colours& normal = colours_of(Contrast::normal);
    // A style number outside the table gets the colour of style 0 instead of reading past the
    // array.
    return style >= 0 && style < cpp_style_count ? normal.styles[static_cast<std::size_t>(style)] : normal.styles[0];
}

QFont CppHighlighter::defaultFont(int) const
{
    return editor_font(10);
}

QColor CppHighlighter::defaultPaper(int) const
{
    return colours_of(Contrast::normal).paper;
}

void CppHighlighter::setColours(const Colours& colours)
{
    for (int style = 0; style < cpp_style_count; ++style) {
        setColor(colours.styles[static_cast<std::size_t>(style)], style);
        setPaper(colours.paper, style);
    }
    setDefaultColor(colours.styles[0]);
    setDefaultPaper(colours.paper); // beyond the ends of the lines
    QsciScintilla* scintilla = editor();
    // With no editor attached only the lexer's own colours change; the caret, selection and
    // margins belong to the editor.
    if (!scintilla)
        return;
    scintilla->setPaper(colours.paper);
    scintilla->setColor(colours.styles[0]);
    scintilla->setCaretForegroundColor(colours.styles[0]);
    scintilla->setSelectionBackgroundColor(colours.selection);
    // An invalid colour means that selected text keeps its syntax colours; the reset also undoes a
    // colour set by an earlier look.
    if (colours.selection_text.isValid())
        scintilla->setSelectionForegroundColor(colours.selection_text);
    else
        scintilla->resetSelectionForegroundColor();
    scintilla->setMarginsForegroundColor(colours.margin_text);
    scintilla->setMarginsBackgroundColor(colours.margin);
    scintilla->setFoldMarginColors(colours.margin, colours.margin);
}

// Styles whole lines, carrying an open block comment from line to line in
// the line states.
void CppHighlighter::styleText(int start, int end)
{
    QsciScintilla* scintilla = editor();
    if (!scintilla)
        return;
    const long first_line = scintilla->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long last_line = scintilla->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
    bool in_comment = first_line > 0 && scintilla->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, static_cast<unsigned long>(first_line - 1)) != 0;
    const long begin = scintilla->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first_line));
    startStyling(static_cast<int>(begin));
    for (long line = first_line; line <= last_line; ++line) {
        const long from = scintilla->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long length = scintilla->SendScintilla(QsciScintillaBase::SCI_LINELENGTH, static_cast<unsigned long>(line));
        const auto* bytes = reinterpret_cast<const char*>(
            scintilla->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), length));
        runs_.clear();
        style_cpp_line(std::string_view(bytes, static_cast<std::size_t>(length)), in_comment, runs_);
        // Each setStyling goes on where the last one ended, so a line's runs must add up to its
        // length in bytes, line end included, or the colours of the following lines would shift.
        for (const StyledRun& run : runs_)
            setStyling(static_cast<int>(run.length), static_cast<int>(run.style));
        scintilla->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, static_cast<unsigned long>(line), in_comment ? 1L : 0L);
    }
}

} // namespace tarvik
