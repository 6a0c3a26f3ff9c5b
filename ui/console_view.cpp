/*
 * Draws stored console lines in fixed-width cells, wrapped to the view, with a block caret and
 * mouse selection. A row is a stored line, or the notice about dropped lines ahead of them; a
 * screen row is one wrapped piece of a row. The scroll bar counts rows, not screen rows. Painting
 * and hit-testing both walk forEachScreenRow, so a click lands where the text was drawn. Selection
 * places count lines from the first ever added, so they keep their meaning when old lines are
 * dropped. linesChanged brings the view up to date after the text changes.
 */
#include "ui/console_view.h"

#include "analysis/messages.h"
#include "console/utf8_columns.h"
#include "ui/colours.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace tarvik {
namespace {

// Blank pixels around the text; the size calculations, painting and placeAt must all use the same
// value.
constexpr int margin = 3;

} // namespace

ConsoleView::ConsoleView(const BoundedLines& text, QWidget* parent)
    : QAbstractScrollArea(parent)
    , text_(text)
    , copyAction_(new QAction(QStringLiteral("Kopiuj"), this))
    , selectAllAction_(new QAction(QStringLiteral("Zaznacz wszystko"), this))
    , contextMenu_(new QMenu(this))
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColours(colours_of(Contrast::normal));
    setAccessibleName(QStringLiteral("Konsola"));
    setAccessibleDescription(QStringLiteral("Wyjście programu (cout) i dane wpisywane dla cin"));
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);

    copyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // The shortcut works just while the focus is in this view, so it does not take the keys from
    // other widgets.
    copyAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copyAction_->setEnabled(false);
    connect(copyAction_, &QAction::triggered, this, &ConsoleView::copySelection);
    connect(selectAllAction_, &QAction::triggered, this, &ConsoleView::selectAll);
    // Adding the action to the widget itself is what makes its shortcut work; the menu alone is
    // not enough.
    addActions({ copyAction_, selectAllAction_ });
    contextMenu_->addActions({ copyAction_, selectAllAction_ });

    // The flash time covers a full on and off cycle, so each toggle takes half: 1000 ms gives 500.
    // Zero or less means no blinking, and the interval 0 then tells setCaretShown not to start the
    // timer.
    const int flash = QApplication::cursorFlashTime();
    caretBlink_.setInterval(flash > 0 ? flash / 2 : 0);
    connect(&caretBlink_, &QTimer::timeout, this, [this] {
        caretLit_ = !caretLit_ || caretBlink_.interval() == 0;
        viewport()->update();
    });
}

int ConsoleView::rows() const
{
    return static_cast<int>(text_.size()) + noticeRows();
}

std::string_view ConsoleView::rowBytes(int row) const
{
    if (row < noticeRows())
        return notice_;
    return text_.line(static_cast<std::size_t>(row - noticeRows()));
}

QString ConsoleView::rowText(int row) const
{
    return QString::fromUtf8(rowBytes(row));
}

ConsolePlace ConsoleView::placeOfRow(int row, std::size_t character) const
{
    if (row < noticeRows())
        return { text_.dropped(), 0 };
    return { text_.dropped() + static_cast<std::uint64_t>(row - noticeRows()), character };
}

