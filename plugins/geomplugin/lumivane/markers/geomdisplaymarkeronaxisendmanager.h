// The manager of the type "MARKERONAXISEND".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerOnAxisEndManager final
    : public GeomManagerCommonImpl<generated::GeomDisplayMarkerOnAxisEndManagerBase>
{
public:
    explicit GeomDisplayMarkerOnAxisEndManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "MARKERONAXISEND", ManagerTraits::Attached)
    {}
};

} // namespace kvr::zolt::plugin::geometry
