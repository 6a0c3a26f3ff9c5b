#pragma once

#include <cstddef>
#include <functional>

namespace tarvik {

// Calls job(0) .. job(count - 1), each once, on up to `workers` threads, the
// calling one among them. Returns when all calls have returned.
void parallel_for(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& job);

// One worker per core.
unsigned all_cores();

} // namespace tarvik
