// The manager of suppressed edges.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

// Unlike the managers built on EdgeOfKind, its base lists no contiguous-pick menu interface, so a
// suppressed edge needs its own lookup value.
class GeomEdgeSuppressManager final : public TopologyManager<generated::GeomEdgeSuppressManagerBase>
{
public:
    explicit GeomEdgeSuppressManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "EDGESUPPRESS", TopologyLookup::SuppressedEdge)
    {}
};

} // namespace kvr::zolt::plugin::geometry
