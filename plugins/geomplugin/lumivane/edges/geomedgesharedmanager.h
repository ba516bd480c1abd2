// The manager of the type "EDGESHARE".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeSharedManager final : public GeomManagerCommonImpl<generated::GeomEdgeSharedManagerBase>
{
public:
    explicit GeomEdgeSharedManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "EDGESHARE", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
