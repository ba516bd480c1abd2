// The manager of the type "TIEEDGE".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayTieEdgeManager final : public GeomManagerCommonImpl<generated::GeomDisplayTieEdgeManagerBase>
{
public:
    explicit GeomDisplayTieEdgeManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "TIEEDGE", ManagerTraits::Attached)
    {}

    void createExtension(QEFSmartPointer<EOM::IEOMExtensionInterface>& extension) override
    {
        extension = strictCast<EOM::IEOMExtensionInterface>(createGeomDisplayTieEdge({}, 0));
    }
};

} // namespace kvr::zolt::plugin::geometry
