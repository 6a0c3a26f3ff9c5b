#include "ui/console_view.h"

#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>

namespace tarvik {
namespace {

constexpr int margin = 3;

std::size_t characters(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// In pixels, within what a scroll bar can take.
int pixels(std::size_t characters, int character_width)
{
    return static_cast<int>(std::min<std::uint64_t>(characters * static_cast<std::uint64_t>(character_width), INT_MAX / 2));
}

// The characters `first` to `first + count` of a UTF-8 line.
std::string_view characters_between(std::string_view utf8, int first, int count)
{
    const auto start_of = [&](std::size_t from, int skip) {
        for (; from < utf8.size(); ++from)
            if ((static_cast<unsigned char>(utf8[from]) & 0xC0) != 0x80 && skip-- == 0)
                return from;
        return utf8.size();
    };
    const std::size_t begin = start_of(0, first);
    return utf8.substr(begin, start_of(begin, count) - begin);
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

int ConsoleView::visibleRows() const
{
    return std::max(1, (viewport()->height() - 2 * margin) / fontMetrics().lineSpacing());
}

int ConsoleView::rows() const
{
    return static_cast<int>(text_.size()) + noticeRows();
}

QString ConsoleView::rowText(int row) const
{
    if (row < noticeRows())
        return QStringLiteral("… (pominięto wcześniejszych wierszy: %1)").arg(text_.dropped());
    return QString::fromUtf8(text_.line(static_cast<std::size_t>(row - noticeRows())));
}

// The lines added since the last call, and the last line before them, which
// may have grown while input was typed. The font is fixed width, so a line is
// as wide as its characters.
void ConsoleView::measureNewLines()
{
    std::uint64_t known = shownLines_;
    if (text_.added() < known) { // cleared
        widestLine_ = 0;
        known = 0;
    }
    const std::uint64_t fresh = text_.added() - known;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(text_.size(), fresh + 1));
    const int character_width = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    for (std::size_t k = text_.size() - count; k < text_.size(); ++k) {
        const std::string_view line = text_.line(k);
        if (pixels(line.size(), character_width) > widestLine_) // a line has no more characters than bytes
            widestLine_ = std::max(widestLine_, pixels(characters(line), character_width));
    }
    if (noticeRows() > 0)
        widestLine_ = std::max(widestLine_, pixels(static_cast<std::size_t>(rowText(0).size()), character_width));
}

void ConsoleView::linesChanged()
{
    QScrollBar* bar = verticalScrollBar();
    const bool at_end = bar->value() >= bar->maximum();
    // The line at the top of the view, counted from the first line ever added.
    const std::uint64_t top = shownDropped_ + static_cast<std::uint64_t>(std::max(0, bar->value() - (shownDropped_ > 0 ? 1 : 0)));
    measureNewLines();
    shownLines_ = text_.added();
    shownDropped_ = text_.dropped();
    updateScrollBars();
    if (at_end)
        bar->setValue(bar->maximum());
    else if (top >= text_.dropped())
        bar->setValue(static_cast<int>(top - text_.dropped()) + noticeRows());
    else
        bar->setValue(0);
    viewport()->update();
}

void ConsoleView::updateScrollBars()
{
    const int rows = visibleRows();
    verticalScrollBar()->setRange(0, std::max(0, this->rows() - rows));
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
    viewport()->update();
}

// Draws only the columns in view, so that a long line costs no more than a short one.
void ConsoleView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int spacing = fontMetrics().lineSpacing();
    const int character_width = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
    const int first_column = horizontalScrollBar()->value() / character_width;
    const int columns = viewport()->width() / character_width + 2;
    const int x = margin + first_column * character_width - horizontalScrollBar()->value();
    const int first = verticalScrollBar()->value();
    const int last = std::min(rows(), first + visibleRows() + 1);
    int y = margin + fontMetrics().ascent();
    const auto visible_part = [&](int row) {
        if (row < noticeRows())
            return rowText(row).mid(first_column, columns);
        const std::string_view line = text_.line(static_cast<std::size_t>(row - noticeRows()));
        return QString::fromUtf8(characters_between(line, first_column, columns));
    };
    for (int row = first; row < last; ++row, y += spacing)
        painter.drawText(x, y, visible_part(row));
}

} // namespace tarvik
