#include "cli/removed_on_signal.h"

#include <atomic>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#define unlink _unlink
#else
#include <unistd.h>
#endif

namespace tarvik {
namespace {

// What the handler reads: fixed buffers, as a handler may not allocate.
constexpr int slot_count = 8;
constexpr std::size_t max_path = 4096;
char paths[slot_count][max_path];
std::atomic<bool> taken[slot_count];  // claimed by an object
std::atomic<bool> in_use[slot_count]; // its path written whole, for the handler to remove
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void remove_and_end(int signal_number)
{
    for (int k = 0; k < slot_count; ++k)
        if (in_use[k].load())
            unlink(paths[k]);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void install_handler()
{
    static const bool installed = [] {
        std::signal(SIGINT, remove_and_end);
        std::signal(SIGTERM, remove_and_end);
        return true;
    }();
    (void)installed;
}

} // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path)
{
    if (path.size() >= max_path)
        return;
    install_handler();
    for (int k = 0; k < slot_count && slot_ < 0; ++k) {
        if (taken[k].exchange(true))
            continue;
        std::memcpy(paths[k], path.c_str(), path.size() + 1);
        in_use[k].store(true);
        slot_ = k;
    }
}

RemovedOnSignal::~RemovedOnSignal()
{
    if (slot_ < 0)
        return;
    in_use[slot_].store(false);
    taken[slot_].store(false);
}

} // namespace tarvik
