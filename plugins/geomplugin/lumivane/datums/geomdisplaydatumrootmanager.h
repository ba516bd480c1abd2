// The manager of the type "DATUMROOT".
#pragma once

#include "lumivane/common/lookupmanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayDatumRootManager final : public LookupManager<generated::GeomDisplayDatumRootManagerBase>
{
public:
    explicit GeomDisplayDatumRootManager(QEFIFactoryAccess* factoryAccess)
        : LookupManager(factoryAccess, "DATUMROOT", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
