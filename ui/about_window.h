#pragma once

#include <QWidget>

class QPushButton;

namespace tarvik {

// The about window: authors, what the program does, and its licence.
class TForm4 final : public QWidget {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

    QPushButton* backButton() const { return SpeedButton1; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SpeedButton1Click();

    QPushButton* SpeedButton1;
};

} // namespace tarvik
