#pragma once

#include <QMenu>

namespace tarvik {

// The menu of example programs, built into the program from the examples
// folder: one item per line of its index, "file<TAB>title".
class ExamplesMenu final : public QMenu {
    Q_OBJECT

public:
    explicit ExamplesMenu(const QString& title, QWidget* parent = nullptr);

signals:
    // The bytes of the chosen example's file.
    void chosen(const QByteArray& source);
};

} // namespace tarvik
