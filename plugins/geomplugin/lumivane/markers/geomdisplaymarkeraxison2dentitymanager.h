// The manager of the type "MARKERAXISON2DENTITY".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerAxisOn2DEntityManager final
    : public GeomManagerCommonImpl<generated::GeomDisplayMarkerAxisOn2DEntityManagerBase>
{
public:
    explicit GeomDisplayMarkerAxisOn2DEntityManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "MARKERAXISON2DENTITY", ManagerTraits::Attached)
    {}
};

} // namespace kvr::zolt::plugin::geometry
