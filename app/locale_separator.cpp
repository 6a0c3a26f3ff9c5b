/*
 * Reduces the system locale's decimal point to a comma or, for anything else, a dot.
 */
#include "app/locale_separator.h"

#include <QLocale>

namespace tarvik {

char regional_separator()
{
    const QString point = QLocale::system().decimalPoint();
    return point == QStringLiteral(",") ? ',' : '.';
}

} // namespace tarvik
