// The manager of the type "FACESHARED".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySharedFaceManager final : public GeomManagerCommonImpl<generated::GeomDisplaySharedFaceManagerBase>
{
public:
    explicit GeomDisplaySharedFaceManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "FACESHARED", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
