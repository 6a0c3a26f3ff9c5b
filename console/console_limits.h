#pragma once

#include "text/bounded_lines.h"

namespace tarvik {

// How much of a run's console each host keeps (see LineLimits). The page's
// console is smaller: its lines live in the browser's page as well.
inline constexpr LineLimits window_console_limits { 100'000, 16u << 20 };
inline constexpr LineLimits page_console_limits { 10'000, 4u << 20 };

} // namespace tarvik
