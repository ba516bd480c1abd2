// The manager of the edges at which three or more faces meet.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeGeneralManager final : public TopologyManager<generated::GeomEdgeGeneralManagerBase>
{
public:
    explicit GeomEdgeGeneralManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "EDGEGENERAL", TopologyLookup::EdgeOfKind)
    {}
};

} // namespace kvr::zolt::plugin::geometry
