/*
 * Drives the window through awkward files, endless programs and failing disks, and checks that
 * text, old files and memory limits survive. A test queues the dialog's answers in `dialogs`
 * before calling the window, because the answers are used up while saveFile or quitAfterAsking is
 * still running. Outcomes are then read from the bytes on disk, the messages the dialogs recorded,
 * and the editor's text with its modified mark. FullDisk extends the same fixture with a real 64
 * KiB tmpfs, so that its write errors come from the system itself.
 */
#include "window_fixture.h"

#include "text/source_file.h"

#include <QFileInfo>
#include <QProcess>
#include <QScrollBar>

#include <sys/stat.h>

namespace tarvik {
namespace {

class Robustness : public Window {
protected:
    // Opens a small program at `path`, edits it to `edited`, and has the save
    // dialog answer `path`.
    void open_and_edit(const QString& path)
    {
        // `main ( ) { ` fills columns 0 to 10, so column 11 is the closing brace; the insert lands
        // just before it and gives exactly `edited`.
        write_bytes(path, "main ( ) { }\n");
        // A failed ASSERT returns from this helper only; the calling test still goes on.
        ASSERT_TRUE(window->openFile(path));
        window->editor()->insertAt("int a ; ", 0, 11);
        dialogs->save_names.push_back(path);
    }

    // Must match the program and the insert in open_and_edit byte for byte, since whole files are
    // compared with it.
    const QByteArray edited = "main ( ) { int a ; }\n";
};

using HugeInput = Window;

TEST_F(Robustness, BinaryFileIsCheckedAndSavedWhole)
{
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    // The 22 bytes run up to the closing brace and leave out the literal's last newline.
    const QByteArray bytes("main ( ) {\n\0\x01\xff\xfe\x80 x\n\0\0}\n", 22);
    const QString source = folder.filePath("binary.bin");
    write_bytes(source, bytes);
    ASSERT_TRUE(window->openFile(source));
    window->checkProgram();
    EXPECT_EQ(panel_lines(*window).last(), "Napotkano na niedozwolony znak w wierszu: 2 kolumna: 1");
    const QString target = folder.filePath("binary.out");
    dialogs->save_names.push_back(target);
    ASSERT_TRUE(window->saveFile());
    // Zero bytes and bytes that are not valid UTF-8 must come back unchanged, so loading and
    // saving may not replace them on the way.
    EXPECT_EQ(read_bytes(target), bytes);
}

// HugeInput is just another name for Window, but it gives this test a suite name of its own, so a
// filter can pick it or leave it out.
TEST_F(HugeInput, FiftyMegabyteFileIsCheckedAndSavedWhole)
{
    // Lines end in CR LF and the last one has no line end at all, so a save that normalised either
    // would change the bytes.
    QByteArray bytes = "main ( ) {\r\nint a ;\r\n";
    while (bytes.size() < 50 * 1024 * 1024)
        bytes += "a = a + 1 ;\r\n";
    bytes += "}";
    const QString source = folder.filePath("large.cpp");
    write_bytes(source, bytes);
    ASSERT_TRUE(window->openFile(source));
    window->checkProgram();
    EXPECT_TRUE(window->checkPassed());
    const QString target = folder.filePath("large.out");
    dialogs->save_names.push_back(target);
    ASSERT_TRUE(window->saveFile());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 50 MiB values on a failure.
    EXPECT_TRUE(read_bytes(target) == bytes);
}

TEST_F(Robustness, EndlessPrintingStopsBothWays)
{
    // The loop sets i back to 0 each round, so the condition stays true and the run can end only
    // by being stopped.
    type("main ( ) { for ( int i = 0 ; i < 1 ; i = 0 ) { cout << \"x\" ; } }");
    window->checkProgram();
    // The stop is put on a timer so that it arrives from the event loop in the middle of the run;
    // this works only if the run keeps handling events.
    run_with([this] { QTimer::singleShot(30, window.get(), [this] { window->stopAction()->trigger(); }); });
    EXPECT_EQ(console_lines(*window).last(), "Wykonywanie programu przerwane.");
    EXPECT_GT(console_lines(*window).size(), 1);
    run_with([this] {
        QTimer::singleShot(30, window.get(), [this] {
            QTest::keyClick(window->console()->view(), Qt::Key_C, Qt::ControlModifier);
        });
    });
    EXPECT_EQ(console_lines(*window).last(), "Wykonywanie programu przerwane.");
}

TEST_F(Robustness, EndlessPrintingKeepsTheConsoleBounded)
{
    // This reference is used across two runs, so the console must keep the same text object and
    // only empty it.
    const BoundedLines& text = window->console()->text();
    type("main ( ) { int i ; for ( i = 0 ; i < 1 ; i = 0 ) { cout << i ; } }");
    window->checkProgram();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, window.get(), [&] {
        // Waiting for twice the limit makes sure that a full limit's worth of lines has been
        // dropped, since at most one limit's worth is kept.
        if (text.added() > 2 * window_console_limits.lines)
            window->stopRun();
    });
    run_with([&] { poll.start(1); });
    const QStringList lines = console_lines(*window);
    // The one extra line is the note at the front, which tells how many were dropped and does not
    // count towards the limit.
    ASSERT_EQ(lines.size(), window_console_limits.lines + 1);
    EXPECT_EQ(lines.front(), QString("… (pominięto wcześniejszych wierszy: %1)").arg(text.dropped()));
    EXPECT_GT(text.dropped(), window_console_limits.lines);
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines.last(), "Wykonywanie programu przerwane.");
    // An average of under 32 bytes for each kept line, so storage has to be given back as lines
    // are dropped.
    EXPECT_LT(text.memory(), 32 * window_console_limits.lines);

