// The manager of the edges that bound no face.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeWireFrameManager final : public TopologyManager<generated::GeomEdgeWireFrameManagerBase>
{
public:
    explicit GeomEdgeWireFrameManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "EDGEWIREFRAME", TopologyLookup::EdgeOfKind)
    {}
};

} // namespace kvr::zolt::plugin::geometry
