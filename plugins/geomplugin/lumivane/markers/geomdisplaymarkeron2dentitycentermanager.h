// The manager of the type "MARKERON2DENTITYCENTER".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerOn2DEntityCenterManager final
    : public GeomManagerCommonImpl<generated::GeomDisplayMarkerOn2DEntityCenterManagerBase>
{
public:
    explicit GeomDisplayMarkerOn2DEntityCenterManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "MARKERON2DENTITYCENTER", ManagerTraits::Attached)
    {}
};

} // namespace kvr::zolt::plugin::geometry
