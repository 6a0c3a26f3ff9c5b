#pragma once

#include "ui/user_dialogs.h"
#include "trace/trace_rows.h"

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tarvik {

class TimelineBar;
class TraceModel;
class UserDialogs;

// The "Tabela śledzenia" panel: the rows of the trace table as the run goes,
// the newest at the bottom, and "Zapisz tabelę…", which writes the header and
// the rows kept as CSV. A line above the table says when older rows, or older
// steps to go back to, are no longer kept. The rows stay after the run ends.
// The column obliczenie is shown, and saved, while "Pokaż obliczenia" is on.
// Under the table, the timeline; a click on a row, or Enter, chooses its
// step as the timeline does.
class TracePanel final : public QWidget {
    Q_OBJECT

public:
    explicit TracePanel(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TracePanel() override;

    // The header of a run about to start, with no rows.
    void start(std::vector<std::string> header);
    // The rows, for the run to add to and cut back; refresh() shows them.
    TraceRows& rows() { return rows_; }
    // The earliest step a step back reaches: above 0 once older ones were dropped.
    void setEarliestStep(std::uint64_t step);
    void refresh();
    // No header and no rows: another text is in the editor.
    void clear();

    std::string csv(CsvForm form = CsvForm::plain) const;
    void saveTable();

    QTableView* table() const { return table_; }
    QLabel* notice() const { return notice_; }
    QPushButton* saveButton() const { return saveButton_; }
    QCheckBox* calculationSwitch() const { return showCalculation_; }
    TimelineBar* timeline() const { return timeline_; }

signals:
    // The user chose the moment after step `step`, by a row or the timeline.
    void stepChosen(std::uint64_t step);

private:
    void updateNotice();
    bool hasCalculation() const;
    void showCalculation();
    void chooseRow(const QModelIndex& index);

    UserDialogs& dialogs_;
    std::vector<std::string> header_;
    TraceRows rows_;
    std::uint64_t earliestStep_ { 0 };
    TraceModel* model_;
    QLabel* notice_;
    QTableView* table_;
    QPushButton* saveButton_;
    QCheckBox* showCalculation_;
    TimelineBar* timeline_;
};

} // namespace tarvik
