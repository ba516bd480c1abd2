// The manager of the type "DATUMROOT".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayDatumRootManager final : public GeomManagerCommonImpl<generated::GeomDisplayDatumRootManagerBase>
{
public:
    explicit GeomDisplayDatumRootManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "DATUMROOT", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
