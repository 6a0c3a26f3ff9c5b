// The windows' places, sizes and colours.
#include "window_fixture.h"

#include "ui/help_menu.h"
#include "ui/help_window.h"

#include <Qsci/qscilexer.h>

#include <QComboBox>
#include <QFileSystemModel>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>

namespace tarvik {
namespace {

using Looks = Window;

TEST_F(Looks, MainWindowClientAreaHoldsTheStatusBar)
{
    EXPECT_EQ(window->width(), 785);
    // The height is taken without the menu bar, whose own height depends on font and style; the
    // status bar is part of the 497.
    EXPECT_EQ(window->height() - window->menuBar()->height(), 497);
    EXPECT_TRUE(window->statusBar()->isVisible());
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the -1.
    EXPECT_EQ(window->statusBar()->geometry().bottom(), window->height() - 1);
}

TEST_F(Looks, EveryWindowOpensCentred)
{
    const QPoint centre = window->screen()->availableGeometry().center();
    QWidget* const windows[] = { window.get(), window->console(), window->about(), window->findChild<HelpMenu*>()->window() };
    for (QWidget* shown : windows) {
        SCOPED_TRACE(shown->windowTitle().toStdString());
        // Geometry is read after show, since a window may get its place and its frame only then.
        shown->show();
        // Centred by its client area: the frame adds its borders.
        const QRect frame = shown->frameGeometry();
        const QRect client = shown->geometry();
        // The slack is what the frame adds in both directions: borders of 8 and a title bar of 30
        // would allow 38 pixels. Without a frame it is zero and the centres must coincide.
        EXPECT_LE((client.center() - centre).manhattanLength(), (frame.size() - client.size()).width() + (frame.size() - client.size()).height());
        EXPECT_TRUE(shown->screen()->availableGeometry().contains(frame));
        shown->hide();
    }
    EXPECT_EQ(window->console()->size(), QSize(653, 365));
    EXPECT_EQ(window->about()->size(), QSize(592, 335));
}

TEST_F(Looks, AboutWindowIsWhiteToItsEdgeAndEscapeCloses)
{
    AboutWindow& about = *window->about();
    window->showAbout();
    EXPECT_EQ(about.backButton()->geometry(), QRect(223, 301, 121, 30));
    auto* scroll = about.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // As wide as the whole window, 592, and ending at 297, four pixels above the button's top at
    // 301.
    EXPECT_EQ(scroll->geometry(), QRect(0, 0, 592, 297));
    const QImage image = scroll->viewport()->grab().toImage();
    // One sample lies just right of the text widget, the other just inside the right edge, both
    // about halfway down, so a grey strip beside the text would be caught.
    for (const int x : { scroll->widget()->width() + 2, image.width() - 2 }) // beside the text
        EXPECT_EQ(image.pixelColor(x, 150), QColor(Qt::white)) << x;
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Looks, HexadecimalNumbersAreGreenOtherNumbersRed)
{
    QsciScintilla& editor = *window->editor();
    editor.setText("main ( ) { int a = 0x1F , b = 31 ; // 0x2\n}");
    // Scintilla styles text when it needs to paint it. Asking for the whole text, 0 to -1, makes
    // the styles ready to read at once.
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const auto colour_at = [&](const char* token) {
        // A character index serves as Scintilla's byte position because the text is plain ASCII.
        // The first match counts, and only the style of the token's first character is read.
        const auto position = static_cast<unsigned long>(editor.text().indexOf(QLatin1String(token)));
        return editor.lexer()->color(static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position)));
    };
    // Shades dark enough for 4.5:1 on every background.
    EXPECT_EQ(colour_at("0x1F"), QColor(0x00, 0x64, 0x00));
    EXPECT_EQ(colour_at("31"), QColor(0xB0, 0x00, 0x00));
    EXPECT_EQ(colour_at("int"), QColor(0x00, 0x64, 0x00));
    EXPECT_EQ(colour_at("main"), QColor(0x00, 0x00, 0xE0));
    EXPECT_EQ(colour_at("// 0x2"), QColor(0x00, 0x60, 0x60));
}

TEST_F(Looks, FileDialogsStartInTheFilesFolderAndTheLastFilterShowsEveryFile)
{
    // The file itself is not created; its folder is what the dialog needs.
    const QString current = folder.filePath("prog.cpp");
    for (const auto mode : { QFileDialog::AcceptOpen, QFileDialog::AcceptSave }) {
        SCOPED_TRACE(mode);
        const auto dialog = make_file_dialog(nullptr, mode, current);
        EXPECT_EQ(dialog->nameFilters(), (QStringList { "Pliki cpp (*.cpp)", "Pliki tekstowe (*.txt)", "Wszystkie pliki (*.*)" }));
        // Canonical paths, because the temporary folder may be reached through a symbolic link.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        // This is the object name inside Qt's own dialog, so the test needs that dialog and not
        // the system's native one.
        auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_TRUE(filters && model);
        EXPECT_EQ(model->nameFilters(), QStringList { "*.cpp" });
        filters->setFocus();
        // Two steps down lead from the first of the three filters to the last. Keys are used so
        // that the change passes through the combo box's own signals.
        QTest::keyClick(filters, Qt::Key_Down);
        QTest::keyClick(filters, Qt::Key_Down);
        EXPECT_EQ(filters->currentText(), "Wszystkie pliki (*.*)");
        EXPECT_EQ(model->nameFilters(), QStringList { "*" }); // names without a dot too
    }
}

TEST_F(Looks, OpenDialogIsToldTheCurrentFile)
{
    // Asked once before a file is open and once after, so the record shows that the second call
    // follows the opened file.
    window->openFileFromDialog();
    const QString path = folder.filePath("first.cpp");
    write_bytes(path, "main ( ) { }\n");
    ASSERT_TRUE(window->openFile(path));
    window->openFileFromDialog();
    EXPECT_EQ(dialogs->open_currents, (QStringList { "", path }));
}

} // namespace
} // namespace tarvik
