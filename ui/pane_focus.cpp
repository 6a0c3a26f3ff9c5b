/*
 * Keeps the window's panes in order, moves the keyboard among those shown and draws one frame over
 * the pane that has it. Shortcuts and Escape only set the focus; the frame follows the
 * application's focusChanged signal, so focus gained by a mouse click moves it too. The one
 * FocusFrame is re-parented from pane to pane.
 */
#include "ui/pane_focus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>

namespace tarvik {

// A frame drawn over the edge of the pane it is put in, letting the mouse through.
class FocusFrame final : public QWidget {
public:
    FocusFrame()
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    QColor colour { Qt::blue };

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(colour, 3));
        // The pen is centred on the line. In a pane 100 wide the rectangle's edges lie at x 1 and
        // 98, so the pen fills columns 0 to 2 and 97 to 99.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

PaneFocus::PaneFocus(QMainWindow& window, std::vector<QWidget*> panes)
    : QObject(&window), panes_(std::move(panes)), frame_(new FocusFrame)
{
    // Only in the main window itself, not in the windows it owns.
    const auto action = [&](QList<QKeySequence> keys, void (PaneFocus::*go)()) {
        auto* a = new QAction(this);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, go);
        window.addAction(a);
    };
    action({ QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab) }, &PaneFocus::next);
    action({ QKeySequence(Qt::SHIFT | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
             QKeySequence(Qt::CTRL | Qt::Key_Backtab) },
           &PaneFocus::previous);
    for (QWidget* pane : panes_) {
        pane->installEventFilter(this);
        connect(pane, &QObject::destroyed, this, [this, pane] { std::erase(panes_, pane); });
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    // frame_ is also the connection's context: if its pane has already deleted it as a child, the
    // connection is gone and it is not deleted twice.
    connect(this, &QObject::destroyed, frame_, [frame = frame_] { delete frame; });
}

std::vector<QWidget*> PaneFocus::shownPanes() const
{
    std::vector<QWidget*> shown;
    for (QWidget* pane : panes_)
        if (pane->isVisible())
            shown.push_back(pane);
    return shown;
}

void PaneFocus::move(int by)
{
    const std::vector<QWidget*> panes = shownPanes();
    if (panes.empty())
        return;
    const QWidget* focus = QApplication::focusWidget();
    auto at = static_cast<int>(panes.size()) - (by > 0 ? 1 : 0); // from none: the first, or the last
    for (std::size_t k = 0; k < panes.size(); ++k)
        if (focus && (panes[k] == focus || panes[k]->isAncestorOf(focus)))
            at = static_cast<int>(k);
    const int count = static_cast<int>(panes.size());
    // Adding count before the last % keeps the index from going negative. With 4 panes, back from
    // 0 gives -1, then 3; with no pane focused, forward starts at 3 and lands on 0, back starts at
    // 4 and lands on 3.
    panes[static_cast<std::size_t>(((at + by) % count + count) % count)]->setFocus(Qt::ShortcutFocusReason);
}

void PaneFocus::toEditor()
{
    if (!panes_.empty())
        panes_.front()->setFocus(Qt::ShortcutFocusReason);
}

void PaneFocus::setFrameColour(const QColor& colour)
{
    frame_->colour = colour;
    frame_->update();
}

QWidget* PaneFocus::framedPane() const
{
    return frame_->isVisibleTo(frame_->parentWidget()) ? frame_->parentWidget() : nullptr;
}

void PaneFocus::focusChanged(QWidget* now)
{
    for (QWidget* pane : panes_) {
        if (now && (pane == now || pane->isAncestorOf(now))) {
            // setParent() hides the frame, so show() must come after it; raise() puts it above the
            // pane's other children.
            frame_->setParent(pane);
            frame_->setGeometry(pane->rect());
            frame_->raise();
            frame_->show();
            return;
        }
    }
    frame_->hide();
}

bool PaneFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == frame_->parentWidget())
        frame_->setGeometry(static_cast<QWidget*>(watched)->rect());
    // A key press that a child of the pane leaves unhandled travels up to the pane and is caught
    // here. The first pane keeps its own Escape.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && watched != panes_.front()) {
        toEditor();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarvik
