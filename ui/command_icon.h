#pragma once

#include <QIcon>

namespace tarvik {

// The icon the desktop's theme has under a freedesktop name, or the one
// built into the program under the same name.
inline QIcon command_icon(const QString& name)
{
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg")));
}

} // namespace tarvik
