// The manager of the type "EDGELAMINAR".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomEdgeLaminarManager final : public GeomManagerCommonImpl<generated::GeomEdgeLaminarManagerBase>
{
public:
    explicit GeomEdgeLaminarManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "EDGELAMINAR", ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
