#pragma once

#include "console/console_input.h"

#include <QAbstractScrollArea>

namespace tarvik {

// Shows the console's lines, white on black: only the rows in view are drawn,
// so adding a line costs the same however long the output grows.
class ConsoleView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    ConsoleView(const ConsoleText& text, QWidget* parent = nullptr);

    // The lines changed: takes in the new ones and follows the end of the output.
    void linesChanged();
    std::size_t shownLines() const { return shownLines_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    int visibleRows() const;

    const ConsoleText& text_;
    std::size_t shownLines_ { 0 };
    std::size_t measuredLines_ { 0 };
    int widestLine_ { 0 }; // in pixels
};

} // namespace tarvik
