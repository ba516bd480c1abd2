// Sets of ids, kept as ascending vectors.
#pragma once

#include "qef/qef.h"

#include <algorithm>
#include <vector>

namespace kvr::zolt::plugin::geometry {

inline std::vector<int> sortedSet(const QEFSequence<int>& ids)
{
    std::vector<int> set(ids.begin(), ids.end());
    std::ranges::sort(set);
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

} // namespace kvr::zolt::plugin::geometry
