// The manager of the type "FACEGROUP".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayFaceManager final : public GeomManagerCommonImpl<generated::GeomDisplayFaceManagerBase>
{
public:
    explicit GeomDisplayFaceManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "FACEGROUP", ManagerTraits::Topology)
    {}

    QEFResult_22_3 removeBulkExt(const appfw::EntityListPtr&, appfw::CommandPtr&, appfw::RemovalReport&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    bool confirmsRemoval() override { return false; }
    bool reportsRemovalItself() override { return false; }
};

} // namespace kvr::zolt::plugin::geometry
