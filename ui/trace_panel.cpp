/*
 * Shows the trace rows of a run through a model that reads the panel's own header and rows. The
 * run changes the rows directly through rows(), and the views learn of it when refresh() calls the
 * model's sync(); start() replaces the header and resets everything. A chosen row and a moved
 * timeline both leave the panel as stepChosen. Saving bypasses the model and works from the stored
 * rows.
 */
#include "ui/trace_panel.h"

#include "text/safe_write.h"
#include "trace/trace_table.h"
#include "ui/host_text.h"
#include "ui/timeline_bar.h"
#include "ui/user_dialogs.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvik {
namespace {

// A cell shows at most this many characters, its line breaks as arrows.
constexpr qsizetype shown_characters = 200;

// UTF-8 takes at most 4 bytes a character, so the first 800 bytes are enough for 200 characters
// and a huge cell is not decoded whole. A character split at byte 800 lies beyond the 200 kept, so
// its broken half is never shown.
QString shown_text(std::string_view cell)
{
    QString text = QString::fromUtf8(cell.data(), static_cast<qsizetype>(std::min<std::size_t>(cell.size(), 4 * shown_characters)));
    if (text.size() > shown_characters || cell.size() > 4 * shown_characters)
        text = text.left(shown_characters) + QStringLiteral("…");
    // Replacing after the cut means a line break counts as one character towards the limit, though
    // it shows as three.
    text.replace(QLatin1Char('\n'), QStringLiteral(" ↵ "));
    return text;
}

} // namespace

// The kept rows as a table. The rows change while a run goes on; sync()
// tells the views what changed since they were last told.
class TraceModel final : public QAbstractTableModel {
public:
    TraceModel(const std::vector<std::string>& header, const TraceRows& rows, QObject* parent)
        : QAbstractTableModel(parent), header_(header), rows_(rows)
    {
    }

    // A full reset makes the views read the columns again too, which a new header needs.
    void reset()
    {
        beginResetModel();
        shownRows_ = static_cast<int>(rows_.size());
        shownDropped_ = rows_.dropped();
        endResetModel();
    }

    // Compares the rows with what the views last knew. Going from 10 rows to 13 inserts rows 10 to
    // 12; cutting back from 13 to 9 removes rows 9 to 12.
    void sync()
    {
        const int rows = static_cast<int>(rows_.size());
        // Dropping old rows shifts the number of each row that remains, even when the count stays
        // the same, so comparing counts would miss it.
        if (rows_.dropped() != shownDropped_) {
            reset();
        } else if (rows > shownRows_) {
            beginInsertRows({}, shownRows_, rows - 1);
            // Qt expects rowCount() to give the old count until the begin call and the new one by
            // the end call, so the count changes between the two.
            shownRows_ = rows;
            endInsertRows();
        } else if (rows < shownRows_) {
            beginRemoveRows({}, rows, shownRows_ - 1);
            shownRows_ = rows;
            endRemoveRows();
        }
    }

    // Gives the count the views were told, not rows_.size(), which may already have moved on
    // during a run.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownRows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(header_.size()); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return QString::fromStdString(header_[static_cast<std::size_t>(section)]);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return shown_text(rows_.cell(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column())));
    }

private:
    // References to the panel's members, not copies: the panel changes them in place and then
    // calls reset() or sync().
    const std::vector<std::string>& header_;
    const TraceRows& rows_;
    int shownRows_ { 0 };
    std::uint64_t shownDropped_ { 0 };
};

