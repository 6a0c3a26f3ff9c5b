/*
 * Draws a scrollable view straight from a text it holds by reference, so the text must outlive the
 * widget. After a change to the text, linesChanged has to be called: it measures the lines, sets
 * the scroll ranges and asks for a repaint, and paintEvent then draws from the vertical bar's
 * value on. That bar counts lines, the horizontal one pixels.
 */
#include "console/console_view.h"

#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>

namespace tarvik {
namespace {

constexpr int margin = 3;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "ż" is the two bytes C5 BC
// and counts once.
int characters(const std::string& utf8)
{
    int count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

ConsoleView::ConsoleView(const ConsoleText& text, QWidget* parent) : QAbstractScrollArea(parent), text_(text)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::white);
    setPalette(palette);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

// Only whole rows count, but at least one: a height of 100 with a line spacing of 15 gives (100 -
// 6) / 15 = 6.
int ConsoleView::visibleRows() const
{
    return std::max(1, (viewport()->height() - 2 * margin) / fontMetrics().lineSpacing());
}

void ConsoleView::linesChanged()
{
    const auto& lines = text_.lines();
    // Read before the range changes: a larger maximum would make a view at the end look scrolled
    // up. A reader who has scrolled back is not moved.
    const bool at_end = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    // With fewer lines than were measured, the widest one may be gone, so measuring starts again.
    if (lines.size() < measuredLines_) {
        measuredLines_ = 0;
        widestLine_ = 0;
    }
    // The last line may have grown while input was typed. The font is fixed
    // width, so a line is as wide as its characters.
    const int character_width = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    for (std::size_t k = measuredLines_ > 0 ? measuredLines_ - 1 : 0; k < lines.size(); ++k)
        widestLine_ = std::max(widestLine_, character_width * characters(lines[k]));
    measuredLines_ = lines.size();
    shownLines_ = lines.size();
    updateScrollBars();
    if (at_end)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void ConsoleView::updateScrollBars()
{
    const int rows = visibleRows();
    const int lines = static_cast<int>(std::min<std::size_t>(shownLines_, INT_MAX));
    verticalScrollBar()->setRange(0, std::max(0, lines - rows));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, std::max(0, widestLine_ + 2 * margin - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void ConsoleView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const bool at_end = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    updateScrollBars();
    if (at_end)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ConsoleView::scrollContentsBy(int, int)
{
    // Both bars' values are read in paintEvent, so a repaint is all that scrolling needs.
    viewport()->update();
}

void ConsoleView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const auto& lines = text_.lines();
    const int spacing = fontMetrics().lineSpacing();
    const std::size_t first = static_cast<std::size_t>(verticalScrollBar()->value());
    // One row more than fits whole, for the one partly in view at the bottom.
    const std::size_t last = std::min(std::min(shownLines_, lines.size()), first + static_cast<std::size_t>(visibleRows()) + 1);
    int y = margin + fontMetrics().ascent();
    for (std::size_t k = first; k < last; ++k, y += spacing)
        painter.drawText(margin - horizontalScrollBar()->value(), y, QString::fromStdString(lines[k]));
}

} // namespace tarvik
