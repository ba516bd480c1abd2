// The manager of the type "VERTEXSUPPRESS".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomVertexSuppressManager final : public GeomManagerCommonImpl<generated::GeomVertexSuppressManagerBase>
{
public:
    explicit GeomVertexSuppressManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "VERTEXSUPPRESS", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
