/*
 * Shares numbered jobs among threads through one atomic counter, so a thread that finishes early
 * simply takes the next number. Jobs must not throw, as that would end the program.
 */
#include "grade/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace tarvik {

void parallel_for(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& job)
{
    std::atomic<std::size_t> next { 0 };
    const auto work = [&] {
        for (std::size_t k = next++; k < count; k = next++)
            job(k);
    };
    std::vector<std::thread> threads;
    // The calling thread works too, so it is taken off: 8 workers and 3 jobs start 2 threads. With
    // no jobs nothing is subtracted, which keeps the unsigned result at 0.
    const std::size_t extra = std::min<std::size_t>(std::max(workers, 1u), count) - (count > 0);
    try {
        for (std::size_t k = 0; k < extra; ++k)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked for: those started, and this one, share the work.
    }
    work();
    for (std::thread& thread : threads)
        thread.join();
}

// hardware_concurrency may return 0 when the number is not known.
unsigned all_cores() { return std::max(std::thread::hardware_concurrency(), 1u); }

} // namespace tarvik
