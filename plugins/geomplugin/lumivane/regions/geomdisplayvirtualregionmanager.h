// The manager of the type "VIRTUALREGION".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayVirtualRegionManager final
    : public GeomManagerCommonImpl<generated::GeomDisplayVirtualRegionManagerBase>
{
public:
    explicit GeomDisplayVirtualRegionManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "VIRTUALREGION", ManagerTraits::Region)
    {}
};

} // namespace kvr::zolt::plugin::geometry
