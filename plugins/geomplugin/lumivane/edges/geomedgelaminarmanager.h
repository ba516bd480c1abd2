// The manager of the edges that bound one face.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeLaminarManager final : public TopologyManager<generated::GeomEdgeLaminarManagerBase>
{
public:
    explicit GeomEdgeLaminarManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "EDGELAMINAR", TopologyLookup::EdgeOfKind)
    {}
};

} // namespace kvr::zolt::plugin::geometry
