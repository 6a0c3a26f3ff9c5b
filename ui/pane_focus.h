#pragma once

#include <QColor>
#include <QObject>

#include <functional>
#include <vector>

class QMainWindow;
class QWidget;

namespace tarvik {

class FocusFrame;

// Moves the keyboard between the window's panes: F6 (or Ctrl+Tab) to the
// next one shown, Shift+F6 (or Ctrl+Shift+Tab) to the one before, Escape in
// a pane back to the first (the editor). A frame marks the pane that has the
// keyboard.
class PaneFocus final : public QObject {
    Q_OBJECT

public:
    // `panes` are in their order, the editor first; those not shown are
    // passed over.
    PaneFocus(QMainWindow& window, std::vector<QWidget*> panes);

    void next() { move(1); }
    void previous() { move(-1); }
    void toEditor();
    void setFrameColour(const QColor& colour);
    // The pane the frame is drawn around; null when none has the keyboard.
    QWidget* framedPane() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(int by);
    std::vector<QWidget*> shownPanes() const;
    void focusChanged(QWidget* now);

    std::vector<QWidget*> panes_;
    FocusFrame* frame_;
};

} // namespace tarvik
