// The manager of sub-edges.
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomSubEdgeManager final : public GeomManagerCommonImpl<generated::GeomSubEdgeManagerBase>
{
public:
    GeomSubEdgeManager(QEFIFactoryAccess* factoryAccess, std::string typeTag)
        : GeomManagerCommonImpl(factoryAccess, std::move(typeTag), ManagerTraits::Topology)
    {}
};

} // namespace kvr::zolt::plugin::geometry
