#pragma once

#include "grade/results.h"
#include "grade/task_folder.h"
#include "ui/colours.h"

#include <QDockWidget>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvik {

// The dock that shows a task's statement and lists its cases with their results: a case's name and
// result, the first differing line of a visible case that is wrong, and the
// count of cases passed. It is never given a hidden case's text.
class TestsPanel final : public QDockWidget {
    Q_OBJECT

public:
    enum Column { name_column, result_column, difference_column };

    explicit TestsPanel(QWidget* parent = nullptr);

    // Lists the cases without results.
    void showTask(const QString& folder, const Task& task);
    // Marks every listed case as waiting for its result.
    void showRunning();
    void showResult(std::size_t task_case, const CaseResult& result, bool comparable);
    void showPassed(int passed, int total);
    void setColours(const Colours& colours);

    QTreeWidget* table() const { return table_; }
    QPlainTextEdit* statement() const { return statement_; }
    QString taskTitle() const;
    QString summary() const;

signals:
    // Double-click or Enter on a case's row.
    void caseActivated(std::size_t task_case);

private:
    void colourResult(QTreeWidgetItem& item) const;

    const Colours* colours_ { &colours_of(Contrast::normal) };
    QLabel* task_ { nullptr };
    QPlainTextEdit* statement_ { nullptr }; // the task's zadanie.md, above the results
    QLabel* summary_ { nullptr };
    QTreeWidget* table_ { nullptr };
};

} // namespace tarvik
