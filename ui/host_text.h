#pragma once

#include "analysis/messages.h"

#include <QString>

namespace tarvik {

// A host message of the one table, for a widget.
inline QString host_text(HostMessage message, const QString& first = {}, const QString& second = {})
{
    return QString::fromStdString(format_message(message, first.toStdString(), second.toStdString()));
}

} // namespace tarvik
