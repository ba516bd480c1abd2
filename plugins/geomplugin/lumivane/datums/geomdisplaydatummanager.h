// The manager of the type "DATUM".
#pragma once

#include "lumivane/common/lookupmanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayDatumManager final : public LookupManager<generated::GeomDisplayDatumManagerBase>
{
public:
    explicit GeomDisplayDatumManager(QEFIFactoryAccess* factoryAccess)
        : LookupManager(factoryAccess, "DATUM", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
