/*
 * Puts the program's questions to the user through Qt's dialogs: file names, whether to save
 * changes, and plain messages. Most file questions share file_dialog(), set up from a FileKinds,
 * and run_file_dialog(), which waits for the answer and returns an empty string on cancel. Saving
 * a table runs the dialog itself because it needs the chosen filter as well as the path. Picking a
 * task folder or pack uses Qt's static functions.
 */
#include "ui/user_dialogs.h"

#include "ui/host_text.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>

namespace tarvik {
namespace {

const QString caption = QStringLiteral("Tarvik");

// The handler in file_dialog() recognises this filter by comparing the whole text, so the lists
// below must use this constant and not a copy of its wording.
const QString all_files = QStringLiteral("Wszystkie pliki (*.*)");

// The kinds of file a dialog offers, the first chosen, and the suffix a saved name gets.
struct FileKinds {
    // Must not be empty, since file_dialog() selects the front one.
    QStringList filters;
    QString suffix;
};

FileKinds program_files()
{
    return { { QStringLiteral("Pliki cpp (*.cpp)"), QStringLiteral("Pliki tekstowe (*.txt)"), all_files }, QStringLiteral("cpp") };
}

// Both CSV filters end in *.csv, so saveTableFileName() can tell them apart only by this text.
const QString spreadsheet_csv = QStringLiteral("CSV dla arkusza (średnik, UTF-8 z BOM) (*.csv)");

FileKinds table_files()
{
    return { { QStringLiteral("CSV (przecinek) (*.csv)"), spreadsheet_csv, all_files }, QStringLiteral("csv") };
}

FileKinds picture_files()
{
    return { { QStringLiteral("Obrazy SVG (*.svg)"), QStringLiteral("Obrazy PNG (*.png)"), all_files }, QStringLiteral("svg") };
}

FileKinds worksheet_files()
{
    return { { QStringLiteral("Dokumenty PDF (*.pdf)"), all_files }, QStringLiteral("pdf") };
}

FileKinds task_pack_files()
{
    return { { QStringLiteral("Paczki zadań (*.zip)"), all_files }, QStringLiteral("zip") };
}

// Qt's own dialog: the pattern *.* of the last filter would hide names
// without a dot, so choosing that filter sets the dialog's model to show
// every file, which a native dialog would not let us do.
std::unique_ptr<QFileDialog> file_dialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& current,
                                         const FileKinds& kinds)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setNameFilters(kinds.filters);
    dialog->selectNameFilter(kinds.filters.front());
    // The unique_ptr is moved out to the caller while the dialog stays where it is, so the handler
    // captures the plain pointer. The connection ends with the dialog.
    QFileDialog* shown = dialog.get();
    QObject::connect(shown, &QFileDialog::filterSelected, shown, [shown](const QString& filter) {
        if (auto* model = shown->findChild<QFileSystemModel*>(); model && filter == all_files)
            model->setNameFilters({ QStringLiteral("*") });
    });
    if (mode == QFileDialog::AcceptSave) {
        // Qt adds this to a name typed without a suffix: "sumy" becomes "sumy.cpp" for a program.
        dialog->setDefaultSuffix(kinds.suffix);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        if (!current.isEmpty())
            dialog->selectFile(current);
    } else {
        // AnyFile also accepts a name that does not exist, so a returned path is no proof that
        // there is a file to open.
        dialog->setFileMode(QFileDialog::AnyFile);
        // Opening uses just the folder of the current file: for "/prace/sumy.cpp" the dialog
        // starts in "/prace". Saving, above, suggests the name as well.
        if (!current.isEmpty())
            dialog->setDirectory(QFileInfo(current).absolutePath());
    }
    return dialog;
}

// Blocks until the dialog is closed. Callers that name no kinds get the program filters.
QString run_file_dialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& current,
                        const FileKinds& kinds = program_files())
{
    const std::unique_ptr<QFileDialog> dialog = file_dialog(parent, mode, current, kinds);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().front();
}

} // namespace

// Returns the program dialog set up but not yet run; the caller owns it and decides when to show
// it.
std::unique_ptr<QFileDialog> make_file_dialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& current)
{
    return file_dialog(parent, mode, current, program_files());
}

QString QtDialogs::openFileName(QWidget* parent, const QString& current)
{
    return run_file_dialog(parent, QFileDialog::AcceptOpen, current);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& current)
{
    return run_file_dialog(parent, QFileDialog::AcceptSave, current);
}

TableFile QtDialogs::saveTableFileName(QWidget* parent)
{
    const std::unique_ptr<QFileDialog> dialog = file_dialog(parent, QFileDialog::AcceptSave, {}, table_files());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    // The chosen filter sets the form, not the file's name. Picking "Wszystkie pliki" therefore
    // gives plain CSV, whatever suffix is typed.
    return { dialog->selectedFiles().front(),
             dialog->selectedNameFilter() == spreadsheet_csv ? CsvForm::spreadsheet : CsvForm::plain };
}

QString QtDialogs::saveFlowchartFileName(QWidget* parent)
{
    return run_file_dialog(parent, QFileDialog::AcceptSave, {}, picture_files());
}

QString QtDialogs::saveWorksheetFileName(QWidget* parent)
{
    return run_file_dialog(parent, QFileDialog::AcceptSave, {}, worksheet_files());
}

QString QtDialogs::saveTaskPackName(QWidget* parent)
{
    return run_file_dialog(parent, QFileDialog::AcceptSave, {}, task_pack_files());
}

QString QtDialogs::taskFolderName(QWidget* parent)
{
    // Returns an empty string on cancel, like the other file questions.
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Wybierz katalog zadania"));
}

QString QtDialogs::taskPackName(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Wybierz paczkę zadania"), {},
                                        QStringLiteral("Paczki zadań (*.zip)"));
}

UserDialogs::Answer QtDialogs::askSaveChanges(QWidget* parent, Unsaved what)
{
    const QString question = what == Unsaved::program ? host_text(HostMessage::save_changes)
                                                      : QStringLiteral("Zadanie ma niezapisane zmiany. Zapisać je?");
    // Yes is the default button, so pressing Enter saves.
    const auto button = QMessageBox::question(parent, caption, question,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    if (button == QMessageBox::Yes)
        return Answer::save;
    if (button == QMessageBox::No)
        return Answer::discard;
    // Closing the box with Escape counts as Cancel, so leaving the question unanswered never
    // discards the changes.
    return Answer::cancel;
}

void QtDialogs::showMessage(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, caption, text);
}

} // namespace tarvik
