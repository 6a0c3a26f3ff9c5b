#pragma once

#include "console/console_text.h"

#include <QAbstractScrollArea>

namespace tarvik {

// Shows the console's lines, white on black: only the rows in view are drawn,
// so adding a line costs the same however long the output grows. When older
// lines were dropped, the first row says how many.
class ConsoleView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    ConsoleView(const ConsoleText& text, QWidget* parent = nullptr);

    // The lines changed: takes in the new ones and follows the end of the output.
    void linesChanged();
    // How many of the lines added so far the view has taken in.
    std::uint64_t shownLines() const { return shownLines_; }
    int rows() const;
    QString rowText(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int noticeRows() const { return text_.dropped() > 0 ? 1 : 0; }
    void measureNewLines();
    void updateScrollBars();
    int visibleRows() const;

    const ConsoleText& text_;
    std::uint64_t shownLines_ { 0 };
    std::uint64_t shownDropped_ { 0 };
    int widestLine_ { 0 }; // in pixels
};

} // namespace tarvik
