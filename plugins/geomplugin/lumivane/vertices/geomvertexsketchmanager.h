// The manager of the type "SKETCHVERT".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomVertexSketchManager final : public GeomManagerCommonImpl<generated::GeomVertexSketchManagerBase>
{
public:
    explicit GeomVertexSketchManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "SKETCHVERT", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
