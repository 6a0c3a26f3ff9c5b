#pragma once

#include "console/console_selection.h"
#include "text/bounded_lines.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <functional>

class QAction;
class QMenu;

namespace tarvik {

// Shows the console's lines, white on black, wrapped at the window's width:
// only the rows in view are drawn, so adding a line costs the same however
// long the output grows. When older lines were dropped, the first row says
// how many. The scroll bar moves by whole lines. The text can be selected
// with the mouse and copied; while input is awaited a caret blinks at the end.
struct Colours;

class ConsoleView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    ConsoleView(const BoundedLines& text, QWidget* parent = nullptr);

    // The lines changed: takes in the new ones and follows the end of the output.
    void linesChanged();
    // How many of the lines added so far the view has taken in.
    std::uint64_t shownLines() const { return shownLines_; }
    // The rows, each a whole line: the notice of dropped lines, then the lines.
    int rows() const;
    QString rowText(int row) const;
    // The characters a screen row holds, and the screen rows a row takes.
    int columns() const;
    int screenRows(int row) const;

    void setColours(const Colours& colours);
    void setCaretShown(bool shown);
    bool caretShown() const { return caretShown_; }

    QString selectedText() const;
    void selectAll();
    void copySelection();
    QAction* copyAction() const { return copyAction_; }
    QAction* selectAllAction() const { return selectAllAction_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // One row of the screen: a piece of a row's text.
    struct ScreenRow {
        int row;
        std::size_t first_character;
        std::string_view text;
        int y; // the top
    };

    int noticeRows() const { return text_.dropped() > 0 ? 1 : 0; }
    std::string_view rowBytes(int row) const;
    ConsolePlace placeOfRow(int row, std::size_t character) const;
    int characterWidth() const;
    int visibleScreenRows() const;
    int lastTopRow() const;
    void updateScrollBars();
    void forEachScreenRow(const std::function<void(const ScreenRow&)>& visit) const;
    ConsolePlace placeAt(QPoint point) const;
    void selectionChanged();

    const BoundedLines& text_;
    std::uint64_t shownLines_ { 0 };
    std::uint64_t shownDropped_ { 0 };
    std::string notice_;

    ConsoleSelection selection_;
    bool selecting_ { false };
    QAction* copyAction_;
    QAction* selectAllAction_;
    QMenu* contextMenu_;

    bool caretShown_ { false };
    bool caretLit_ { false };
    QTimer caretBlink_;
};

} // namespace tarvik
