#include "ui/user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tarvik {
namespace {

const QString caption = QStringLiteral("Tarvik");

QStringList file_filters()
{
    return { QStringLiteral("Pliki cpp (*.cpp)"), QStringLiteral("Pliki tekstowe (*.txt)"),
             QStringLiteral("Wszystkie pliki (*)") };
}

QString run_file_dialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& current)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setNameFilters(file_filters());
    dialog.selectNameFilter(file_filters().front());
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(QStringLiteral("cpp"));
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
    return run_file_dialog(parent, QFileDialog::AcceptOpen, {});
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& current)
{
    return run_file_dialog(parent, QFileDialog::AcceptSave, current);
}

QString QtDialogs::taskFolderName(QWidget* parent)
{
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Wybierz katalog zadania"));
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
