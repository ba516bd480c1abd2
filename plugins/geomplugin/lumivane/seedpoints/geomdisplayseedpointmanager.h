// The manager of the type "ASSOCIATEDSEEDPOINT".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySeedPointManager final : public GeomManagerCommonImpl<generated::GeomDisplaySeedPointManagerBase>
{
public:
    explicit GeomDisplaySeedPointManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "ASSOCIATEDSEEDPOINT", ManagerTraits::SeedPoint)
    {}

    void createExtension(QEFSmartPointer<EOM::IEOMExtensionInterface>& extension) override
    {
        extension = strictCast<EOM::IEOMExtensionInterface>(createGeomDisplaySeedPoint({}, 0));
    }
    appfw::EntityPtr getSeedPointBy3DPoint(const EntityReference&, const QEFSequence<double>&) override { return {}; }
};

} // namespace kvr::zolt::plugin::geometry
