#pragma once

#include <QWidget>

#include <cstdint>

class QLabel;
class QSlider;

namespace tarvik {

struct Colours;

// The timeline of a stepped run: a slider over the steps taken, from the
// earliest one the history keeps to the newest, and one position past it
// while the run can go on, which takes the next step. "Krok K z N" beside it
// says where the run is. Moved by the user, it asks for that step; the run
// moving moves it.
class TimelineBar final : public QWidget {
    Q_OBJECT

public:
    explicit TimelineBar(QWidget* parent = nullptr);

    // The run is after step `steps`; `earliest` to `newest` can be gone to,
    // and one step past `newest` when `goes_on`.
    void show(std::uint64_t steps, std::uint64_t earliest, std::uint64_t newest, bool goes_on);
    // No run: the slider at 0, disabled.
    void clear();
    // The run ended: the slider stays where it is, disabled.
    void freeze();
    void setColours(const Colours& colours);

    QSlider* slider() const { return slider_; }
    QLabel* label() const { return label_; }

signals:
    void stepChosen(std::uint64_t step);

private:
    QSlider* slider_;
    QLabel* label_;
    std::uint64_t earliest_ { 0 };
};

} // namespace tarvik
