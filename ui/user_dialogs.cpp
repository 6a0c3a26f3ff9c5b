#include "ui/user_dialogs.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>

namespace tarvik {
namespace {

const QString caption = QStringLiteral("Tarvik");

const QString all_files = QStringLiteral("Wszystkie pliki (*.*)");

QStringList file_filters()
{
    return { QStringLiteral("Pliki cpp (*.cpp)"), QStringLiteral("Pliki tekstowe (*.txt)"), all_files };
}

QString run_file_dialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& current)
{
    const std::unique_ptr<QFileDialog> dialog = make_file_dialog(parent, mode, current);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().front();
}

} // namespace

// Qt's own dialog: the pattern *.* of the last filter would hide names
// without a dot, so choosing that filter sets the dialog's model to show
// every file, which a native dialog would not let us do.
std::unique_ptr<QFileDialog> make_file_dialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& current)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setNameFilters(file_filters());
    dialog->selectNameFilter(file_filters().front());
    QFileDialog* shown = dialog.get();
    QObject::connect(shown, &QFileDialog::filterSelected, shown, [shown](const QString& filter) {
        if (auto* model = shown->findChild<QFileSystemModel*>(); model && filter == all_files)
            model->setNameFilters({ QStringLiteral("*") });
    });
    if (mode == QFileDialog::AcceptSave) {
        dialog->setDefaultSuffix(QStringLiteral("cpp"));
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        if (!current.isEmpty())
            dialog->selectFile(current);
    } else {
        dialog->setFileMode(QFileDialog::AnyFile);
        if (!current.isEmpty())
            dialog->setDirectory(QFileInfo(current).absolutePath());
    }
    return dialog;
}

QString QtDialogs::openFileName(QWidget* parent, const QString& current)
{
    return run_file_dialog(parent, QFileDialog::AcceptOpen, current);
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
