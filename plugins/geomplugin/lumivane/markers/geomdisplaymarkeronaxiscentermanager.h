// The manager of the type "MARKERONAXISCENTER".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerOnAxisCenterManager final
    : public GeomManagerCommonImpl<generated::GeomDisplayMarkerOnAxisCenterManagerBase>
{
public:
    explicit GeomDisplayMarkerOnAxisCenterManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "MARKERONAXISCENTER", ManagerTraits::Attached)
    {}
};

} // namespace kvr::zolt::plugin::geometry
