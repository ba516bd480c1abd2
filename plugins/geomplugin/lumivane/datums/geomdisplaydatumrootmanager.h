// The manager of the type "DATUMROOT".
#pragma once

#include "lumivane/common/sessionlookupmanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayDatumRootManager final : public SessionLookupManager<generated::GeomDisplayDatumRootManagerBase>
{
public:
    explicit GeomDisplayDatumRootManager(QEFIFactoryAccess* factoryAccess)
        : SessionLookupManager(factoryAccess, "DATUMROOT", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