TracePanel::TracePanel(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
    , model_(new TraceModel(header_, rows_, this))
    , notice_(new QLabel)
    , table_(new QTableView)
    , saveButton_(new QPushButton(QStringLiteral("Zapisz tabelę…")))
    , showCalculation_(new QCheckBox(QStringLiteral("Pokaż obliczenia")))
    , timeline_(new TimelineBar)
{
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed height taken from the font spares the view from measuring the contents of each row
    // in a long trace.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setDefaultSectionSize(70);
    notice_->setWordWrap(true);
    notice_->hide();
    saveButton_->setEnabled(false);
    connect(saveButton_, &QPushButton::clicked, this, &TracePanel::saveTable);
    connect(showCalculation_, &QCheckBox::toggled, this, &TracePanel::showCalculation);
    connect(table_, &QTableView::clicked, this, &TracePanel::chooseRow);
    connect(table_, &QTableView::activated, this, &TracePanel::chooseRow);
    connect(timeline_, &TimelineBar::stepChosen, this, &TracePanel::stepChosen);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(notice_, 1);
    buttons->addStretch();
    buttons->addWidget(showCalculation_);
    buttons->addWidget(saveButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(table_);
    layout->addWidget(timeline_);
}

TracePanel::~TracePanel() = default;

// The new header and the emptied rows must be in place before the model is reset, since the views
// then ask for both. The column settings come after it, when the new columns exist.
void TracePanel::start(std::vector<std::string> header)
{
    header_ = std::move(header);
    rows_.clear();
    earliestStep_ = 0;
    timeline_->clear();
    model_->reset();
    table_->setColumnWidth(2, 180); // instrukcja
    // The header may have gained the calculation column, so the state of the check box is applied
    // again.
    showCalculation();
    saveButton_->setEnabled(true);
    updateNotice();
}

void TracePanel::clear()
{
    start({});
    // start() enables the button, so it is disabled afterwards.
    saveButton_->setEnabled(false);
}

void TracePanel::setEarliestStep(std::uint64_t step)
{
    earliestStep_ = step;
}

void TracePanel::refresh()
{
    // The model goes first: the view can scroll only to rows it has been told about.
    model_->sync();
    table_->scrollToBottom();
    updateNotice();
}

void TracePanel::updateNotice()
{
    QStringList lines;
    if (rows_.dropped() > 0)
        lines << host_text(HostMessage::window_lines_dropped, QString::number(rows_.dropped()));
    if (earliestStep_ > 0)
        lines << host_text(HostMessage::history_reach, QString::number(earliestStep_));
    notice_->setText(lines.join(QLatin1Char('\n')));
    notice_->setVisible(!lines.isEmpty());
}

// Row k of those kept is the one of step `dropped + k + 1`.
void TracePanel::chooseRow(const QModelIndex& index)
{
    // With 500 rows dropped, row 0 stands for step 501.
    if (index.isValid())
        emit stepChosen(rows_.dropped() + static_cast<std::uint64_t>(index.row()) + 1);
}

// The size is checked before the column is read, so the empty header left by clear() is handled.
// The name is checked too, because another column may stand at that position.
bool TracePanel::hasCalculation() const
{
    return header_.size() > TraceTable::calculation_column && header_[TraceTable::calculation_column] == "obliczenie";
}

void TracePanel::showCalculation()
{
    if (!hasCalculation())
        return;
    const int column = static_cast<int>(TraceTable::calculation_column);
    table_->setColumnHidden(column, !showCalculation_->isChecked());
    if (showCalculation_->isChecked())
        table_->setColumnWidth(column, 240);
}

// Follows the check box, so the file has the same columns as the table. The cells come from rows_,
// so the 200-character limit on shown text does not apply.
std::string TracePanel::csv(CsvForm form) const
{
    const bool leave_out = hasCalculation() && !showCalculation_->isChecked();
    return trace_csv(header_, rows_, form, leave_out ? std::optional(TraceTable::calculation_column) : std::nullopt);
}

void TracePanel::saveTable()
{
    const TableFile file = dialogs_.saveTableFileName(this);
    // An empty path means the user cancelled.
    if (file.path.isEmpty())
        return;
    // encodeName() turns the path into the bytes the file system uses for names.
    const Result<Done> written = write_file_safely(QFile::encodeName(file.path).toStdString(), csv(file.form));
    if (!written)
        dialogs_.showMessage(this, host_text(HostMessage::cannot_save_file, QString::fromLocal8Bit(written.reason())));
}

} // namespace tarvik
