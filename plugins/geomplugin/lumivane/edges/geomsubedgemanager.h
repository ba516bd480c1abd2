// The manager of sub-edges. The service makes one for each of their kinds.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomSubEdgeManager final : public TopologyManager<generated::GeomSubEdgeManagerBase>
{
public:
    GeomSubEdgeManager(QEFIFactoryAccess* factoryAccess, std::string typeTag)
        : TopologyManager(factoryAccess, std::move(typeTag), TopologyLookup::SubEdge)
    {}
};

} // namespace kvr::zolt::plugin::geometry
