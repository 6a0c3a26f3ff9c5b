/*
 * Lays out a worksheet on A4 pages and returns the PDF as bytes. worksheet_pdf sets up a writer
 * over a memory buffer, and paint_worksheet calls the painting functions in the order of the page.
 * They share one SheetPainter, whose y_ is where the next piece goes: a function asks for room,
 * draws at that height and moves on. Asking for room may start a new page and set y_ back to 0, so
 * the height is read only afterwards. Lengths in points are multiplied by points() to get device
 * units.
 */
#include "ui/worksheet_pdf.h"

#include "worksheet/worksheet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <algorithm>
#include <numeric>

namespace tarvik {
namespace {

constexpr int resolution = 300; // dots per inch of the PDF's layout
constexpr qreal margin_mm = 15;
constexpr qreal svg_dpi = 96;   // the flowchart's pixels
constexpr qreal narrowest_table_font = 5;

QString text(const std::string& value) { return QString::fromStdString(value); }

QFont sans(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont mono(qreal points)
{
    QFont font(QStringLiteral("Liberation Mono"));
    // If the named font is not installed, the hint asks Qt for another of fixed width, which
    // paint_program needs to cut lines by character count.
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    return font;
}

// Writes down the page, starting a new page when a piece does not fit.
class SheetPainter {
public:
    // The device must have its resolution and margins set already, as the page's size is read only
    // here.
    explicit SheetPainter(QPagedPaintDevice& device) : device_(device), painter_(&device)
    {
        const qreal dpi = device.logicalDpiY();
        // Device units per point: at 300 dots per inch, 300 / 72 is about 4.17.
        points_ = dpi / 72;
        width_ = device.width();
        height_ = device.height();
        painter_.setPen(QPen(Qt::black, 0.6 * points_));
    }

    qreal points() const { return points_; }
    qreal width() const { return width_; }
    QPainter& painter() { return painter_; }
    qreal y() const { return y_; }

    // Does not break the page; if y_ passes the foot, the next need() does.
    void skip(qreal height) { y_ += height; }
    // Room for `height` below, on a new page when this one has too little.
    void need(qreal height)
    {
        // At the top of a page nothing is gained by another one, so a piece taller than a page
        // does not leave an empty page before it.
        if (y_ > 0 && y_ + height > height_)
            newPage();
    }
    qreal pageHeight() const { return height_; }

    void newPage()
    {
        device_.newPage();
        y_ = 0;
    }

    // Text wrapped at words to the page's width, line by line across pages.
    void paragraph(const QString& value, const QFont& font, qreal indent = 0)
    {
        painter_.setFont(font);
        // Measured for the device, because metrics for the screen would give sizes in other units.
        const QFontMetricsF metrics(font, &device_);
        const QRectF room(indent, 0, width_ - indent, height_);
        const QRectF bounds = metrics.boundingRect(room, Qt::TextWordWrap, value);
        // Asks for the height of the whole wrapped text, so a paragraph that does not fit moves to
        // the next page in one piece.
        need(bounds.height());
        painter_.drawText(QRectF(indent, y_, width_ - indent, bounds.height()), Qt::TextWordWrap, value);
        y_ += bounds.height();
    }

    void heading(const QString& value)
    {
        y_ += 4 * points_;
        need(40 * points_); // never alone at a page's foot
        paragraph(value, sans(12, true));
        y_ += 3 * points_;
    }

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    qreal points_;
    qreal width_;
    qreal height_;
    qreal y_ { 0 };
};

void paint_title(SheetPainter& page, const Worksheet& sheet)
{
    // Both values go in with one arg() call, so a "%2" inside the title is not taken for a
    // placeholder.
    page.paragraph(QStringLiteral("Karta pracy: %1%2").arg(text(sheet.title), sheet.filled ? QStringLiteral(" (klucz)") : QString()),
                   sans(15, true));
    page.skip(8 * page.points());
    page.paragraph(QStringLiteral("Imię i nazwisko: ……………………………………………………    Klasa: ……………"), sans(11));
    page.skip(4 * page.points());
}

// The lines with their numbers; a line wider than the page goes on below,
// unnumbered.
void paint_program(SheetPainter& page, const Worksheet& sheet)
{
    page.heading(QStringLiteral("Program"));
    const QFont font = mono(9);
    page.painter().setFont(font);
    const QFontMetricsF metrics(font, page.painter().device());
    // At least two digits, so short programs keep the same margin; 120 lines need three, and the
    // number column is then five digits wide.
    const int digits = std::max<int>(2, static_cast<int>(std::to_string(sheet.program_lines.size()).size()));
    const qreal number_width = metrics.horizontalAdvance(QString(digits + 2, QLatin1Char('0')));
    const int columns = std::max(10, static_cast<int>((page.width() - number_width) / metrics.horizontalAdvance(QLatin1Char('M'))));
    const qreal line_height = metrics.lineSpacing();
    for (std::size_t k = 0; k < sheet.program_lines.size(); ++k) {
        QString line = text(sheet.program_lines[k]);
        // Done before the line is cut, so that each character takes one column.
        line.replace(QLatin1Char('\t'), QStringLiteral("    "));
        // The test for 0 gives an empty line its numbered row. With 80 columns, a line of 170
        // characters is cut at 0, 80 and 160 and takes three rows.
        for (qsizetype start = 0; start == 0 || start < line.size(); start += columns) {
            page.need(line_height);
            const QRectF row(0, page.y(), page.width(), line_height);
            // The rectangle ends one digit's width before the program text, so right-aligned
            // numbers keep a gap from it.
            if (start == 0)
                page.painter().drawText(row.adjusted(0, 0, number_width - page.width() - metrics.horizontalAdvance(QLatin1Char('0')), 0),
                                        Qt::AlignRight | Qt::AlignTop, QString::number(k + 1));
            page.painter().drawText(row.adjusted(number_width, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, line.mid(start, columns));
            page.skip(line_height);
        }
    }
}

void paint_report(SheetPainter& page, const Worksheet& sheet)
{
    page.heading(QStringLiteral("Raport sprawdzania"));
    for (const std::string& line : sheet.check_report)
        page.paragraph(text(line), mono(9));
}

void paint_flowchart(SheetPainter& page, const Worksheet& sheet)
{
    QSvgRenderer picture(QByteArray::fromStdString(sheet.flowchart_svg));
    if (!picture.isValid())
        return;
    // From pixels at 96 per inch to device units: at 300 dots per inch a picture 960 pixels wide
    // becomes 3000 units.
    const QSizeF natural = QSizeF(picture.defaultSize()) * (page.painter().device()->logicalDpiX() / svg_dpi);
    // The scale that fits both width and height, capped at 1 so that a small picture is not
    // enlarged.
    const auto fitted = [&](qreal height) { return std::min({ 1.0, page.width() / natural.width(), height / natural.height() }); };
    // On this page when the rest of it holds the picture at half its size
    // or more, otherwise on a page of its own.
    const qreal heading = 30 * page.points();
    const qreal whole_page = fitted(page.pageHeight() - heading);
    // A picture that fits a whole page at 0.8 but the rest of this one at 0.4 moves on, as 0.4 is
    // below 0.5. One that reaches only 0.3 even on a whole page stays if it gets 0.3 here. With
    // less room than the heading takes, the scale is negative and a new page starts.
    if (fitted(page.pageHeight() - page.y() - heading) < std::min(0.5, whole_page))
        page.newPage();
    page.heading(QStringLiteral("Schemat blokowy"));
    // Computed again, since the heading and perhaps a new page have moved y().
    const qreal scale = fitted(page.pageHeight() - page.y());
    const QSizeF size = natural * scale;
    picture.render(&page.painter(), QRectF(QPointF((page.width() - size.width()) / 2, page.y()), size));
    page.skip(size.height());
}

// What each column's texts need, with room to write in.
std::vector<qreal> natural_widths(const Worksheet& sheet, const QFontMetricsF& metrics)
{
    const qreal padding = metrics.horizontalAdvance(QStringLiteral("MM"));
    const qreal room = metrics.horizontalAdvance(QStringLiteral("MMMM"));
    std::vector<qreal> widths;
    for (std::size_t column = 0; column < sheet.header.size(); ++column) {
        qreal needed = metrics.horizontalAdvance(text(sheet.header[column]));
        // Each row must have a cell for every header column; only paint_row copes with shorter
        // ones.
        for (const std::vector<std::string>& row : sheet.rows)
            needed = std::max(needed, metrics.horizontalAdvance(text(row[column])));
        // Every column but the first gets writing room for at least four letters M, and the third
        // for twelve.
        if (column > 0)
            needed = std::max(needed, room * (column == 2 ? 3 : 1));
        widths.push_back(needed + padding);
    }
    return widths;
}

qreal sum(const std::vector<qreal>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

void paint_row(SheetPainter& page, const std::vector<qreal>& widths, const std::vector<QString>& cells, qreal height, bool header)
{
    QPainter& painter = page.painter();
    qreal x = 0;
    const qreal inset = 2 * page.points();
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const QRectF cell(x, page.y(), widths[column], height);
        if (header)
            painter.fillRect(cell, QColor(0xdd, 0xdd, 0xdd));
        painter.drawRect(cell);
        // A row may have fewer cells than there are columns; the rest are drawn as empty boxes.
        const QString value = column < cells.size() ? cells[column] : QString();
        const QString shown = painter.fontMetrics().elidedText(value, Qt::ElideRight, static_cast<int>(widths[column] - 2 * inset));
        painter.drawText(cell.adjusted(inset, 0, -inset, 0), Qt::AlignVCenter | Qt::AlignLeft, shown);
        x += widths[column];
    }
    page.skip(height);
}

std::vector<QString> texts(const std::vector<std::string>& cells)
{
    std::vector<QString> converted;
    for (const std::string& cell : cells)
        converted.push_back(text(cell));
    return converted;
}

void paint_table(SheetPainter& page, const Worksheet& sheet)
{
    page.heading(QStringLiteral("Tabela śledzenia"));
    QFont header_font = sans(8, true);
    QFont cell_font = sans(8);
    // Narrower letters for a table wider than the page.
    const qreal natural = sum(natural_widths(sheet, QFontMetricsF(header_font, page.painter().device())));
    if (natural > page.width()) {
        // A table 1.25 times as wide as the page gets 8 / 1.25 = 6.4 points. One twice as wide
        // would need 4 and stops at 5.
        const qreal points = std::max(narrowest_table_font, 8 * page.width() / natural);
        header_font.setPointSizeF(points);
        cell_font.setPointSizeF(points);
    }
    // Measured again, because the font may have shrunk. The bold header font is used for all
    // cells, so the plain ones fit too.
    std::vector<qreal> widths = natural_widths(sheet, QFontMetricsF(header_font, page.painter().device()));
    // Makes the columns fill the page exactly. It is below 1 when the table is too wide even at
    // the smallest font; paint_row then shortens texts with an ellipsis.
    const qreal stretch = page.width() / sum(widths);
    for (qreal& width : widths)
        width *= stretch;
    const qreal line = QFontMetricsF(cell_font, page.painter().device()).height();
    // An unfilled sheet gets taller rows to write in by hand.
    const qreal row_height = line * (sheet.filled ? 1.5 : 2.0);
    const std::vector<QString> header = texts(sheet.header);
    auto paint_header = [&] {
        page.painter().setFont(header_font);
        paint_row(page, widths, header, line * 1.6, true);
        page.painter().setFont(cell_font);
    };
    constexpr std::size_t rows_under_header = 5; // or all, when there are fewer
    // Keeps the header together with the first rows: two rows reserve three, the extra one leaving
    // room for the "…" row, and long tables reserve five.
    page.need(line * 1.6 + row_height * static_cast<qreal>(std::min(sheet.rows.size() + 1, rows_under_header)));
    paint_header();
    // A copy, so that the one-cell "…" row is added after the widths were measured and the sheet
    // stays unchanged.
    std::vector<std::vector<std::string>> rows = sheet.rows;
    if (sheet.rows_cut)
        rows.push_back({ "…" });
    for (const std::vector<std::string>& row : rows) {
        // Checked here and not through need(), because the header has to be repeated on each new
        // page.
        if (page.y() + row_height > page.pageHeight()) {
            page.newPage();
            paint_header();
        }
        paint_row(page, widths, texts(row), row_height, false);
    }
}

void paint_questions(SheetPainter& page, const Worksheet& sheet)
{
    if (sheet.questions.empty())
        return;
    page.heading(QStringLiteral("Pytania"));
    for (std::size_t k = 0; k < sheet.questions.size(); ++k) {
        const WorksheetQuestion& question = sheet.questions[k];
        // The question goes in last, so a "%1" in its text is left as it is.
        page.paragraph(QStringLiteral("%1. %2").arg(k + 1).arg(text(question.question)), sans(10));
        const QString answer = sheet.filled ? text(question.answer) : QStringLiteral("……………………………………………………………………");
        page.paragraph(QStringLiteral("Odpowiedź: %1").arg(answer), sans(10), 12 * page.points());
        page.skip(4 * page.points());
    }
}

} // namespace

void paint_worksheet(const Worksheet& sheet, QPagedPaintDevice& device)
{
    // Its painter ends when this function returns, which completes the document in the device.
    SheetPainter page(device);
    paint_title(page, sheet);
    paint_program(page, sheet);
    // Without a passed check the sheet ends with the report, and has no flowchart, table or
    // questions.
    if (!sheet.passed()) {
        paint_report(page, sheet);
        return;
    }
    paint_flowchart(page, sheet);
    paint_table(page, sheet);
    paint_questions(page, sheet);
}

QByteArray worksheet_pdf(const Worksheet& sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Resolution and layout come before painting, since SheetPainter takes its measures when
        // it is created.
        writer.setResolution(resolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(margin_mm, margin_mm, margin_mm, margin_mm), QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("Karta pracy: %1").arg(text(sheet.title)));
        writer.setCreator(QStringLiteral("Tarvik"));
        paint_worksheet(sheet, writer);
    }
    return bytes;
}

} // namespace tarvik
