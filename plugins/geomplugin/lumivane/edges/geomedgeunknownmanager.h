// The manager of the type "EDGEUNKNOW".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeUnknownManager final : public GeomManagerCommonImpl<generated::GeomEdgeUnknownManagerBase>
{
public:
    explicit GeomEdgeUnknownManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "EDGEUNKNOW", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
