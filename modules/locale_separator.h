#pragma once

namespace tarvik {

// The decimal separator of the user's numeric locale: the first set of
// LC_ALL, LC_NUMERIC and LANG names it. The C locale (or none) gives "." at
// once; any other is looked up in Qt's locale data, from a module loaded then,
// so that the command line starts without Qt.
char regional_separator();

} // namespace tarvik
