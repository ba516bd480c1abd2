// The manager of the type "VERTEX".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayVertexManager final : public GeomManagerCommonImpl<generated::GeomDisplayVertexManagerBase>
{
public:
    explicit GeomDisplayVertexManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "VERTEX", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
