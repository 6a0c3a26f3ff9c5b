/*
 * Starts the Qt application and shows the main window. Closing the last window does not end the
 * event loop; the callback handed to the window does, with its status.
 */
#include "modules/module_entries.h"

#include "modules/locale_separator.h"
#include "ui/main_window.h"
#include "ui/polish_translations.h"

#include <QApplication>

TARVIK_MODULE_ENTRY int tarvik_window_main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setQuitOnLastWindowClosed(false);
    tarvik::install_polish_translations();

    tarvik::MainWindow window(std::make_unique<tarvik::QtDialogs>(),
                              [](int status) { QCoreApplication::exit(status); }, tarvik::regional_separator());
    window.show();
    const QStringList arguments = QApplication::arguments();
    // The program's name and one file; with any other count no file is opened.
    if (arguments.size() == 2)
        window.openFile(arguments.at(1));
    return QApplication::exec();
}
