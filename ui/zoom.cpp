#include "ui/zoom.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QAbstractScrollArea>
#include <QWheelEvent>

namespace tarvik {
namespace {

constexpr int wheel_notch = 120; // in eighths of a degree

} // namespace

Zoom::Zoom(QObject* parent) : QObject(parent) { }

void Zoom::follow(QsciScintilla& editor)
{
    // The editor's own zoom keys would zoom it alone.
    for (const auto command : { QsciCommand::ZoomIn, QsciCommand::ZoomOut }) {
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
    if (auto* area = qobject_cast<QAbstractScrollArea*>(follower.widget.data()))
        area->viewport()->installEventFilter(this);
    apply(follower);
    followers_.push_back(follower);
}

void Zoom::apply(const Follower& follower) const
{
    if (!follower.widget)
        return;
    if (follower.editor) {
        follower.editor->zoomTo(step_);
        return;
    }
    QFont font = follower.widget->font();
    font.setPointSizeF(follower.base_points + step_);
    follower.widget->setFont(font);
}

void Zoom::setStep(int step)
{
    step = std::clamp(step, min_step, max_step);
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
    wheel_angle_ += wheel->angleDelta().y();
    for (; wheel_angle_ >= wheel_notch; wheel_angle_ -= wheel_notch)
        zoomIn();
    for (; wheel_angle_ <= -wheel_notch; wheel_angle_ += wheel_notch)
        zoomOut();
    return true;
}

} // namespace tarvik
