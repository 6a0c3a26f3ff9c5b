#pragma once

// The entries of the modules that the executable loads only when it needs
// them. Everything is built with hidden visibility, so these are the only
// symbols the modules export.
#ifdef _WIN32
#define TARVIK_MODULE_ENTRY extern "C" __declspec(dllexport)
#else
#define TARVIK_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
#endif

namespace tarvik {
struct Worksheet;
}

// The window module: start-up of the application with its main window.
TARVIK_MODULE_ENTRY int tarvik_window_main(int argc, char** argv);

// The locale module: the decimal separator of the system locale, as Qt's
// locale data gives it.
TARVIK_MODULE_ENTRY char tarvik_locale_separator();

// The worksheet module: `sheet` laid out as a PDF and written to `path`; 0,
// or 2 after a message on standard error.
TARVIK_MODULE_ENTRY int tarvik_worksheet_pdf(const tarvik::Worksheet* sheet, const char* path);
