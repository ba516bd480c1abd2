// The component's one parallel loop.
#pragma once

#include <functional>

namespace kvr::zolt::plugin::geometry {

// Runs `step` for 0 to count - 1 on all cores, the caller's among them. An exception from a step cancels the loop and
// reaches the caller.
void parallelFor(int count, const std::function<void(int)>& step);

} // namespace kvr::zolt::plugin::geometry
