// The manager of suppressed vertices.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

// Sets up the shared topology manager with the tag and the kind of lookup for suppressed vertices,
// and adds no behaviour of its own.
class GeomVertexSuppressManager final : public TopologyManager<generated::GeomVertexSuppressManagerBase>
{
public:
    explicit GeomVertexSuppressManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "VERTEXSUPPRESS", TopologyLookup::SuppressedVertex)
    {}
};

} // namespace kvr::zolt::plugin::geometry
