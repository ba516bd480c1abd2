// The manager of the curves of sketches. They come without a parent.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeSketchManager final : public TopologyManager<generated::GeomEdgeSketchManagerBase>
{
public:
    explicit GeomEdgeSketchManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "SKETCHEDGE", TopologyLookup::SketchEdge)
    {}
};

} // namespace kvr::zolt::plugin::geometry
