#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QAction;
class QWidget;

namespace tarvik {

struct Worksheet;
class UserDialogs;

// The window's printing: "Drukuj kartę pracy…" and "Drukuj klucz karty
// pracy…" save the worksheet of the editor's program as PDF, "Drukuj…"
// (Ctrl+P) prints the worksheet on a printer the user chooses, each with
// printed_questions questions. The run behind the table reads no input: a cin
// ends it.
class WorksheetPrinting final : public QObject {
    Q_OBJECT

public:
    struct Program {
        std::string source;
        QString name; // the file's name, or a placeholder for a new text
    };
    using ProgramSource = std::function<Program()>;

    WorksheetPrinting(QWidget& window, UserDialogs& dialogs, char separator, ProgramSource program);

    QAction* saveAction() const { return saveAction_; }
    QAction* saveKeyAction() const { return saveKeyAction_; }
    QAction* printAction() const { return printAction_; }

    // The worksheet written to `path`; false after telling the user why not.
    bool savePdf(const QString& path, bool filled);

private:
    Worksheet worksheet(bool filled) const;
    void saveChosen(bool filled);
    void print();

    QWidget& window_;
    UserDialogs& dialogs_;
    const char separator_;
    ProgramSource program_;
    QAction* saveAction_;
    QAction* saveKeyAction_;
    QAction* printAction_;
};

} // namespace tarvik
