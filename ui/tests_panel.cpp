/*
 * Builds the dock whose table keeps its rows in the order of the task's cases, so that a row's
 * index doubles as the case number in showResult() and caseActivated. showTask() lists the cases,
 * showRunning() marks them as waiting, showResult() fills in one row at a time and showPassed()
 * replaces the summary line. Whether a case passed is stored on its row, which lets setColours()
 * repaint old results without being given them again.
 */
#include "ui/tests_panel.h"

#include "grade/text_report.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvik {
namespace {


// Qt keeps a tool tip for each cell, so the text is set on every column. The loop relies on the
// Column values being consecutive, with name_column first and difference_column last.
void set_row_tool_tip(QTreeWidgetItem& item, const QString& text)
{
    for (int column = TestsPanel::name_column; column <= TestsPanel::difference_column; ++column)
        item.setToolTip(column, text);
}

} // namespace

TestsPanel::TestsPanel(QWidget* parent) : QDockWidget(QStringLiteral("Testy"), parent)
{
    // QMainWindow::saveState() and restoreState() tell docks apart by object name, so a changed
    // name no longer matches a layout saved under the old one.
    setObjectName(QStringLiteral("testsPanel"));
    auto* contents = new QWidget;
    task_ = new QLabel;
    // The title comes from the task's own text, and by default a QLabel guesses whether its text
    // is markup. As plain text, a title such as "a<b>c" shows as written.
    task_->setTextFormat(Qt::PlainText);
    statement_ = new QPlainTextEdit;
    statement_->setReadOnly(true);
    statement_->setAccessibleName(QStringLiteral("Treść zadania"));
    // About twelve lines of the statement show at once; the rest scrolls, which leaves height for
    // the table.
    statement_->setMaximumHeight(statement_->fontMetrics().lineSpacing() * 12);
    statement_->hide();
    summary_ = new QLabel;
    summary_->setTextFormat(Qt::PlainText);
    table_ = new QTreeWidget;
    table_->setHeaderLabels({ QStringLiteral("Test"), QStringLiteral("Wynik"), QStringLiteral("Pierwsza różnica") });
    table_->setRootIsDecorated(false);
    table_->setUniformRowHeights(true);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->header()->setStretchLastSection(true);
    table_->setAccessibleName(QStringLiteral("Testy"));
    table_->setAccessibleDescription(QStringLiteral("Przypadki testowe zadania z wynikiem; Enter na nieudanym otwiera porównanie"));
    // The row index is the case number only while the rows stay as showTask() added them: sorting
    // the table or adding other top-level rows would report the wrong case.
    connect(table_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit caseActivated(static_cast<std::size_t>(table_->indexOfTopLevelItem(item))); });

    // The widgets above were created without a parent. Adding them to this layout gives them to
    // contents, and setWidget() gives contents to the dock, which then deletes them all.
    auto* layout = new QVBoxLayout(contents);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(task_);
    layout->addWidget(statement_);
    layout->addWidget(table_);
    layout->addWidget(summary_);
    setWidget(contents);
}

QString TestsPanel::summary() const { return summary_->text(); }

QString TestsPanel::taskTitle() const { return task_->text(); }

// Starts afresh for a task: the title falls back to the folder's own name when the statement
// yields none, so ".../sumy" shows as "Zadanie: sumy". An empty statement hides its pane rather
// than leaving a blank box.
void TestsPanel::showTask(const QString& folder, const Task& task)
{
    const QString statement = QString::fromUtf8(task.statement);
    const QString title = QString::fromStdString(statement_title(task.statement));
    task_->setText(QStringLiteral("Zadanie: ") + (title.isEmpty() ? QDir(folder).dirName() : title));
    task_->setToolTip(QDir::toNativeSeparators(folder));
    statement_->setPlainText(statement);
    statement_->setVisible(!statement.isEmpty());
    // This deletes the old rows together with the pass marks stored on them, so no result of the
    // previous task is repainted later.
    table_->clear();
    for (const TaskCase& task_case : task.cases) {
        auto* item = new QTreeWidgetItem({ QString::fromStdString(task_case.name) });
        if (task_case.hidden)
            set_row_tool_tip(*item, QStringLiteral("Test ukryty: widać tylko jego wynik."));
        table_->addTopLevelItem(item);
    }
    table_->resizeColumnToContents(name_column);
    summary_->setText(QStringLiteral("Testów: ") + QString::number(task.cases.size()));
}

void TestsPanel::showRunning()
{
    for (int row = 0; row < table_->topLevelItemCount(); ++row)
        table_->topLevelItem(row)->setText(result_column, QStringLiteral("…"));
    summary_->setText(QStringLiteral("Trwa uruchamianie testów…"));
}

void TestsPanel::showResult(std::size_t task_case, const CaseResult& result, bool comparable)
{
    // topLevelItem() returns null for an index outside the table, so a result for a case that is
    // not listed is dropped.
    QTreeWidgetItem* item = table_->topLevelItem(static_cast<int>(task_case));
    if (!item)
        return;
    const std::string_view verdict = verdict_text(result.verdict);
    // The verdict is a string_view, which need not end in a null character, so its length is
    // passed along.
    item->setText(result_column, QString::fromUtf8(verdict.data(), static_cast<qsizetype>(verdict.size())));
    // colourResult() reads this mark, so it has to be stored before the call below.
    item->setData(result_column, Qt::UserRole, result.verdict == Verdict::ok);
    colourResult(*item);
    if (comparable)
        set_row_tool_tip(*item, QStringLiteral("Kliknij dwukrotnie, aby porównać wyjście z oczekiwanym."));
    if (result.difference) {
        const QString difference = QString::fromStdString(difference_text(*result.difference));
        item->setText(difference_column, difference);
        item->setToolTip(difference_column, difference); // the column is often too narrow for it
    }
    table_->resizeColumnToContents(result_column);
}

void TestsPanel::setColours(const Colours& colours)
{
    // Only the address is kept, so the Colours object must outlive the panel or its next
    // setColours() call.
    colours_ = &colours;
    for (int row = 0; row < table_->topLevelItemCount(); ++row)
        colourResult(*table_->topLevelItem(row));
}

// A row that has had no result holds an invalid QVariant here and keeps its default colour; that
// is how waiting differs from failed.
void TestsPanel::colourResult(QTreeWidgetItem& item) const
{
    const QVariant passed = item.data(result_column, Qt::UserRole);
    if (passed.isValid())
        item.setForeground(result_column, passed.toBool() ? colours_->passed : colours_->failed);
}

void TestsPanel::showPassed(int passed, int total)
{
    summary_->setText(QStringLiteral("Zaliczone: ") + QString::number(passed) + QLatin1Char('/') + QString::number(total));
}

} // namespace tarvik
