#pragma once

#include <QWidget>

class QTextBrowser;

namespace tarvik {

// The page "Język Tarvika" in a window of its own, beside the main window;
// Escape closes it.
class HelpWindow final : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page at the section with this id; at its top when it has none.
    void showSection(const QString& id);

    QTextBrowser* browser() const { return browser_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_;
};

} // namespace tarvik
