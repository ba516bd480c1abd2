// The manager of the type "DATUM".
#pragma once

#include "lumivane/common/sessionlookupmanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayDatumManager final : public SessionLookupManager<generated::GeomDisplayDatumManagerBase>
{
public:
    explicit GeomDisplayDatumManager(QEFIFactoryAccess* factoryAccess)
        : SessionLookupManager(factoryAccess, "DATUM", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