    type("main ( ) { cout << \"next\" ; }");
    window->checkProgram();
    run_with([] {});
    EXPECT_EQ(console_lines(*window), QStringList { "next" });
    // A new run must also release the memory of the long one, not just hide its lines.
    EXPECT_LT(text.memory(), 1024u);
}

// Scrolled back, the view keeps showing the same line while older ones are
// dropped beneath it.
TEST_F(Robustness, ScrolledBackConsoleKeepsItsPlace)
{
    ConsoleWindow& console = *window->console();
    console.show();
    // Goes 10 lines past the limit, so 10 are already dropped before the view is scrolled.
    for (std::size_t k = 0; k < window_console_limits.lines + 10; ++k)
        console.text().append("line " + std::to_string(k));
    console.refresh();
    ConsoleView& view = *console.view();
    view.verticalScrollBar()->setValue(500);
    const QString shown = view.rowText(500);
    for (int k = 0; k < 20; ++k)
        console.text().append("more");
    console.refresh();
    EXPECT_EQ(view.rowText(view.verticalScrollBar()->value()), shown);
    EXPECT_EQ(view.rowText(0), "… (pominięto wcześniejszych wierszy: 30)");
    // A view standing at its end must behave the other way and follow new output.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    console.text().append("last");
    console.refresh();
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
}

// None of these may block or fill the memory; each is refused and changes nothing.
TEST_F(Robustness, OpensOnlyRegularFilesOfBoundedSize)
{
    // Nothing ever writes to this pipe, so an ordinary open for reading would wait for ever.
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = folder.filePath("huge.cpp");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused.
        ASSERT_TRUE(file.resize(static_cast<qint64>(max_source_bytes) + 1)); // sparse
    }
    struct Case {
        QString path;
        QString reason;
    };
    const Case cases[] = {
        { fifo, "to nie jest zwykły plik" },
        { "/dev/zero", "to nie jest zwykły plik" },
        { folder.path(), "to jest katalog" },
        { huge, "plik jest większy niż 64 MiB" },
    };
    // Gives the editor a known text, so that a refused open which cleared or replaced it would
    // show.
    type("main ( ) { }");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs->messages.clear();
        EXPECT_FALSE(window->openFile(c.path));
        EXPECT_EQ(dialogs->messages, QStringList { "Nie można otworzyć pliku: " + c.reason });
        EXPECT_EQ(window->editor()->text(), "main ( ) { }");
    }
}

TEST_F(Robustness, SaveOntoVanishedFileWritesTheText)
{
    const QString path = folder.filePath("gone.cpp");
    open_and_edit(path);
    QFile::remove(path);
    EXPECT_TRUE(window->saveFile());
    EXPECT_EQ(read_bytes(path), edited);
}

TEST_F(Robustness, SaveIntoVanishedFolderLosesNothing)
{
    const QString sub = folder.filePath("sub");
    QDir().mkdir(sub);
    open_and_edit(sub + "/prog.cpp");
    // The folder goes after the file was opened, so the save has no place to write to and must
    // fail with one message, keeping the text and its modified mark.
    QDir(sub).removeRecursively();
    EXPECT_FALSE(window->saveFile());
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.front().startsWith("Nie można zapisać pliku: "));
    EXPECT_EQ(window->editor()->text(), QString::fromUtf8(edited));
    EXPECT_TRUE(window->editor()->isModified());
}

