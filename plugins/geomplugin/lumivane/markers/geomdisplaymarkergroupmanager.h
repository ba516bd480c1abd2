// The manager of the type "POINTMARKERGROUP".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerGroupManager final : public GeomManagerCommonImpl<generated::GeomDisplayMarkerGroupManagerBase>
{
public:
    explicit GeomDisplayMarkerGroupManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "POINTMARKERGROUP", ManagerTraits::Attached)
    {}
};

} // namespace kvr::zolt::plugin::geometry
