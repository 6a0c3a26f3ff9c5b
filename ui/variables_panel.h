#pragma once

#include "analysis/symbol_table.h"

#include <QWidget>

#include <span>

class QTableView;

namespace tarvik {

struct CheckReport;
class VariableStore;
class VariablesModel;
struct Colours;

// The "Zmienne" panel: every declared name with its type and value, in the
// order of the declarations in the text. The values the last step set stand
// out; names whose declaration has not run yet are greyed. The last values
// shown stay after the run ends.
class VariablesPanel final : public QWidget {
    Q_OBJECT

public:
    explicit VariablesPanel(QWidget* parent = nullptr);
    ~VariablesPanel() override;

    // The names of a run about to start, none declared yet.
    void start(const CheckReport& report);
    void showValues(const VariableStore& store, std::span<const Symbol> changed);
    // No names: another text is in the editor.
    void clear();
    void setColours(const Colours& colours);

    QTableView* table() const { return table_; }

private:
    VariablesModel* model_;
    QTableView* table_;
};

} // namespace tarvik
