#pragma once

#include "ui/colours.h"
#include "text/cpp_styles.h"

#include <Qsci/qscilexercustom.h>

namespace tarvik {

// The editor's C++ colours, by style, from the look chosen (normally
// comments teal, preprocessor lines olive, names blue, keywords, symbols and
// hexadecimal numbers green; other numbers, strings, characters and invalid
// text red).
class CppHighlighter final : public QsciLexerCustom {
    Q_OBJECT

public:
    explicit CppHighlighter(QObject* parent = nullptr);

    const char* language() const override { return "C++"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;
    void styleText(int start, int end) override;

    // The text's colours and the editor's paper, selection, caret and margin.
    void setColours(const Colours& colours);

private:
    std::vector<StyledRun> runs_;
};

} // namespace tarvik
