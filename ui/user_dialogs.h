#pragma once

#include "text/csv.h"

#include <QFileDialog>
#include <QString>

#include <memory>

namespace tarvik {

// Where and in which form the trace table is saved.
struct TableFile {
    QString path; // empty when the user cancelled
    CsvForm form { CsvForm::plain };
};

// The questions the main window asks the user, behind one seam so that tests
// can answer them without showing a dialog.
class UserDialogs {
public:
    enum class Answer { save, discard, cancel };
    // What a quit or a new text would lose.
    enum class Unsaved { program, task };

    virtual ~UserDialogs() = default;
    // An empty name means the user cancelled. `current` is the file being
    // edited, empty for a new text.
    virtual QString openFileName(QWidget* parent, const QString& current) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& current) = 0;
    virtual QString taskFolderName(QWidget* parent) = 0;
    // A task pack (.zip) to open.
    virtual QString taskPackName(QWidget* parent) = 0;
    // Where and how to save the trace table.
    virtual TableFile saveTableFileName(QWidget* parent) = 0;
    // Where to save the flowchart: a name ending in ".png" asks for PNG, any other for SVG.
    virtual QString saveFlowchartFileName(QWidget* parent) = 0;
    // Where to save a worksheet as PDF.
    virtual QString saveWorksheetFileName(QWidget* parent) = 0;
    // Where to save a task pack (.zip).
    virtual QString saveTaskPackName(QWidget* parent) = 0;
    virtual Answer askSaveChanges(QWidget* parent, Unsaved what) = 0;
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
};

// The real dialogs.
class QtDialogs final : public UserDialogs {
public:
    QString openFileName(QWidget* parent, const QString& current) override;
    QString saveFileName(QWidget* parent, const QString& current) override;
    QString taskFolderName(QWidget* parent) override;
    QString taskPackName(QWidget* parent) override;
    TableFile saveTableFileName(QWidget* parent) override;
    QString saveFlowchartFileName(QWidget* parent) override;
    QString saveWorksheetFileName(QWidget* parent) override;
    QString saveTaskPackName(QWidget* parent) override;
    Answer askSaveChanges(QWidget* parent, Unsaved what) override;
    void showMessage(QWidget* parent, const QString& text) override;
};

// The dialog that opens or saves a file, starting in the folder of `current`.
std::unique_ptr<QFileDialog> make_file_dialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& current);

} // namespace tarvik