int ConsoleView::characterWidth() const
{
    // At least 1, since widths are divided by this.
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

int ConsoleView::columns() const
{
    // A view 646 pixels wide with cells of 8 has (646 - 6) / 8 = 80 columns. The minimum of 1
    // keeps wrapping possible in a tiny view.
    return std::max(1, (viewport()->width() - 2 * margin) / characterWidth());
}

int ConsoleView::visibleScreenRows() const
{
    return std::max(1, (viewport()->height() - 2 * margin) / fontMetrics().lineSpacing());
}

// Counts no further than a screenful: that is all the scroll bar needs.
int ConsoleView::screenRows(int row) const
{
    const auto columns = static_cast<std::size_t>(this->columns());
    const std::size_t screenful = columns * static_cast<std::size_t>(visibleScreenRows() + 1);
    const std::size_t characters = count_characters(rowBytes(row), screenful);
    // A caret after a last row that exactly fills its screen rows needs one more. With 80 columns,
    // 170 characters take 3 screen rows, 160 take 2, or 3 with the caret, and an empty row still
    // takes 1.
    const bool caret_below = caretShown_ && row == rows() - 1 && characters > 0 && characters % columns == 0;
    return static_cast<int>(std::max<std::size_t>(1, (characters + columns - 1) / columns)) + (caret_below ? 1 : 0);
}

// The first row of the last page: the rows from it to the end fit in view
// (or it is the last row).
int ConsoleView::lastTopRow() const
{
    // Adds up heights from the last row upwards until the view overflows. With heights 1, 3 and 2
    // in a view of 4, the sum reaches 5 at row 1, so the result is row 2. The clamps cover a last
    // row taller than the view and a view with no rows.
    int used = 0;
    int row = rows() - 1;
    for (; row >= 0; --row) {
        used += screenRows(row);
        if (used > visibleScreenRows())
            break;
    }
    return std::max(0, std::min(rows() - 1, row + 1));
}

void ConsoleView::updateScrollBars()
{
    verticalScrollBar()->setRange(0, lastTopRow());
    verticalScrollBar()->setPageStep(visibleScreenRows());
    verticalScrollBar()->setSingleStep(1);
}

void ConsoleView::linesChanged()
{
    QScrollBar* bar = verticalScrollBar();
    // Read before the range changes, because a new range can move the value and hide whether the
    // user was at the end.
    const bool at_end = bar->value() >= bar->maximum();
    if (text_.added() < shownLines_) { // cleared
        selection_.clear();
        selectionChanged();
    }
    // The line at the top of the view, counted from the first line ever added.
    const std::uint64_t top = shownDropped_ + static_cast<std::uint64_t>(std::max(0, bar->value() - (shownDropped_ > 0 ? 1 : 0)));
    shownLines_ = text_.added();
    shownDropped_ = text_.dropped();
    notice_ = text_.dropped() > 0 ? format_message(HostMessage::window_lines_dropped, std::to_string(text_.dropped()))
                                  : std::string();
    // Comes after notice_ is set, since the notice is measured as a row too.
    updateScrollBars();
    if (at_end)
        bar->setValue(bar->maximum());
    else if (top >= text_.dropped())
        bar->setValue(static_cast<int>(top - text_.dropped()) + noticeRows());
    else
        bar->setValue(0);
    viewport()->update();
}

// The screen rows in view, top to bottom. At the end of the output a last row
// taller than the view shows its end.
void ConsoleView::forEachScreenRow(const std::function<void(const ScreenRow&)>& visit) const
{
    const auto columns = static_cast<std::size_t>(this->columns());
    const int spacing = fontMetrics().lineSpacing();
    const int bottom = viewport()->height();
    const int first = verticalScrollBar()->value();
    std::size_t skipped_characters = 0;
    // The bar cannot scroll inside a row, so the start of an overlong last row is skipped instead.
    // With 80 columns, 10 visible screen rows and 1000 characters, the row needs 13, so 3 * 80 =
    // 240 characters are skipped.
    if (first == rows() - 1 && first == verticalScrollBar()->maximum() && screenRows(first) > visibleScreenRows()) {
        const std::size_t characters = count_characters(rowBytes(first));
        const std::size_t screen_rows = (characters + columns - 1) / columns + (caretShown_ && characters % columns == 0);
        skipped_characters = (screen_rows - static_cast<std::size_t>(visibleScreenRows())) * columns;
    }
    int y = margin;
    for (int row = first; row < rows() && y < bottom; ++row) {
        const std::string_view bytes = rowBytes(row);
        std::size_t byte = skip_characters(bytes, 0, skipped_characters);
        std::size_t character = skipped_characters;
        // The skip applies to the first row visited and to no other.
        skipped_characters = 0;
        std::size_t piece_characters = 0;
        // The body runs before the test so that an empty row is still visited once and takes up a
        // line. Pieces are cut by characters, not bytes, which keeps multi-byte UTF-8 sequences
        // whole.
        do {
            const std::size_t end = skip_characters(bytes, byte, columns);
            piece_characters = count_characters(bytes.substr(byte, end - byte));
            visit({ row, character, bytes.substr(byte, end - byte), y });
            character += piece_characters;
            byte = end;
            y += spacing;
        } while (byte < bytes.size() && y < bottom);
        // The caret of a full last row goes on the next screen row.
        if (caretShown_ && row == rows() - 1 && byte == bytes.size() && piece_characters == columns && y < bottom)
            visit({ row, character, bytes.substr(byte), y });
    }
}

// Selected text keeps its colour on the selection's.
void ConsoleView::setColours(const Colours& colours)
{
    QPalette palette = this->palette();
    // Both groups get the same colours, so the console looks alike whether or not its window is
    // active.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::Base, colours.console);
        palette.setColor(group, QPalette::Text, colours.console_text);
        palette.setColor(group, QPalette::Highlight, colours.console_selection);
    }
    setPalette(palette);
}

