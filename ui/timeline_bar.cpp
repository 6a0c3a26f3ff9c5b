/*
 * Maps the 64-bit step numbers of a run onto an int slider by subtracting the earliest step kept,
 * and adds it back when the slider moves. Range, position and label are all set in show(), which
 * clear() calls with zeros.
 */
#include "ui/timeline_bar.h"

#include "ui/colours.h"
#include "ui/host_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>
#include <QSlider>

namespace tarvik {

// The slider counts from the earliest step kept, which keeps its range small
// however long the run.
TimelineBar::TimelineBar(QWidget* parent)
    : QWidget(parent), slider_(new QSlider(Qt::Horizontal)), label_(new QLabel)
{
    slider_->setAccessibleName(QStringLiteral("Oś czasu"));
    slider_->setFocusPolicy(Qt::StrongFocus);
    slider_->setPageStep(10);
    label_->setBuddy(slider_);
    connect(slider_, &QSlider::valueChanged, this, [this](int value) { emit stepChosen(earliest_ + static_cast<std::uint64_t>(value)); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slider_, 1);
    layout->addWidget(label_);
    clear();
}

void TimelineBar::show(std::uint64_t steps, std::uint64_t earliest, std::uint64_t newest, bool goes_on)
{
    earliest_ = earliest;
    // Without the blocker, setting the range or value would emit stepChosen as though the user had
    // asked for a step.
    const QSignalBlocker quiet(slider_);
    // With steps 120, earliest 100, newest 130 and goes_on, the range is 0 to 31 and the value 20;
    // dragging to 31 asks for step 131.
    slider_->setRange(0, static_cast<int>(newest - earliest + (goes_on ? 1 : 0)));
    slider_->setValue(static_cast<int>(steps - earliest));
    slider_->setEnabled(slider_->maximum() > 0);
    const QString text = host_text(HostMessage::timeline_step, QString::number(steps), QString::number(newest));
    label_->setText(text);
    slider_->setAccessibleDescription(text);
}

void TimelineBar::clear() { show(0, 0, 0, false); }

// The next show() with more than one position enables the slider again.
void TimelineBar::freeze() { slider_->setEnabled(false); }

void TimelineBar::setColours(const Colours& colours)
{
    QPalette palette = slider_->palette();
    palette.setColor(QPalette::Highlight, colours.timeline);
    slider_->setPalette(palette);
}

} // namespace tarvik
