// The manager of the type "MARKERON1DENTITY".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerOn1DEntityManager final
    : public GeomManagerCommonImpl<generated::GeomDisplayMarkerOn1DEntityManagerBase>
{
public:
    explicit GeomDisplayMarkerOn1DEntityManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "MARKERON1DENTITY", ManagerTraits::Attached)
    {}
};

} // namespace kvr::zolt::plugin::geometry
