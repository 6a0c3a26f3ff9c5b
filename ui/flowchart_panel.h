#pragma once

#include "diagram/flowchart.h"

#include <QWidget>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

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
// run stands out, with the arrows that led to it; the arrows the run passed
// before are traced more lightly (a step back takes its arrows off again).
// The panel follows the steps while it is shown. A click on a block, or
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
    // A stepped run: its start, each step it takes forward, a step back to
    // `steps` steps done, and the step about to run at a pause (none once it ended).
    void startRun();
    void stepTaken(const StepSite& site, std::uint64_t number, std::optional<bool> condition);
    void wentBack(std::uint64_t steps);
    void showStep(const StepSite* next);
    void markLine(int line);

    QGraphicsView* view() const { return view_; }
    const Flowchart& chart() const { return chart_; }
    const std::string& svg() const { return svg_; }
    // The block standing out for the step, and the one chosen; -1 for none.
    int currentBlock() const { return current_; }
    int chosenBlock() const { return chosen_; }
    // The arrows that led to the step about to run, and how often the run
    // passed each arrow before, as marked.
    const std::vector<int>& path() const { return path_; }
    const std::vector<std::uint32_t>& passes() const { return passes_; }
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
    void clearTrail();
    int blockOfStep(const StepSite& site) const;
    const std::vector<int>& cachedRoute(int from, int to, std::optional<bool> condition);

    // A step taken: the last drawn block and its test's outcome after it, and
    // how many arrows it added at the end of trailArrows_.
    struct Taken {
        int block { -1 };
        std::optional<bool> condition;
        std::uint32_t arrows { 0 };
    };
    static constexpr std::size_t max_taken = 100'000;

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
    std::unordered_map<int, int> stepBlocks_; // a step's first token to its block
    std::map<std::tuple<int, int, int>, std::vector<int>> routes_;
    std::deque<Taken> taken_;
    std::uint64_t firstTaken_ { 1 }; // the number of taken_.front()
    std::deque<int> trailArrows_;
    std::vector<std::uint32_t> passes_; // per arrow
    bool traced_ { false };             // some arrow was passed since passes_ was cleared
    int current_ { -1 };
    int chosen_ { -1 };
    qreal basePoints_;
};

} // namespace tarvik
