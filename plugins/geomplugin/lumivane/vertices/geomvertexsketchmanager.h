// The manager of the points of sketches. They come without a parent.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomVertexSketchManager final : public TopologyManager<generated::GeomVertexSketchManagerBase>
{
public:
    explicit GeomVertexSketchManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "SKETCHVERT", TopologyLookup::SketchVertex)
    {}
};

} // namespace kvr::zolt::plugin::geometry
