// The manager of the type "EDGEWIREFRAME".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeWireFrameManager final : public GeomManagerCommonImpl<generated::GeomEdgeWireFrameManagerBase>
{
public:
    explicit GeomEdgeWireFrameManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "EDGEWIREFRAME", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
