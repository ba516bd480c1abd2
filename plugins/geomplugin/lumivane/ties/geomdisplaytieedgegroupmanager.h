// The manager of the type "TIEEDGEGROUP".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayTieEdgeGroupManager final : public GeomManagerCommonImpl<generated::GeomDisplayTieEdgeGroupManagerBase>
{
public:
    explicit GeomDisplayTieEdgeGroupManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "TIEEDGEGROUP", ManagerTraits::Attached)
    {}
};

} // namespace kvr::zolt::plugin::geometry
