// The manager of the edges that a region draws as shared with another.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeSharedManager final : public TopologyManager<generated::GeomEdgeSharedManagerBase>
{
public:
    explicit GeomEdgeSharedManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "EDGESHARE", TopologyLookup::EdgeOfKind)
    {}
};

} // namespace kvr::zolt::plugin::geometry
