#pragma once

// Entry of the window module: start-up of the application with its main window.
extern "C" int tarvik_window_main(int argc, char** argv);
