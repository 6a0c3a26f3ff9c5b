/*
 * Turns a module file name into a path near the executable, loads it and returns the address of
 * one entry, with separate code for Windows and for systems with dlopen.
 */
#include "modules/module_loader.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tarvik {
namespace {

std::filesystem::path executable_folder()
{
#ifdef _WIN32
    wchar_t path[MAX_PATH];
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) > 0)
        return std::filesystem::path(path).parent_path();
#else
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path();
#endif
    // Reached when the executable's own path cannot be read.
    return std::filesystem::current_path();
}

// Beside the executable in the build tree; in the private folder of an
// installed copy, TARVIK_MODULE_DIR relative to the executable's folder.
std::filesystem::path module_path(const char* module_file)
{
    const std::filesystem::path folder = executable_folder();
    std::error_code error;
    // A failed check counts as absent here, without an exception, and the installed folder is
    // used.
    if (std::filesystem::exists(folder / module_file, error))
        return folder / module_file;
    return (folder / TARVIK_MODULE_DIR / module_file).lexically_normal();
}

} // namespace

void* module_symbol(const char* module_file, const char* symbol, std::string& reason)
{
    const std::filesystem::path module = module_path(module_file);
#ifdef _WIN32
    // The library is not freed, since the address returned is valid only while it stays loaded.
    HMODULE library = LoadLibraryW(module.c_str());
    void* found = library ? reinterpret_cast<void*>(GetProcAddress(library, symbol)) : nullptr;
    if (!found)
        reason = module.string() + ": kod błędu " + std::to_string(GetLastError());
#else
    // RTLD_NOW binds everything at load, so an unresolved function fails here and not at a later
    // call.
    void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* found = library ? dlsym(library, symbol) : nullptr;
    if (!found) {
        const char* error = dlerror();
        reason = error ? error : module.string();
    }
#endif
    return found;
}

} // namespace tarvik
