#include "analysis/messages.h"
#include "modules/module_entries.h"
#include "text/safe_write.h"
#include "ui/worksheet_pdf.h"
#include "worksheet/worksheet.h"

#include <QGuiApplication>

#include <iostream>
#include <memory>

TARVIK_MODULE_ENTRY int tarvik_worksheet_pdf(const tarvik::Worksheet* sheet, const char* path)
{
    // Fonts and pictures need an application; the command line has no screen.
    std::unique_ptr<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        // Qt's notes about the environment are no concern of the command's.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::cerr << message.toStdString() << '\n';
        });
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tarvik";
        static char* argv[] = { name, nullptr };
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    const QByteArray pdf = tarvik::worksheet_pdf(*sheet);
    const tarvik::Result<tarvik::Done> written
        = tarvik::write_file_safely(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    if (!written) {
        std::cerr << tarvik::format_message(tarvik::HostMessage::cannot_save_worksheet, written.reason()) << '\n';
        return 2; // the command line's status for a file it cannot write
    }
    return 0;
}
