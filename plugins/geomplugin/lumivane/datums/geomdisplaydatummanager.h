// The manager of the type "DATUM".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayDatumManager final : public GeomManagerCommonImpl<generated::GeomDisplayDatumManagerBase>
{
public:
    explicit GeomDisplayDatumManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "DATUM", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
