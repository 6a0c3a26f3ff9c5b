#include "ui/user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tarvik {
namespace {

const QString caption = QStringLiteral("Tarvik");

// The kinds of file a dialog offers, the first chosen, and the suffix a saved name gets.
struct FileKinds {
    QStringList filters;
    QString suffix;
};

FileKinds program_files()
{
    return { { QStringLiteral("Pliki cpp (*.cpp)"), QStringLiteral("Pliki tekstowe (*.txt)"),
               QStringLiteral("Wszystkie pliki (*)") },
             QStringLiteral("cpp") };
}

FileKinds table_files()
{
    return { { QStringLiteral("Pliki CSV (*.csv)"), QStringLiteral("Wszystkie pliki (*)") }, QStringLiteral("csv") };
}

QString run_file_dialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& current, const FileKinds& kinds)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setNameFilters(kinds.filters);
    dialog.selectNameFilter(kinds.filters.front());
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(kinds.suffix);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!current.isEmpty())
            dialog.selectFile(current);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

QString QtDialogs::openFileName(QWidget* parent)
{
    return run_file_dialog(parent, QFileDialog::AcceptOpen, {}, program_files());
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& current)
{
    return run_file_dialog(parent, QFileDialog::AcceptSave, current, program_files());
}

QString QtDialogs::saveTableFileName(QWidget* parent)
{
    return run_file_dialog(parent, QFileDialog::AcceptSave, {}, table_files());
}

UserDialogs::Answer QtDialogs::askSaveChanges(QWidget* parent)
{
    const auto button = QMessageBox::question(parent, caption, QStringLiteral("Zapisać zmiany w programie?"),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    if (button == QMessageBox::Yes)
        return Answer::save;
    if (button == QMessageBox::No)
        return Answer::discard;
    return Answer::cancel;
}

void QtDialogs::showMessage(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, caption, text);
}

} // namespace tarvik
