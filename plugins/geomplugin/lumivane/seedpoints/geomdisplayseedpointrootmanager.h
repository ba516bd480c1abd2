// The manager of the type "SEEDPOINTROOT".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySeedPointRootManager final
    : public GeomManagerCommonImpl<generated::GeomDisplaySeedPointRootManagerBase>
{
public:
    // The tag is the same string that GeomDisplaySeedPointRoot::getTypeTag returns. All behaviour
    // comes from the base class; only tag and traits are chosen here.
    explicit GeomDisplaySeedPointRootManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "SEEDPOINTROOT", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
