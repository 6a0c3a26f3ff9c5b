/*
 * Loads the window module at run time from the executable's folder and passes the command line to
 * its entry point, whose result becomes the return value. If the module or the entry cannot be
 * found, it prints the reason and returns 2.
 */
#include "app/window_loader.h"

#include "app/window_main.h"

#include <filesystem>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tarvik {
namespace {

using WindowMain = decltype(&tarvik_window_main);

std::filesystem::path executable_folder(const char* argv0)
{
    std::error_code error;
#ifdef _WIN32
    wchar_t path[MAX_PATH];
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) > 0)
        return std::filesystem::path(path).parent_path();
#else
    // The link names the running binary whatever the current directory is; argv[0] is used only if
    // it cannot be read.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path();
#endif
    return std::filesystem::absolute(argv0, error).parent_path();
}

} // namespace

int run_window(int argc, char** argv)
{
    const std::filesystem::path module = executable_folder(argv[0]) / TARVIK_WINDOW_MODULE;
#ifdef _WIN32
    HMODULE library = LoadLibraryW(module.c_str());
    auto entry = library ? reinterpret_cast<WindowMain>(GetProcAddress(library, "tarvik_window_main")) : nullptr;
    const std::string reason = "kod błędu " + std::to_string(GetLastError());
#else
    void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto entry = library ? reinterpret_cast<WindowMain>(dlsym(library, "tarvik_window_main")) : nullptr;
    // dlerror describes whichever of dlopen and dlsym failed, and is null after success, which a
    // std::string must not be built from.
    const char* error = dlerror();
    const std::string reason = error ? error : "";
#endif
    if (!entry) {
        std::cerr << "Nie można uruchomić okna programu (" << module.string() << "): " << reason << '\n';
        return 2;
    }
    // The library is not unloaded, as the entry's code lives in it.
    return entry(argc, argv);
}

} // namespace tarvik
