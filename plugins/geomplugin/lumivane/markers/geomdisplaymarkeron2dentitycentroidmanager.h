// The manager of the type "MARKERON2DENTITYCENTROID".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerOn2DEntityCentroidManager final
    : public GeomManagerCommonImpl<generated::GeomDisplayMarkerOn2DEntityCentroidManagerBase>
{
public:
    explicit GeomDisplayMarkerOn2DEntityCentroidManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "MARKERON2DENTITYCENTROID", ManagerTraits::Attached)
    {}
};

} // namespace kvr::zolt::plugin::geometry
