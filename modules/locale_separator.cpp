/*
 * Chooses the decimal separator from environment variables, calling on the locale module only when
 * they name a regional locale.
 */
#include "modules/locale_separator.h"

#include "modules/module_entries.h"
#include "modules/module_loader.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace tarvik {
namespace {

std::string_view numeric_locale_name()
{
    // An empty variable counts as unset, and the next one is tried.
    for (const char* variable : { "LC_ALL", "LC_NUMERIC", "LANG" }) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

bool is_c_locale(std::string_view name)
{
    return name.empty() || name == "C" || name == "POSIX" || name.substr(0, 2) == "C.";
}

} // namespace

char regional_separator()
{
    if (is_c_locale(numeric_locale_name()))
        return '.';
    std::string reason;
    auto* lookup = reinterpret_cast<decltype(&tarvik_locale_separator)>(
        module_symbol(TARVIK_LOCALE_MODULE, "tarvik_locale_separator", reason));
    // Without the module the point is used and the reason is dropped.
    return lookup ? lookup() : '.';
}

} // namespace tarvik
