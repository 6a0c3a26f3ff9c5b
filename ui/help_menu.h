#pragma once

#include <QMenu>

namespace tarvik {

class HelpWindow;
class HintPanel;
class Zoom;

// The menu Pomoc: Język Tarvika (F1) opens the page at the section of the
// explanation the hint panel shows, at its top when it shows none.
class HelpMenu final : public QMenu {
    Q_OBJECT

public:
    HelpMenu(const HintPanel& hints, Zoom& zoom, QWidget* parent);

    QAction* languageAction() const { return languageAction_; }
    HelpWindow* window() const { return window_; }

private:
    const HintPanel& hints_;
    HelpWindow* window_;
    QAction* languageAction_;
};

} // namespace tarvik
