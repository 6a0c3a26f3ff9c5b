/*
 * Draws a checked program as a flowchart and follows a run on it. showProgram lays out the blocks,
 * renders them as SVG in the scene and resets all state tied to the old chart; showNothing empties
 * the panel and gives the reason. During a run stepTaken and wentBack keep a trace of steps and
 * arrows, from which showStep draws marks over the picture. Blocks and arrows are referred to by
 * their index in chart_, so routes, counts and marks are valid for one chart only. A block picked
 * in the panel is announced by lineChosen, and markLine picks one from outside.
 */
#include "ui/flowchart_panel.h"

#include "analysis/check_source.h"
#include "diagram/flowchart_layout.h"
#include "diagram/flowchart_svg.h"
#include "diagram/program_blocks.h"
#include "diagram/program_shape.h"
#include "interp/code.h"
#include "text/safe_write.h"
#include "ui/host_text.h"
#include "ui/user_dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace tarvik {
namespace {

// Dark enough on white for 8:1, and thick, so that it shows on a projector.
const QColor step_colour(0x00, 0x47, 0xab);
const QColor trail_colour(0x7f, 0xa3, 0xd5);
const QColor chosen_colour(0x33, 0x33, 0x33);
constexpr qreal mark_grow = 4;

// Gives the block's shape grown by mark_grow on every side, so a mark runs around the drawn block
// and not over its edge: a box of 100 by 40 gets an outline of 108 by 48.
QPainterPath outline(const PlacedBlock& placed)
{
    const Box& b = placed.box;
    const QRectF r = QRectF(b.x, b.y, b.width, b.height).adjusted(-mark_grow, -mark_grow, mark_grow, mark_grow);
    QPainterPath path;
    switch (placed.block.kind) {
    case BlockKind::start:
    // A corner radius of half the height makes the ends full half circles.
    case BlockKind::stop: path.addRoundedRect(r, r.height() / 2, r.height() / 2); break;
    case BlockKind::instruction: path.addRect(r); break;
    case BlockKind::input:
    case BlockKind::output:
        // A parallelogram with a slant of 12. The first point is repeated at the end because
        // addPolygon does not close the path itself.
        path.addPolygon(QPolygonF({ { r.left() + 12, r.top() }, r.topRight(), { r.right() - 12, r.bottom() }, r.bottomLeft(), { r.left() + 12, r.top() } }));
        break;
    case BlockKind::condition:
        path.addPolygon(QPolygonF({ { r.center().x(), r.top() }, { r.right(), r.center().y() }, { r.center().x(), r.bottom() },
                                    { r.left(), r.center().y() }, { r.center().x(), r.top() } }));
        break;
    }
    return path;
}

QPainterPath polyline(const Arrow& arrow)
{
    QPainterPath path;
    for (std::size_t k = 0; k < arrow.points.size(); ++k) {
        const QPointF p(arrow.points[k].x, arrow.points[k].y);
        if (k == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

} // namespace

FlowchartPanel::FlowchartPanel(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
    , notice_(new QLabel)
    , scene_(new QGraphicsScene(this))
    , view_(new QGraphicsView(scene_))
    , saveButton_(new QPushButton(QStringLiteral("Zapisz schemat…")))
    , basePoints_(font().pointSizeF())
{
    notice_->setWordWrap(true);
    view_->setBackgroundBrush(Qt::white);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setAccessibleName(QStringLiteral("Schemat blokowy"));
    // Mouse presses arrive at the viewport and key presses at the view, so both need the filter.
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    saveButton_->setEnabled(false);
    saveButton_->setAccessibleName(QStringLiteral("Zapisz schemat"));
    connect(saveButton_, &QPushButton::clicked, this, &FlowchartPanel::save);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(notice_, 1);
    buttons->addWidget(saveButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
    showProgram(CheckReport {});
}

FlowchartPanel::~FlowchartPanel() = default;

void FlowchartPanel::showProgram(const CheckReport& report)
{
    if (const std::optional<std::string> refusal = drawing_refusal(report, Drawing::flowchart)) {
        showNothing(QString::fromStdString(*refusal));
        return;
    }
    // The marks are deleted before the scene is cleared: clear deletes every item in it, and
    // marks_ would be left with dangling pointers to delete again later.
    clearMarks();
    scene_->clear();
    chart_ = lay_out(program_blocks(report));
    svg_ = flowchart_svg(chart_);
    // Qt's SVG renderer takes one font family, not a list.
    const std::string family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
    // The old renderer is destroyed here. That is allowed only because the item that drew with it
    // went with the scene's clear above; a shared renderer is not owned by its item.
    renderer_ = std::make_unique<QSvgRenderer>(QByteArray::fromStdString(flowchart_svg(chart_, family)));
    auto* item = new QGraphicsSvgItem;
    item->setSharedRenderer(renderer_.get());
    scene_->addItem(item);
    scene_->setSceneRect(0, 0, chart_.width, chart_.height);
    notice_->hide();
    saveButton_->setEnabled(true);
    current_ = chosen_ = -1;
    // The scene has already deleted this item, so the pointer is dropped, or choose would delete
    // it a second time.
    chosenMark_ = nullptr;
    stepBlocks_.clear();
    // Blocks with a negative step_token stand for no step of a run and stay out of the lookup.
    for (std::size_t k = 0; k < chart_.blocks.size(); ++k)
        if (chart_.blocks[k].block.step_token >= 0)
            stepBlocks_.emplace(chart_.blocks[k].block.step_token, static_cast<int>(k));
    routes_.clear();
    // Must come after chart_ is replaced, since it sizes passes_ by the new chart's arrows.
    clearTrail();
    fitZoom();
}

void FlowchartPanel::showNothing(const QString& why)
{
    clearMarks();
    scene_->clear();
    chosenMark_ = nullptr;
    chart_ = {};
    svg_.clear();
    renderer_.reset();
    stepBlocks_.clear();
    routes_.clear();
    clearTrail();
    current_ = chosen_ = -1;
    notice_->setText(why);
    notice_->show();
    saveButton_->setEnabled(false);
}

void FlowchartPanel::clearMarks()
{
    for (QGraphicsPathItem* mark : marks_)
        delete mark;
    marks_.clear();
}

// Cheap when nothing is traced: a hidden panel clears it at every step.
void FlowchartPanel::clearTrail()
{
    taken_.clear();
    trailArrows_.clear();
    if (traced_ || passes_.size() != chart_.arrows.size())
        passes_.assign(chart_.arrows.size(), 0);
    traced_ = false;
    path_.clear();
}

int FlowchartPanel::blockOfStep(const StepSite& site) const
{
    const auto found = stepBlocks_.find(site.span.first);
    return found == stepBlocks_.end() ? -1 : found->second;
}

// Remembers each route by its two blocks and the condition's outcome, stored as 1, 0 or -1 for
// none, so a loop does not search for the same route on every pass.
const std::vector<int>& FlowchartPanel::cachedRoute(int from, int to, std::optional<bool> condition)
{
    const std::tuple<int, int, int> key { from, to, condition ? static_cast<int>(*condition) : -1 };
    auto found = routes_.find(key);
    if (found == routes_.end())
        found = routes_.emplace(key, route(chart_, from, to, condition)).first;
    return found->second;
}

void FlowchartPanel::startRun()
{
    clearTrail();
    firstTaken_ = 1;
}

// Adds one step to the trace. The entry at index i of taken_ is step firstTaken_ + i, so the next
// number expected is firstTaken_ plus the size. trailArrows_ holds the arrows of these entries end
// to end, each entry knowing how many are its own, and passes_ counts how often each arrow was
// followed.
void FlowchartPanel::stepTaken(const StepSite& site, std::uint64_t number, std::optional<bool> condition)
{
    if (!isVisible() || number != firstTaken_ + taken_.size()) {
        // Not followed since the run began: the trace starts after this step.
        clearTrail();
        // If step 5 comes while the panel is hidden, the trace is emptied and step 6 is the next
        // one it accepts.
        firstTaken_ = number + 1;
        return;
    }
    const Taken before = taken_.empty() ? Taken {} : taken_.back();
    const int block = blockOfStep(site);
    if (block < 0) {
        // A step without a block still needs an entry to keep the numbers consecutive. It repeats
        // the previous block and outcome, so the next route starts from the last block known.
        taken_.push_back({ before.block, before.condition, 0 });
    } else {
        std::uint32_t added = 0;
        // The route depends on the outcome of the block being left, not on that of the step just
        // taken.
        if (before.block >= 0)
            for (const int arrow : cachedRoute(before.block, block, before.condition)) {
                trailArrows_.push_back(arrow);
                ++passes_[static_cast<std::size_t>(arrow)];
                ++added;
                traced_ = true;
            }
        taken_.push_back({ block, condition, added });
    }
    if (taken_.size() > max_taken) {
        // The oldest step's arrows stay traced, but can no longer be taken back.
        trailArrows_.erase(trailArrows_.begin(), trailArrows_.begin() + taken_.front().arrows);
        taken_.pop_front();
        ++firstTaken_;
    }
}

// Takes back the steps after the given number. With steps 3 to 6 in the trace, going back to 4
// removes 6 and 5 and keeps 3 and 4; going back to 1 lies before the trace, so it is emptied and
// starts again at step 2.
void FlowchartPanel::wentBack(std::uint64_t steps)
{
    if (steps + 1 < firstTaken_) {
        clearTrail();
        firstTaken_ = steps + 1;
        return;
    }
    while (firstTaken_ + taken_.size() > steps + 1) {
        // Arrows come off the end in reverse order, which matches the last entry because both
        // lists grow together.
        for (std::uint32_t k = 0; k < taken_.back().arrows; ++k) {
            --passes_[static_cast<std::size_t>(trailArrows_.back())];
            trailArrows_.pop_back();
        }
        taken_.pop_back();
    }
}

// Redraws the marks for the step about to run: the trail, then the route from the last step's
// block, then the block's outline. A null step, or one without a block, leaves the chart unmarked.
void FlowchartPanel::showStep(const StepSite* next)
{
    clearMarks();
    path_.clear();
    current_ = next ? blockOfStep(*next) : -1;
    if (current_ < 0)
        return;
    if (!taken_.empty() && taken_.back().block >= 0)
        path_ = cachedRoute(taken_.back().block, current_, taken_.back().condition);
    const QPen trail(trail_colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The paler trail is added first so that the current route, added later, lies on top where
    // they share an arrow.
    for (std::size_t arrow = 0; arrow < passes_.size(); ++arrow)
        if (passes_[arrow] > 0)
            marks_.push_back(scene_->addPath(polyline(chart_.arrows[arrow]), trail));
    const QPen pen(step_colour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const int arrow : path_)
        marks_.push_back(scene_->addPath(polyline(chart_.arrows[static_cast<std::size_t>(arrow)]), pen));
    marks_.push_back(scene_->addPath(outline(chart_.blocks[static_cast<std::size_t>(current_)]), pen));
    // The outline was added last, so the view scrolls to the block and not to an arrow.
    view_->ensureVisible(marks_.back(), 20, 20);
}

// Chooses the first block on the line that stands for a step. Unlike a click it does not emit
// lineChosen, and a line without such a block leaves the choice as it was.
void FlowchartPanel::markLine(int line)
{
    for (std::size_t k = 0; k < chart_.blocks.size(); ++k)
        if (chart_.blocks[k].block.line == line && chart_.blocks[k].block.step_token >= 0) {
            // Choosing the same block again would scroll the view back to it for no change.
            if (static_cast<int>(k) != chosen_)
                choose(static_cast<int>(k));
            return;
        }
}

void FlowchartPanel::choose(int block)
{
    // Deleting the item also takes it out of the scene; deleting null does nothing. A negative
    // block therefore just removes the choice.
    delete chosenMark_;
    chosenMark_ = nullptr;
    chosen_ = block;
    if (block < 0)
        return;
    const PlacedBlock& placed = chart_.blocks[static_cast<std::size_t>(block)];
    chosenMark_ = scene_->addPath(outline(placed), QPen(chosen_colour, 2.5, Qt::DashLine));
    view_->ensureVisible(chosenMark_, 20, 20);
    // Lines are counted from 0 in the chart and from 1 for the reader.
    view_->setAccessibleDescription(QStringLiteral("%1, wiersz %2").arg(QString::fromStdString(placed.block.text)).arg(placed.block.line + 1));
}

void FlowchartPanel::chooseAt(QPointF scene_point)
{
    for (std::size_t k = 0; k < chart_.blocks.size(); ++k) {
        const Box& b = chart_.blocks[k].box;
        // Tests the whole rectangle, so a click in the empty corner beside a condition's diamond
        // still chooses it.
        if (QRectF(b.x, b.y, b.width, b.height).contains(scene_point)) {
            choose(static_cast<int>(k));
            emit lineChosen(chart_.blocks[k].block.line);
            return;
        }
    }
}

bool FlowchartPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonPress) {
        chooseAt(view_->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint()));
        // The press is passed on, so the view handles it as well.
        return false;
    }
    if (watched == view_ && event->type() == QEvent::KeyPress && !chart_.blocks.empty()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int count = static_cast<int>(chart_.blocks.size());
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // Wraps around at both ends; adding count keeps the remainder from being negative.
            // With 5 blocks, Down from 4 gives 9 + 1 = 10, so 0, and Up from 0 gives 4. With none
            // chosen, either key chooses block 0.
            choose(((chosen_ < 0 ? 0 : chosen_ + (key == Qt::Key_Down ? 1 : -1)) + count) % count);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && chosen_ >= 0) {
            emit lineChosen(chart_.blocks[static_cast<std::size_t>(chosen_)].block.line);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FlowchartPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitZoom();
    QWidget::changeEvent(event);
}

// The picture at its own size at the panel's own font size, larger with the zoom.
void FlowchartPanel::fitZoom()
{
    // A panel made at 10 points and now at 15 shows the chart at 1.5. setTransform replaces the
    // previous scale, so repeated calls do not add up.
    const qreal scale = basePoints_ > 0 ? font().pointSizeF() / basePoints_ : 1.0;
    view_->setTransform(QTransform::fromScale(scale, scale));
}

// Renders the chart to fill an image of its size times scale, on white; without a renderer the
// image stays blank.
QImage FlowchartPanel::picture(qreal scale) const
{
    QImage image(QSize(static_cast<int>(chart_.width * scale), static_cast<int>(chart_.height * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (renderer_) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer_->render(&painter);
    }
    return image;
}

void FlowchartPanel::save()
{
    const QString path = dialogs_.saveFlowchartFileName(this);
    if (path.isEmpty())
        return;
    // The file gets svg_, made without the single font family that the copy on screen was given.
    // Only a name ending in .png, in any case, gets a picture instead, at twice the chart's size;
    // any other name gets SVG.
    std::string bytes = svg_;
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture(2).save(&buffer, "PNG");
        bytes = png.toStdString();
    }
    const Result<Done> written = write_file_safely(QFile::encodeName(path).toStdString(), bytes);
    if (!written)
        dialogs_.showMessage(this, host_text(HostMessage::cannot_save_file, QString::fromLocal8Bit(written.reason())));
}

} // namespace tarvik
