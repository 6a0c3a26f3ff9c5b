#pragma once

#include <string>

namespace tarvik {

// Finds `symbol` in the module file that lies beside the executable or, when
// installed, in Tarvik's private library folder, loading the module first.
// Returns null, with the reason, when either is missing.
void* module_symbol(const char* module_file, const char* symbol, std::string& reason);

} // namespace tarvik
