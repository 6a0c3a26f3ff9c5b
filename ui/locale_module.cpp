#include "ui/locale_module.h"

#include <QLocale>

extern "C" Q_DECL_EXPORT char tarvik_locale_separator()
{
    return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}
