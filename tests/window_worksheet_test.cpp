/*
 * Drives the worksheet actions of the main window and reads back the PDFs they write. The fixture
 * saves a small program and opens it in the window; a test then queues a file name in dialogs,
 * triggers an action and looks at the file or at the message that comes of it. Text is taken out
 * of the PDFs with pdftotext, which must be installed where the tests run.
 */
#include "window_fixture.h"

#include "ui/worksheet_printing.h"
#include "worksheet/worksheet.h"

#include <QProcess>

namespace tarvik {
namespace {

// The loop adds 1, 2, 3 and 4, so the program writes 10, the answer that SheetLeavesTheValuesOut
// looks for.
constexpr const char* program = "main ( ) {\n"
                                "  int s = 0 ;\n"
                                "  for ( int i = 1 ; i <= 4 ; i ++ ) {\n"
                                "    s += i ;\n"
                                "  }\n"
                                "  cout << s ;\n"
                                "}\n";

QString pdf_text(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    // An EXPECT, since the ASSERT macros return without a value and do not compile in a function
    // that returns one. After a failed start or a timeout the caller still gets whatever was
    // output.
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

class WindowWorksheet : public Window {
protected:
    WindowWorksheet()
    {
        path = folder.filePath(QStringLiteral("suma.cpp"));
        write_bytes(path, program);
        window->openFile(path);
    }

    WorksheetPrinting& printing() const { return *window->printing(); }

    QString path;
};

TEST_F(WindowWorksheet, FileMenuOffersTheWorksheetAndPrinting)
{
    const QMenu* file_menu = window->menuBar()->actions().front()->menu();
    QStringList texts;
    for (const QAction* action : file_menu->actions())
        texts << shown_text(*action);
    for (const char* text : { "Drukuj kartę pracy…", "Drukuj klucz karty pracy…", "Drukuj…" })
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(printing().printAction()->shortcut(), QKeySequence(QKeySequence::Print));
}

// The window's key and the command line's are the same worksheet.
TEST_F(WindowWorksheet, SavedKeyMatchesTheCommandLine)
{
    const QString saved = folder.filePath(QStringLiteral("okno.pdf"));
    // Queued before the trigger, so that the name is there when the action asks for one.
    dialogs->worksheet_names.push_back(saved);
    printing().saveKeyAction()->trigger();
    ASSERT_TRUE(read_bytes(saved).startsWith("%PDF"));

    const QString made = folder.filePath(QStringLiteral("polecenie.pdf"));
    // Both sides must ask the same number of questions for the texts to match, hence
    // printed_questions. A program that cannot start or crashes gives a negative status, so the
    // check for 0 covers that too.
    const int status = QProcess::execute(QStringLiteral(TARVIK_EXECUTABLE),
                                         { QStringLiteral("worksheet"), path, QStringLiteral("--filled"), QStringLiteral("--questions"),
                                           QString::number(printed_questions), QStringLiteral("-o"), made });
    ASSERT_EQ(status, 0);
    const QString text = pdf_text(saved);
    EXPECT_EQ(text, pdf_text(made));
    EXPECT_TRUE(text.contains(QStringLiteral("Karta pracy: suma.cpp (klucz)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Jaka będzie wartość")));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(WindowWorksheet, SheetLeavesTheValuesOut)
{
    const QString saved = folder.filePath(QStringLiteral("karta.pdf"));
    dialogs->worksheet_names.push_back(saved);
    printing().saveAction()->trigger();
    const QString text = pdf_text(saved);
    // These two checks also guard the last one: in an empty text the answer would be missing as
    // well.
    EXPECT_TRUE(text.contains(QStringLiteral("s += i ;")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tabela śledzenia")));
    EXPECT_FALSE(text.contains(QStringLiteral("Odpowiedź: 10")));
}

TEST_F(WindowWorksheet, UnwritablePlaceIsReported)
{
    const QString saved = folder.filePath(QStringLiteral("brak/karta.pdf"));
    dialogs->worksheet_names.push_back(saved);
    printing().saveAction()->trigger();
    // Stops here when there is no message, since front() needs one.
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.front().startsWith(QStringLiteral("Nie można zapisać karty pracy: ")));
    EXPECT_FALSE(QFile::exists(saved));
}

} // namespace
} // namespace tarvik
