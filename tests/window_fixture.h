/*
 * Gives the window tests a real main window whose dialogs are answered from a script, with helpers
 * to type, press keys and read what is shown. A test queues answers in FakeDialogs, sets the
 * editor's text, checks it and then plays a script against the run through run_with. Waiting is
 * done by processing events until a condition holds, under a watchdog that keeps a stuck run from
 * hanging the tests. The helpers outside the fixture turn texts, files and panels into values that
 * are easy to compare.
 */
#pragma once

#include "ui/about_window.h"
#include "ui/console_view.h"
#include "ui/console_window.h"
#include "ui/error_line_marker.h"
#include "ui/examples_menu.h"
#include "ui/hint_panel.h"
#include "ui/main_window.h"
#include "ui/window_run.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tarvik {

// A menu's or an action's text as shown: the & that marks its Alt letter is
// not drawn.
inline QString shown_text(const QAction& action)
{
    QString text = action.text();
    // After a removal the index moves past the character that slid into its place, which spares
    // the second & of a pair: "A&&B" becomes "A&B".
    for (qsizetype k = 0; k < text.size(); ++k)
        if (text[k] == QLatin1Char('&'))
            text.remove(k, 1); // a doubled & stays as one
    return text;
}

// The letter that Alt chooses.
inline QChar alt_letter(const QAction& action)
{
    const qsizetype at = action.text().indexOf(QLatin1Char('&'));
    // "&Plik" gives p. Without an &, or with one at the very end, the result is a null QChar.
    return at >= 0 && at + 1 < action.text().size() ? action.text()[at + 1].toLower() : QChar();
}

// Answers the window's questions from a script and records what it was told.
class FakeDialogs final : public UserDialogs {
public:
    // The queues of names are used from the front, one name for each dialog opened. An empty queue
    // gives a null string, as if the user had cancelled.
    std::deque<QString> open_names;
    std::deque<QString> save_names;
    std::deque<QString> folder_names;
    std::deque<QString> pack_names;
    std::deque<QString> table_names;
    std::deque<QString> picture_names;
    std::deque<QString> worksheet_names;
    std::deque<QString> task_pack_names;
    // Replies to the save question, in order; with none left the reply is cancel.
    std::deque<Answer> answers;
    QStringList messages;
    QStringList open_currents; // what the open dialog was told
    int questions { 0 };
    std::vector<Unsaved> asked; // what each question was about

    QString openFileName(QWidget*, const QString& current) override
    {
        open_currents << current;
        return take(open_names);
    }
    QString saveFileName(QWidget*, const QString&) override { return take(save_names); }
    QString taskFolderName(QWidget*) override { return take(folder_names); }
    QString taskPackName(QWidget*) override { return take(pack_names); }
    // The form returned along with the next table name; it stays set between calls.
    CsvForm table_form { CsvForm::plain };
    TableFile saveTableFileName(QWidget*) override { return { take(table_names), table_form }; }
    QString saveFlowchartFileName(QWidget*) override { return take(picture_names); }
    QString saveWorksheetFileName(QWidget*) override { return take(worksheet_names); }
    QString saveTaskPackName(QWidget*) override { return take(task_pack_names); }
    Answer askSaveChanges(QWidget*, Unsaved what) override
    {
        // Counted and recorded before the reply is chosen, so a question the test did not expect
        // shows up as well.
        ++questions;
        asked.push_back(what);
        if (answers.empty())
            return Answer::cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(QWidget*, const QString& text) override { messages << text; }

private:
    static QString take(std::deque<QString>& names)
    {
        if (names.empty())
            return {};
        QString name = names.front();
        names.pop_front();
        return name;
    }
};

inline QByteArray read_bytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened is reported, and the caller then gets empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline void write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Ends only this function; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QStringList panel_lines(const MainWindow& window)
{
    const QString text = window.reportPanel()->toPlainText();
    // Splitting an empty text would give one empty line, so an empty panel is handled apart.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

inline QStringList console_lines(MainWindow& window)
{
    QStringList lines;
    const ConsoleView& view = *window.console()->view();
    // These are the console's lines as written, not the screen rows they wrap into.
    for (int row = 0; row < view.rows(); ++row)
        lines << view.rowText(row);
    return lines;
}

// Base of the window tests. Each test gets a fresh window, already shown, and a temporary folder
// that is deleted with its contents afterwards.
class Window : public testing::Test {
protected:
    Window()
    {
        auto fake = std::make_unique<FakeDialogs>();
        // The window takes ownership of the dialogs in the next step, so the pointer used to
        // script them has to be fetched first.
        dialogs = fake.get();
        // Quitting only records its status, so a test survives it. The dot is the decimal
        // separator.
        window = std::make_unique<MainWindow>(std::move(fake), [this](int status) { quit_status = status; }, '.');
        window->show();
    }

    void type(const QString& text) { window->editor()->setText(text); }

    // Makes a shown window the one that takes the keys, shortcuts included.
    static void activate(QWidget& shown)
    {
        shown.activateWindow();
        // Activation is up to the window system and comes later, so keys sent at once could go
        // astray.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &shown; }));
    }

    // Processes events until `done` holds; after 10 s a watchdog stops the
    // run and the wait fails.
    void wait_until(const std::function<bool()>& done)
    {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, window.get(), [this] {
            watchdog_fired = true;
            window->stopRun();
        });
        watchdog.start(10000);
        // Each pass sleeps until some event arrives. The timer itself is one, so the loop wakes
        // after 10 s at the latest.
        while (!done() && !watchdog_fired)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // processEvents can leave objects marked with deleteLater alive; they are deleted here,
        // before the test looks further.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(watchdog_fired);
    }

    void wait_for_run_end()
    {
        wait_until([this] { return !window->runInProgress(); });
    }

    void wait_for_input()
    {
        // lastRun() is used directly, so a run must have been started before this is called.
        wait_until([this] { return window->lastRun()->state() == WindowRun::State::waiting_for_input; });
    }

    // Starts the run, plays `script` against the running window and waits for
    // the run to end.
    void run_with(const std::function<void()>& script)
    {
        window->runProgram();
        // Runs as soon as the program has been started; a script that needs the cin must call
        // wait_for_input itself.
        script();
        wait_for_run_end();
    }

    void keys_to_console(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClicks(window->console()->view(), QString(c));
    }

    QTemporaryDir folder;
    // Owned by the window, so it is valid only while the window exists.
    FakeDialogs* dialogs { nullptr };
    // Declared after folder and so destroyed before it: the window is gone when its files are
    // removed.
    std::unique_ptr<MainWindow> window;
    int quit_status { 0 };
    // Stays set once the watchdog has fired, so later waits in the same test fail at once.
    bool watchdog_fired { false };
};

} // namespace tarvik