void ConsoleView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int width = characterWidth();
    const int spacing = fontMetrics().lineSpacing();
    const int ascent = fontMetrics().ascent();
    const QColor text_colour = palette().color(QPalette::Text);
    const QColor selection_colour = palette().color(QPalette::Active, QPalette::Highlight);
    const ConsolePlace first = selection_.first(), last = selection_.last();
    const auto columns = static_cast<std::size_t>(this->columns());
    // With no rows the walk below visits nothing, so the caret of an empty console is drawn here.
    if (caretShown_ && caretLit_ && rows() == 0)
        painter.fillRect(margin, margin, width, spacing, text_colour);
    forEachScreenRow([&](const ScreenRow& screen_row) {
        const std::size_t characters = count_characters(screen_row.text);
        const std::uint64_t line = placeOfRow(screen_row.row, 0).line;
        if (!selection_.empty() && screen_row.row >= noticeRows() && first.line <= line && line <= last.line) {
            // Cuts the selection to this piece of the line. With 80 columns, a selection from 70
            // to 100 fills cells 70 to 79 of the first piece and 0 to 19 of the second.
            const std::size_t from = line == first.line ? std::max(first.character, screen_row.first_character) : screen_row.first_character;
            const std::size_t to = line == last.line ? std::min(last.character, screen_row.first_character + characters)
                                                     : screen_row.first_character + characters;
            if (from < to)
                painter.fillRect(margin + static_cast<int>(from - screen_row.first_character) * width, screen_row.y,
                                 static_cast<int>(to - from) * width, spacing, selection_colour);
        }
        painter.setPen(text_colour);
        painter.drawText(margin, screen_row.y + ascent, QString::fromUtf8(screen_row.text));
        // Both views point into the same bytes, so equal end addresses identify the last piece of
        // the row. A full piece has no cell left for the caret, which is then drawn on the empty
        // piece that follows.
        const bool ends_row = screen_row.text.data() + screen_row.text.size() == rowBytes(screen_row.row).data() + rowBytes(screen_row.row).size();
        if (caretShown_ && caretLit_ && screen_row.row == rows() - 1 && ends_row && characters < columns)
            painter.fillRect(margin + static_cast<int>(characters) * width, screen_row.y, width, spacing, text_colour);
    });
}

void ConsoleView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes the wrapping and so the last top row; a view that stood at the end is
    // kept there.
    const bool at_end = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    updateScrollBars();
    if (at_end)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ConsoleView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // Another font changes the cell size and with it the wrapping, so the range is worked out
    // again and the view goes to the end.
    if (event->type() == QEvent::FontChange) {
        updateScrollBars();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        viewport()->update();
    }
}

void ConsoleView::scrollContentsBy(int, int)
{
    // One step of the bar moves by a whole row of varying height, so the view is redrawn instead
    // of shifted by pixels.
    viewport()->update();
}

void ConsoleView::setCaretShown(bool shown)
{
    if (shown == caretShown_)
        return;
    caretShown_ = shown;
    // Lit at once, so the caret does not wait for the first tick; without blinking it simply stays
    // lit.
    caretLit_ = shown;
    if (shown && caretBlink_.interval() > 0)
        caretBlink_.start();
    else
        caretBlink_.stop();
    // The caret can add a screen row to a full last row, which may change the scroll range.
    updateScrollBars();
    viewport()->update();
}

// The place between characters nearest to `point`.
ConsolePlace ConsoleView::placeAt(QPoint point) const
{
    const int width = characterWidth();
    const int spacing = fontMetrics().lineSpacing();
    std::optional<ConsolePlace> found, last_end;
    bool above = true;
    forEachScreenRow([&](const ScreenRow& screen_row) {
        const auto characters = static_cast<int>(count_characters(screen_row.text));
        if (point.y() >= screen_row.y)
            above = false;
        if (!found && point.y() >= screen_row.y && point.y() < screen_row.y + spacing) {
            // Adding half a cell rounds to the nearest gap between characters: with cells of 8, an
            // offset of 11 gives column 1 and 13 gives 2. The clamp keeps a click beyond the text
            // at the end of its piece.
            const int column = std::clamp((point.x() - margin + width / 2) / width, 0, characters);
            found = placeOfRow(screen_row.row, screen_row.first_character + static_cast<std::size_t>(column));
        }
        if (!found)
            last_end = placeOfRow(screen_row.row, screen_row.first_character + static_cast<std::size_t>(characters));
    });
    if (found)
        return *found;
    // A point above the text, or a view that shows no row, gives the start of the top row; a point
    // below all the text gives the end of the last piece drawn.
    if (above || !last_end)
        return placeOfRow(verticalScrollBar()->value(), 0);
    return *last_end;
}

void ConsoleView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton || rows() == 0)
        return;
    selecting_ = true;
    selection_.start(placeAt(event->position().toPoint()));
    selectionChanged();
}

void ConsoleView::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_)
        return;
    const QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls one row per mouse move. It happens before placeAt, so the
    // selection reaches the row just brought into view.
    if (point.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() >= viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    selection_.extend(placeAt(point));
    selectionChanged();
}

void ConsoleView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !selecting_)
        return;
    selecting_ = false;
    QClipboard* clipboard = QApplication::clipboard();
    // Fills the separate selection clipboard that X11 pastes with the middle button; the ordinary
    // clipboard is left alone.
    if (!selection_.empty() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void ConsoleView::contextMenuEvent(QContextMenuEvent* event)
{
    contextMenu_->popup(event->globalPos());
}

// Has to follow every change to selection_, as it keeps the copy action and the painted highlight
// in step with it.
void ConsoleView::selectionChanged()
{
    copyAction_->setEnabled(!selection_.empty());
    viewport()->update();
}

QString ConsoleView::selectedText() const
{
    return QString::fromUtf8(selection_.text(text_));
}

void ConsoleView::selectAll()
{
    selection_.select_all(text_);
    selectionChanged();
}

void ConsoleView::copySelection()
{
    // An empty selection must not wipe what the clipboard already holds.
    if (!selection_.empty())
        QApplication::clipboard()->setText(selectedText());
}

} // namespace tarvik
