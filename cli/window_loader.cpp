/*
 * Finds the window's entry point by name at run time and passes the arguments on unchanged.
 */
#include "cli/window_loader.h"

#include "analysis/messages.h"
#include "modules/module_entries.h"
#include "modules/module_loader.h"

#include <iostream>

namespace tarvik {

int run_window(int argc, char** argv)
{
    std::string reason;
    // decltype only borrows the declared function's type for the cast, so nothing here links
    // against the function itself.
    auto* entry = reinterpret_cast<decltype(&tarvik_window_main)>(
        module_symbol(TARVIK_WINDOW_MODULE, "tarvik_window_main", reason));
    if (!entry) {
        std::cerr << format_message(HostMessage::cannot_start_window, reason) << '\n';
        return 2;
    }
    return entry(argc, argv);
}

} // namespace tarvik
