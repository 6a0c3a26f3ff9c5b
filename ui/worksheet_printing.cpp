/*
 * Builds a worksheet from the program that program_ returns and sends it to a PDF file or a
 * printer. Every route goes through worksheet(), which asks program_ again each time, so nothing
 * of an earlier sheet is kept. The two save actions share saveChosen() and differ only in the
 * filled flag, while print() paints on the chosen printer without going through a PDF.
 */
#include "ui/worksheet_printing.h"

#include "text/safe_write.h"
#include "ui/host_text.h"
#include "ui/user_dialogs.h"
#include "ui/worksheet_pdf.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace tarvik {

WorksheetPrinting::WorksheetPrinting(QWidget& window, UserDialogs& dialogs, char separator, ProgramSource program)
    : QObject(&window), window_(window), dialogs_(dialogs), separator_(separator), program_(std::move(program)),
      saveAction_(new QAction(QStringLiteral("Drukuj k&artę pracy…"), this)),
      saveKeyAction_(new QAction(QStringLiteral("Drukuj klu&cz karty pracy…"), this)),
      printAction_(new QAction(QStringLiteral("&Drukuj…"), this))
{
    printAction_->setShortcut(QKeySequence::Print);
    connect(saveAction_, &QAction::triggered, this, [this] { saveChosen(false); });
    connect(saveKeyAction_, &QAction::triggered, this, [this] { saveChosen(true); });
    connect(printAction_, &QAction::triggered, this, &WorksheetPrinting::print);
}

Worksheet WorksheetPrinting::worksheet(bool filled) const
{
    Program program = program_();
    return make_worksheet(program.name.toStdString(), std::move(program.source), separator_, {}, { filled, printed_questions });
}

bool WorksheetPrinting::savePdf(const QString& path, bool filled)
{
    // The whole PDF is made in memory before the file is written.
    const QByteArray pdf = worksheet_pdf(worksheet(filled));
    // The view carries its size, so zero bytes inside the PDF do not cut it short.
    const Result<Done> written = write_file_safely(QFile::encodeName(path).toStdString(),
                                                   std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    if (!written)
        dialogs_.showMessage(&window_, host_text(HostMessage::cannot_save_worksheet, QString::fromLocal8Bit(written.reason())));
    return static_cast<bool>(written);
}

void WorksheetPrinting::saveChosen(bool filled)
{
    const QString path = dialogs_.saveWorksheetFileName(&window_);
    // An empty path means no file was chosen: no sheet is built then.
    if (!path.isEmpty())
        savePdf(path, filled);
}

void WorksheetPrinting::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, since the dialog works on this same printer.
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, &window_);
    dialog.setWindowTitle(QStringLiteral("Drukuj kartę pracy"));
    // Passes false: the filled key comes only through saveKeyAction_.
    if (dialog.exec() == QDialog::Accepted)
        paint_worksheet(worksheet(false), printer);
}

} // namespace tarvik
