#pragma once

#include <QMenu>

namespace tarvik {

// The menu of example programs, built into the program from the examples
// folder: one item per line of its index, "file<TAB>title"; and its submenu
// "Zadania", the bundled tasks: each folder of bundled_tasks_folder() with a
// zadanie.md, titled by the statement's first line, in the folders' order.
class ExamplesMenu final : public QMenu {
    Q_OBJECT

public:
    explicit ExamplesMenu(const QString& title, QWidget* parent = nullptr);

    QMenu* tasksMenu() const { return tasks_; }

signals:
    // The bytes of the chosen example's file.
    void chosen(const QByteArray& source);
    // The folder of the chosen task.
    void taskChosen(const QString& folder);

private:
    QMenu* tasks_ { nullptr };
};

// Where the bundled tasks are: $TARVIK_TASKS_DIR when set, else "zadania"
// beside the executable (in the build), else ../share/tarvik/zadania from its
// folder (installed).
QString bundled_tasks_folder();

} // namespace tarvik
