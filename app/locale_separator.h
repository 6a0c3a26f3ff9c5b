#pragma once

namespace tarvik {

// The decimal separator of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG).
char regional_separator();

} // namespace tarvik
