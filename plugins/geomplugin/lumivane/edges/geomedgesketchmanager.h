// The manager of the type "SKETCHEDGE".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeSketchManager final : public GeomManagerCommonImpl<generated::GeomEdgeSketchManagerBase>
{
public:
    explicit GeomEdgeSketchManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "SKETCHEDGE", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
