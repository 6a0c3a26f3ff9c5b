#pragma once

#include "grade/compare.h"

#include <QDialog>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace tarvik {

// A visible case's input, expected and actual output side by side, with the
// first differing line marked in both outputs.
class CaseComparisonDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CaseComparisonDialog(QWidget* parent = nullptr);

    // The difference's line is marked in each output that has it (the
    // comparison numbers the lines of both texts alike, as the trailing and
    // exact modes do).
    void showCase(const QString& name, std::string_view verdict, const std::vector<std::string>& input,
                  std::string_view expected, std::string_view actual, const std::optional<Difference>& difference);

    QPlainTextEdit* inputView() const { return input_; }
    QPlainTextEdit* expectedView() const { return expected_; }
    QPlainTextEdit* actualView() const { return actual_; }
    QString summary() const;

private:
    QLabel* summary_ { nullptr };
    QPlainTextEdit* input_ { nullptr };
    QPlainTextEdit* expected_ { nullptr };
    QPlainTextEdit* actual_ { nullptr };
};

} // namespace tarvik
