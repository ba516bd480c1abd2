// The manager of the edges between two faces.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeNormalManager final : public TopologyManager<generated::GeomEdgeNormalManagerBase>
{
public:
    explicit GeomEdgeNormalManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "EDGENORMAL", TopologyLookup::EdgeOfKind)
    {}
};

} // namespace kvr::zolt::plugin::geometry
