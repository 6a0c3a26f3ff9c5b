/*
 * Reads the hint panel's section when the action fires rather than when the menu is built, so F1
 * follows the current explanation; the page's browser joins the shared zoom.
 */
#include "ui/help_menu.h"

#include "ui/help_window.h"
#include "ui/hint_panel.h"
#include "ui/zoom.h"

#include <QTextBrowser>

namespace tarvik {

HelpMenu::HelpMenu(const HintPanel& hints, Zoom& zoom, QWidget* parent)
    : QMenu(QStringLiteral("Po&moc"), parent)
    , hints_(hints)
    , window_(new HelpWindow(parent))
    , languageAction_(addAction(QStringLiteral("&Język Tarvika")))
{
    languageAction_->setShortcut(QKeySequence(Qt::Key_F1));
    connect(languageAction_, &QAction::triggered, this, [this] { window_->showSection(hints_.section()); });
    zoom.follow(*window_->browser());
}

} // namespace tarvik
