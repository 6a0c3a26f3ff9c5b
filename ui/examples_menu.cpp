#include "ui/examples_menu.h"

#include <QFile>

namespace tarvik {
namespace {

QByteArray read_resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ExamplesMenu::ExamplesMenu(const QString& title, QWidget* parent) : QMenu(title, parent)
{
    const QByteArray index = read_resource(QStringLiteral(":/examples/index.tsv"));
    for (const QByteArray& line : index.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        const QString file = QStringLiteral(":/examples/") + QString::fromUtf8(line.left(tab));
        QAction* item = addAction(QString::fromUtf8(line.mid(tab + 1)));
        connect(item, &QAction::triggered, this, [this, file] { emit chosen(read_resource(file)); });
    }
}

} // namespace tarvik
