// The manager of the edges whose kind the core cannot tell.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeUnknownManager final : public TopologyManager<generated::GeomEdgeUnknownManagerBase>
{
public:
    explicit GeomEdgeUnknownManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "EDGEUNKNOW", TopologyLookup::EdgeOfKind)
    {}
};

} // namespace kvr::zolt::plugin::geometry
