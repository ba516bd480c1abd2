// The manager of the type "EDGEGENERAL".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeGeneralManager final : public GeomManagerCommonImpl<generated::GeomEdgeGeneralManagerBase>
{
public:
    explicit GeomEdgeGeneralManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "EDGEGENERAL", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
