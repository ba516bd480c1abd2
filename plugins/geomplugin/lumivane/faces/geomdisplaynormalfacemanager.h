// The manager of the type "FACE".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayNormalFaceManager final : public GeomManagerCommonImpl<generated::GeomDisplayNormalFaceManagerBase>
{
public:
    explicit GeomDisplayNormalFaceManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "FACE", ManagerTraits::Topology)
    {}

    QEFResult_22_3 removeBulkExt(const appfw::EntityListPtr&, appfw::CommandPtr&, appfw::RemovalReport&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    bool confirmsRemoval() override { return false; }
    bool reportsRemovalItself() override { return false; }
};

} // namespace kvr::zolt::plugin::geometry
