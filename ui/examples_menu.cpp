#include "ui/examples_menu.h"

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
    const auto free = [&](qsizetype k) {
        const QChar c = title[k].toLower();
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') && !taken.contains(c);
    };
    qsizetype at = -1;
    for (qsizetype k = 0; k < title.size() && at < 0; ++k)
        if ((k == 0 || title[k - 1] == QLatin1Char(' ')) && free(k))
            at = k;
    for (qsizetype k = 0; k < title.size() && at < 0; ++k)
        if (free(k))
            at = k;
    if (at < 0)
        return title;
    taken += title[at].toLower();
    return title.left(at) + QLatin1Char('&') + title.mid(at);
}

} // namespace

ExamplesMenu::ExamplesMenu(const QString& title, QWidget* parent) : QMenu(title, parent)
{
    const QByteArray index = read_resource(QStringLiteral(":/examples/index.tsv"));
    QString taken;
    for (const QByteArray& line : index.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        const QString file = QStringLiteral(":/examples/") + QString::fromUtf8(line.left(tab));
        QAction* item = addAction(with_letter(QString::fromUtf8(line.mid(tab + 1)), taken));
        connect(item, &QAction::triggered, this, [this, file] { emit chosen(read_resource(file)); });
    }
}

} // namespace tarvik
