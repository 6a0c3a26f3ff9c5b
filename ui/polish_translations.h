#pragma once

namespace tarvik {

// Qt's own texts (dialog buttons, the docks' buttons) in Polish: Qt's
// translations, and the few they lack. Call once, after the application is made.
void install_polish_translations();

} // namespace tarvik
