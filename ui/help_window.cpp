/*
 * Fills a text browser once with the HTML from language_page and then scrolls it to whichever
 * section is asked for.
 */
#include "ui/help_window.h"

#include "help/language_page.h"
#include "ui/window_placement.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tarvik {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser)
{
    setWindowTitle(QStringLiteral("Język Tarvika"));
    const std::string_view page = language_page();
    browser_->document()->setDocumentMargin(8);
    // The page is a view with its own length, so the size is passed along instead of looking for a
    // terminator.
    browser_->setHtml(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
    centre_on_screen(*this);
}

void HelpWindow::showSection(const QString& id)
{
    show();
    if (parentWidget()) // once shown, its frame is known
        place_beside(*this, *parentWidget()->window(), 320);
    raise();
    activateWindow();
    // Without an id the page goes back to its top instead of staying where the last reading left
    // it.
    if (id.isEmpty())
        browser_->verticalScrollBar()->setValue(0);
    else
        browser_->scrollToAnchor(id);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace tarvik
