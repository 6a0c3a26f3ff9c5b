/*
 * Fills a menu with the built-in examples and a submenu of task folders. Each title passes through
 * with_letter, which gives it an access key not yet used in that menu. Choosing an item only emits
 * a signal: an example is read from the resources at that moment and sent as bytes, while a task
 * is sent as its folder's path.
 */
#include "ui/examples_menu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tarvik {
namespace {

QByteArray read_resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The title with an & before the letter that chooses it in the open menu: the
// first of a word's first letters not taken yet, else any letter not taken
// (letters without diacritics, which every keyboard has).
QString with_letter(const QString& title, QString& taken)
{
    // Takes only a to z and compares in lower case, so S and s count as the same letter.
    const auto free = [&](qsizetype k) {
        const QChar c = title[k].toLower();
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') && !taken.contains(c);
    };
    qsizetype at = -1;
    for (qsizetype k = 0; k < title.size() && at < 0; ++k)
        if ((k == 0 || title[k - 1] == QLatin1Char(' ')) && free(k))
            at = k;
    // For example, when s is taken, Silnia finds no free first letter and becomes S&ilnia; when no
    // letter is free at all, the title stays without a key.
    for (qsizetype k = 0; k < title.size() && at < 0; ++k)
        if (free(k))
            at = k;
    if (at < 0)
        return title;
    taken += title[at].toLower();
    return title.left(at) + QLatin1Char('&') + title.mid(at);
}

// A task's title: the first line of its statement, without Markdown's #.
QString task_title(const QString& folder)
{
    QFile statement(folder + QStringLiteral("/zadanie.md"));
    if (!statement.open(QIODevice::ReadOnly))
        return {};
    QString line = QString::fromUtf8(statement.readLine(512)).trimmed();
    // Removes the signs one at a time, so "## Suma" gives "Suma". A missing statement or a blank
    // first line gives an empty title, and the menu then skips that folder.
    while (line.startsWith(QLatin1Char('#')))
        line.remove(0, 1);
    return line.trimmed();
}

} // namespace

QString bundled_tasks_folder()
{
    const QString chosen = qEnvironmentVariable("TARVIK_TASKS_DIR");
    if (!chosen.isEmpty())
        return chosen;
    const QDir beside(QCoreApplication::applicationDirPath());
    if (beside.exists(QStringLiteral("zadania")))
        return beside.filePath(QStringLiteral("zadania"));
    // This last path is returned without checking that it exists; a missing folder lists no tasks,
    // which leaves the submenu disabled.
    return QDir::cleanPath(beside.filePath(QStringLiteral("../share/tarvik/zadania")));
}

ExamplesMenu::ExamplesMenu(const QString& title, QWidget* parent) : QMenu(title, parent)
{
    const QByteArray index = read_resource(QStringLiteral(":/examples/index.tsv"));
    QString taken;
    // The submenu is added last but claims its letter first, so it is sure to get z and no example
    // can take it.
    const QString tasks_title = with_letter(QStringLiteral("Zadania"), taken);
    for (const QByteArray& line : index.split('\n')) {
        // A line without a tab is skipped, including the empty piece after a final newline.
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        const QString file = QStringLiteral(":/examples/") + QString::fromUtf8(line.left(tab));
        QAction* item = addAction(with_letter(QString::fromUtf8(line.mid(tab + 1)), taken));
        connect(item, &QAction::triggered, this, [this, file] { emit chosen(read_resource(file)); });
    }

    addSeparator();
    tasks_ = addMenu(tasks_title);
    const QDir tasks(bundled_tasks_folder());
    // The submenu has its own set of letters, since access keys need to differ only within one
    // open menu.
    QString task_letters;
    for (const QString& name : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = tasks.filePath(name);
        const QString title = task_title(folder);
        if (title.isEmpty())
            continue;
        QAction* item = tasks_->addAction(with_letter(title, task_letters));
        connect(item, &QAction::triggered, this, [this, folder] { emit taskChosen(folder); });
    }
    tasks_->setEnabled(!tasks_->isEmpty());
}

} // namespace tarvik
