#pragma once

#include <QWidget>

class QPushButton;

namespace tarvik {

// The about window: authors, what the program does, and its licence.
class AboutWindow final : public QWidget {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QPushButton* backButton() const { return backButton_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* backButton_;
};

} // namespace tarvik
