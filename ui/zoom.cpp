/*
 * Keeps the followed widgets at one shared step. follow() records a widget with its unzoomed text
 * size and applies the current step at once, so a widget added late matches the others. setStep()
 * then reapplies the step to the whole list, and the event filter turns Ctrl+wheel into such
 * steps.
 */
#include "ui/zoom.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QWheelEvent>

namespace tarvik {
namespace {

constexpr int wheel_notch = 120; // in eighths of a degree

// The widget and the scroll areas inside it (a panel's tables).
QList<QAbstractScrollArea*> scroll_areas(QWidget& widget)
{
    // findChildren searches all levels below the widget but leaves out the widget itself, hence
    // the prepend.
    QList<QAbstractScrollArea*> areas = widget.findChildren<QAbstractScrollArea*>();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget))
        areas.prepend(area);
    return areas;
}

// Columns and rows widen with the text: by the factor the font grew.
void scale_columns(QWidget& widget, qreal factor)
{
    const auto scale = [factor](QHeaderView* header) {
        if (!header)
            return;
        for (int k = 0; k < header->count(); ++k)
            header->resizeSection(k, qRound(header->sectionSize(k) * factor));
        // The default size serves sections added later; the loop above reaches only the present
        // ones.
        header->setDefaultSectionSize(qRound(header->defaultSectionSize() * factor));
    };
    for (QAbstractScrollArea* area : scroll_areas(widget)) {
        if (auto* table = qobject_cast<QTableView*>(area)) {
            scale(table->horizontalHeader());
            scale(table->verticalHeader());
        } else if (auto* tree = qobject_cast<QTreeView*>(area)) {
            scale(tree->header());
        }
    }
}

} // namespace

Zoom::Zoom(QObject* parent) : QObject(parent) { }

void Zoom::follow(QsciScintilla& editor)
{
    // The editor's own zoom keys would zoom it alone.
    for (const auto command : { QsciCommand::ZoomIn, QsciCommand::ZoomOut }) {
        // Key 0 unbinds the command.
        editor.standardCommands()->find(command)->setKey(0);
        editor.standardCommands()->find(command)->setAlternateKey(0);
    }
    add({ &editor, &editor, 0 });
}

void Zoom::follow(QWidget& widget)
{
    add({ &widget, nullptr, widget.font().pointSizeF() });
}

void Zoom::add(Follower follower)
{
    follower.widget->installEventFilter(this);
    // Wheel events arrive at a scroll area's viewport first. Only areas that exist now get the
    // filter, so follow a panel after its tables are made.
    for (QAbstractScrollArea* area : scroll_areas(*follower.widget))
        area->viewport()->installEventFilter(this);
    apply(follower);
    followers_.push_back(follower);
}

void Zoom::apply(const Follower& follower) const
{
    // The QPointer turns null when the widget is destroyed. Its entry stays in the list and is
    // skipped here, before the raw editor pointer is used.
    if (!follower.widget)
        return;
    if (follower.editor) {
        follower.editor->zoomTo(step_);
        return;
    }
    QFont font = follower.widget->font();
    const qreal before = font.pointSizeF();
    // Counted from the recorded base, not the present font, so steps do not add up; the columns
    // need the ratio to the present size. With base 10, going from step 1 to 2 gives 12 points and
    // a factor of 12/11.
    font.setPointSizeF(follower.base_points + step_);
    follower.widget->setFont(font);
    if (before > 0)
        scale_columns(*follower.widget, font.pointSizeF() / before);
}

void Zoom::setStep(int step)
{
    step = std::clamp(step, min_step, max_step);
    // At a bound the clamped step equals the old one, so changed is not emitted.
    if (step == step_)
        return;
    step_ = step;
    for (const Follower& follower : followers_)
        apply(follower);
    emit changed(step_);
}

bool Zoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (!wheel->modifiers().testFlag(Qt::ControlModifier))
        return false;
    // Small turns add up: three of 50 make 150, which zooms once and leaves 30 for the next event.
    wheel_angle_ += wheel->angleDelta().y();
    for (; wheel_angle_ >= wheel_notch; wheel_angle_ -= wheel_notch)
        zoomIn();
    for (; wheel_angle_ <= -wheel_notch; wheel_angle_ += wheel_notch)
        zoomOut();
    return true;
}

} // namespace tarvik
