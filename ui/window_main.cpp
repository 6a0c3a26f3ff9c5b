#include "modules/module_entries.h"

#include "modules/locale_separator.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TARVIK_MODULE_ENTRY int tarvik_window_main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setQuitOnLastWindowClosed(false);
    QTranslator translator;
    if (translator.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    tarvik::MainWindow window(std::make_unique<tarvik::QtDialogs>(),
                              [](int status) { QCoreApplication::exit(status); }, tarvik::regional_separator());
    window.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 2)
        window.openFile(arguments.at(1));
    return QApplication::exec();
}
