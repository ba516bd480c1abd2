// The manager of the type "EDGESUPPRESS".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeSuppressManager final : public GeomManagerCommonImpl<generated::GeomEdgeSuppressManagerBase>
{
public:
    explicit GeomEdgeSuppressManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "EDGESUPPRESS", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
