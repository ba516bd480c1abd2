// Remembers the selection filter across an operation that changes what can be selected.
#pragma once

#include "geomutil/options.h"

#include <optional>
#include <utility>

namespace kvr::zolt::plugin::geometry {

class SelectFilter
{
public:
    void cacheCurSelectFilter() { m_cached = GeomPluginState::current().selectFilter; }

    // Puts the remembered filter back, once.
    void resetCurSelectFilter()
    {
        if (m_cached)
            GeomPluginState::current().selectFilter = *std::exchange(m_cached, std::nullopt);
    }

private:
    std::optional<std::vector<int>> m_cached;
};

} // namespace kvr::zolt::plugin::geometry
