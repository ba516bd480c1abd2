// The manager of the type "MARKERON1DENTITYCENTER".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerOn1DEntityCenterManager final
    : public GeomManagerCommonImpl<generated::GeomDisplayMarkerOn1DEntityCenterManagerBase>
{
public:
    explicit GeomDisplayMarkerOn1DEntityCenterManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "MARKERON1DENTITYCENTER", ManagerTraits::Attached)
    {}
};

} // namespace kvr::zolt::plugin::geometry
