// The manager of the type "EDGENORMAL".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeNormalManager final : public GeomManagerCommonImpl<generated::GeomEdgeNormalManagerBase>
{
public:
    explicit GeomEdgeNormalManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "EDGENORMAL", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
