#pragma once

#include "diagram/flowchart.h"

#include <QWidget>

#include <memory>
#include <optional>

class QGraphicsPathItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QSvgRenderer;

namespace tarvik {

struct CheckReport;
struct StepSite;
class UserDialogs;

// The "Schemat blokowy" panel: the flowchart of the program that last passed
// the check, drawn from the core's SVG. While stepping, the block about to
// run stands out, with the arrows the last step took. A click on a block, or
// Enter on the block chosen with the arrow keys, chooses its line; the
// editor's line marks its blocks. "Zapisz schemat…" saves the picture as SVG
// or PNG. The picture grows with the zoom.
class FlowchartPanel final : public QWidget {
    Q_OBJECT

public:
    explicit FlowchartPanel(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~FlowchartPanel() override;

    // The program of the last check; a failed check shows none.
    void showProgram(const CheckReport& report);
    // No picture, and why.
    void showNothing(const QString& why);
    // The step about to run (none once the run ended) and the arrows from the last step done.
    void showStep(const StepSite* next, const StepSite* last, std::optional<bool> condition);
    void markLine(int line);

    QGraphicsView* view() const { return view_; }
    const Flowchart& chart() const { return chart_; }
    const std::string& svg() const { return svg_; }
    // The block standing out for the step, and the one chosen; -1 for none.
    int currentBlock() const { return current_; }
    int chosenBlock() const { return chosen_; }
    // The arrows of the last step, marked.
    const std::vector<int>& path() const { return path_; }
    QPushButton* saveButton() const { return saveButton_; }
    QImage picture(qreal scale) const;

signals:
    void lineChosen(int line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void choose(int block);
    void chooseAt(QPointF scene_point);
    void save();
    void fitZoom();
    void clearMarks();

    UserDialogs& dialogs_;
    QLabel* notice_;
    QGraphicsScene* scene_;
    QGraphicsView* view_;
    QPushButton* saveButton_;
    std::unique_ptr<QSvgRenderer> renderer_;
    Flowchart chart_;
    std::string svg_;
    std::vector<QGraphicsPathItem*> marks_; // the step's block and arrows, and the chosen blocks
    QGraphicsPathItem* chosenMark_ { nullptr };
    std::vector<int> path_;
    int current_ { -1 };
    int chosen_ { -1 };
    qreal basePoints_;
};

} // namespace tarvik
