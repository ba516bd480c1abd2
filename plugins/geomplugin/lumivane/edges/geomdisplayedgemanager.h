// The manager of the type "EDGE".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayEdgeManager final : public GeomManagerCommonImpl<generated::GeomDisplayEdgeManagerBase>
{
public:
    explicit GeomDisplayEdgeManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "EDGE", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
