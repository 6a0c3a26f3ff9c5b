/*
 * Shows the variables of a run as a table of name, type and value. start() builds the rows from
 * the check report, and showValues() then replaces the stored values and the marks of what
 * changed. The view reads these back through data() each time it draws a cell, so the model keeps
 * its own copy of the store. start() has to come before showValues(), because it records which row
 * belongs to each symbol. VariablesPanel only sets up the view and passes its calls on to the
 * model.
 */
#include "ui/variables_panel.h"

#include "analysis/check_source.h"
#include "interp/variable_store.h"
#include "trace/trace_table.h"
#include "ui/colours.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <vector>

namespace tarvik {

// The rows of the panel: a copy of the values, formatted only for the rows in view.
class VariablesModel final : public QAbstractTableModel {
public:
    enum Column { name_column, type_column, value_column, columns };

    using QAbstractTableModel::QAbstractTableModel;

    void start(const CheckReport& report)
    {
        beginResetModel();
        rows_.clear();
        for (const Symbol symbol : report.symbols.in_order()) {
            // The size before the push is the index of the row about to be added, so the first
            // symbol gets row 0.
            row_of(symbol) = static_cast<int>(rows_.size());
            rows_.push_back({ QString::fromStdString(report.symbols.name(symbol)), symbol });
        }
        separator_ = report.separator;
        store_.clear();
        // Kept as long as rows_, since data() looks up changed_ by row number.
        changed_.assign(rows_.size(), false);
        endResetModel();
    }

    void setColours(const Colours& colours)
    {
        // Only the address is kept, so the colours must outlive the model or the next call.
        colours_ = &colours;
        // With no rows the last index would be row -1, which is not a valid cell to report.
        if (!rows_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
    }

    void showValues(const VariableStore& store, std::span<const Symbol> changed)
    {
        store_ = store;
        // The marks of the previous step go first, so only the symbols passed now stand out.
        changed_.assign(rows_.size(), false);
        // Each symbol must come from the report given to start(); row_of has no check for others.
        for (const Symbol symbol : changed)
            changed_[static_cast<std::size_t>(row_of(symbol))] = true;
        if (!rows_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
    }

    // A valid parent is a cell, and cells in a flat table have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case name_column: return QStringLiteral("Nazwa");
        case type_column: return QStringLiteral("Typ");
        case value_column: return QStringLiteral("Wartość");
        }
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto row = static_cast<std::size_t>(index.row());
        const Symbol symbol = rows_[row].symbol;
        // Asks the stored values whether the declaration has run; the symbol's own type is known
        // from the check and would not tell.
        const bool declared = store_.type_now(symbol) != type_none;
        switch (role) {
        case Qt::DisplayRole: return text(index.column(), row, declared);
        case Qt::FontRole:
            if (changed_[row]) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::BackgroundRole: return changed_[row] ? QVariant(colours_->changed_row) : QVariant();
        case Qt::ForegroundRole: return declared ? QVariant() : QVariant(colours_->undeclared);
        }
        return {};
    }

private:
    struct Row {
        QString name;
        Symbol symbol;
    };

    // Types index the outer array from 1, so type 1 uses element 0 and type 3 element 2; type_none
    // has no place here.
    int& row_of(Symbol symbol) { return rows_of_[static_cast<std::size_t>(symbol.type) - 1][static_cast<std::size_t>(symbol.slot)]; }

    QVariant text(int column, std::size_t row, bool declared) const
    {
        const Symbol symbol = rows_[row].symbol;
        switch (column) {
        case name_column: return rows_[row].name;
        case type_column:
            // Taken from the symbol, so the type shows even while the name is still undeclared and
            // its value cell is empty.
            return symbol.type == type_int ? QStringLiteral("int") : symbol.type == type_float ? QStringLiteral("float") : QStringLiteral("bool");
        case value_column: return declared ? QString::fromStdString(format_value(symbol, store_, separator_)) : QString();
        }
        return {};
    }

    std::vector<Row> rows_;
    std::array<std::array<int, SymbolTable::capacity>, 3> rows_of_ {};
    VariableStore store_;
    std::vector<bool> changed_;
    char separator_ { '.' };
    const Colours* colours_ { &colours_of(Contrast::normal) };
};

// The model is a child of the panel; the table gets its parent when the layout takes it in.
VariablesPanel::VariablesPanel(QWidget* parent) : QWidget(parent), model_(new VariablesModel(this)), table_(new QTableView)
{
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for all rows spares the view from measuring their contents.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(VariablesModel::name_column, 90);
    table_->setColumnWidth(VariablesModel::type_column, 50);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
}

VariablesPanel::~VariablesPanel() = default;

void VariablesPanel::start(const CheckReport& report) { model_->start(report); }

// An empty report leaves no rows, no values and no marks.
void VariablesPanel::clear() { model_->start(CheckReport {}); }

void VariablesPanel::setColours(const Colours& colours) { model_->setColours(colours); }

void VariablesPanel::showValues(const VariableStore& store, std::span<const Symbol> changed) { model_->showValues(store, changed); }

} // namespace tarvik
