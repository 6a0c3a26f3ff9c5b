#pragma once

// Entry of the locale module: the decimal separator of the system locale, as
// Qt's locale data gives it.
extern "C" char tarvik_locale_separator();
