#pragma once

#include "ui/about_window.h"
#include "ui/console_view.h"
#include "ui/console_window.h"
#include "ui/main_window.h"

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

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tarvik {

// Answers the window's questions from a script and records what it was told.
class FakeDialogs final : public UserDialogs {
public:
    std::deque<QString> open_names;
    std::deque<QString> save_names;
    std::deque<QString> table_names;
    std::deque<Answer> answers;
    QStringList messages;
    int questions { 0 };

    QString openFileName(QWidget*) override { return take(open_names); }
    QString saveFileName(QWidget*, const QString&) override { return take(save_names); }
    QString saveTableFileName(QWidget*) override { return take(table_names); }
    Answer askSaveChanges(QWidget*) override
    {
        ++questions;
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
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline void write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QStringList panel_lines(const MainWindow& window)
{
    const QString text = window.reportPanel()->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

inline QStringList console_lines(MainWindow& window)
{
    QStringList lines;
    const ConsoleView& view = *window.console()->view();
    for (int row = 0; row < view.rows(); ++row)
        lines << view.rowText(row);
    return lines;
}

class Window : public testing::Test {
protected:
    Window()
    {
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        window = std::make_unique<MainWindow>(std::move(fake), [this](int status) { quit_status = status; }, '.');
        window->show();
    }

    void type(const QString& text) { window->editor()->setText(text); }

    // Runs the program while `script` plays against the running window; a
    // watchdog stops a run that waits too long.
    void run_with(std::function<void()> script)
    {
        QTimer::singleShot(0, window.get(), std::move(script));
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, window.get(), [this] {
            watchdog_fired = true;
            window->stopRun();
        });
        watchdog.start(10000);
        window->runProgram();
        EXPECT_FALSE(watchdog_fired);
    }

    void keys_to_console(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClicks(window->console()->view(), QString(c));
    }

    QTemporaryDir folder;
    FakeDialogs* dialogs { nullptr };
    std::unique_ptr<MainWindow> window;
    int quit_status { 0 };
    bool watchdog_fired { false };
};

} // namespace tarvik
