#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QsciScintilla;
class QWidget;

namespace tarvik {

// One zoom for the editor, the report, the console and every panel that
// follows it: a number of points added to each one's own text size, within
// bounds. Ctrl+wheel over any of them zooms them all.
class Zoom final : public QObject {
    Q_OBJECT

public:
    static constexpr int min_step = -4;  // 10-point text at 6 points
    static constexpr int max_step = 14;  // ... at 24 points

    explicit Zoom(QObject* parent = nullptr);

    // The editor zooms its own way (it scales every style and the margin);
    // any other widget by its font.
    void follow(QsciScintilla& editor);
    void follow(QWidget& widget);

    int step() const { return step_; }
    void zoomIn() { setStep(step_ + 1); }
    void zoomOut() { setStep(step_ - 1); }
    void reset() { setStep(0); }

signals:
    void changed(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Follower {
        QPointer<QWidget> widget;
        QsciScintilla* editor; // the same widget, when it is the editor
        qreal base_points;
    };

    void add(Follower follower);
    void apply(const Follower& follower) const;
    void setStep(int step);

    std::vector<Follower> followers_;
    int step_ { 0 };
    int wheel_angle_ { 0 }; // the part of a wheel turn not yet zoomed by
};

} // namespace tarvik
