/*
 * Gives a comma for a comma locale and a dot otherwise.
 */
#include "modules/module_entries.h"

#include <QLocale>

TARVIK_MODULE_ENTRY char tarvik_locale_separator()
{
    return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}