TEST_F(Robustness, FileChangedOnDiskIsSavedAsTheUserSeesIt)
{
    const QString path = folder.filePath("changed.cpp");
    open_and_edit(path);
    write_bytes(path, "something else entirely\n");
    EXPECT_TRUE(window->saveFile());
    EXPECT_EQ(read_bytes(path), edited);
}

// A full disk: a small tmpfs, which only root may mount.
class FullDisk : public Robustness {
protected:
    void SetUp() override
    {
        disk = folder.filePath("disk");
        QDir().mkdir(disk);
        // Without the right to mount, the test is skipped; its body does not run, but TearDown
        // still does, which is why `mounted` is kept.
        if (QProcess::execute("mount", { "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk }) != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            QProcess::execute("umount", { disk });
    }

    // Fills the disk until only `free` bytes are left.
    void fill_leaving(qint64 free)
    {
        QFile filler(disk + "/filler");
        // Unbuffered, so that a full disk shows at once as a short or failed write, which is what
        // ends the loop below.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) { }
        filler.close();
        // Cutting the filler's tail gives back the wanted room. `free` should be a multiple of the
        // page size, as tmpfs hands out whole pages.
        ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - free)));
    }

    // Saving failed, and nothing was lost: the old file, the text, its unsaved mark.
    void expect_failed_save(const QString& path, const QByteArray& old_bytes, const QString& text)
    {
        EXPECT_FALSE(window->saveFile());
        EXPECT_TRUE(read_bytes(path) == old_bytes);
        const QString name = QFileInfo(path).fileName();
        // A save may write to a temporary file named after the target, such as `prog.cpp.` and a
        // suffix; a failed one has to remove it.
        for (const QString& left : QDir(disk).entryList(QDir::Files))
            EXPECT_FALSE(left.startsWith(name + '.')) << "temporary file left: " << left.toStdString();
        // Exactly one message and, below, one question are expected, so a caller that loops must
        // reset both first.
        ASSERT_EQ(dialogs->messages.size(), 1);
        EXPECT_TRUE(dialogs->messages.front().startsWith("Nie można zapisać pliku: "));
        EXPECT_EQ(window->editor()->text(), text);
        EXPECT_TRUE(window->editor()->isModified());
        EXPECT_TRUE(window->isWindowModified());
        dialogs->answers = { UserDialogs::Answer::cancel };
        // The text still counts as unsaved, so quitting has to ask, and the answer cancel must
        // keep the program running.
        window->quitAfterAsking();
        EXPECT_EQ(dialogs->questions, 1);
        EXPECT_EQ(quit_status, 0);
    }

    QString disk;
    bool mounted { false };
};

TEST_F(FullDisk, LargeTextKeepsTheOldFile)
{
    const QString path = disk + "/prog.cpp";
    const QByteArray old_bytes(20 * 1024, 'o');
    write_bytes(path, old_bytes);
    // 200 KiB can never fit on the 64 KiB disk, so no filler is needed, while the old 20 KiB file
    // does fit.
    const QString text(200 * 1024, QLatin1Char('x'));
    type(text);
    dialogs->save_names.push_back(path);
    expect_failed_save(path, old_bytes, text);
}

// Texts smaller than any write buffer: a failure shows only when the bytes
// are flushed.
TEST_F(FullDisk, SmallTextKeepsTheOldFile)
{
    struct Case {
        const char* name;
        qint64 free;
        int text_size;
    };
    const Case cases[] = {
        { "no room at all, a 43-byte file", 0, 43 },
        { "4 KiB left, a 7 KB file", 4096, 7 * 1024 },
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = disk + QString("/prog%1.cpp").arg(k++);
        // Two bytes short, because inserting `x ` below brings the text to text_size: 41 + 2 = 43.
        const QByteArray old_bytes(c.text_size - 2, 'o');
        write_bytes(path, old_bytes);
        ASSERT_TRUE(window->openFile(path));
        window->editor()->insertAt("x ", 0, 0);
        const QString text = window->editor()->text();
        // Filled only now, since the old file needed room first. In the second case 4096 bytes
        // stay free for a text of 7168.
        fill_leaving(c.free);
        dialogs->messages.clear();
        dialogs->questions = 0;
        dialogs->save_names.push_back(path);
        expect_failed_save(path, old_bytes, text);
        // Makes room for the next case to write its old file.
        QFile::remove(disk + "/filler");
    }
}

} // namespace
} // namespace tarvik
