/*
 * The window starts only when the command line gives no exit status.
 */
#include "cli/command_line.h"
#include "cli/window_loader.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> status = tarvik::run_command_line(argc, argv))
        return *status;
    return tarvik::run_window(argc, argv);
}
