// The manager of the type "POINTMARKERALL".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerManager final : public GeomManagerCommonImpl<generated::GeomDisplayMarkerManagerBase>
{
public:
    explicit GeomDisplayMarkerManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "POINTMARKERALL", ManagerTraits::Attached)
    {}
};

} // namespace kvr::zolt::plugin::geometry
