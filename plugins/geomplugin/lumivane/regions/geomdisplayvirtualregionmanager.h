// The manager of virtual regions, which are registered under the negated id of their body. A virtual region goes only
// with its body, so deleting, undoing and redoing succeed and do nothing.
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayVirtualRegionManager final
    : public GeomManagerCommonImpl<generated::GeomDisplayVirtualRegionManagerBase>
{
public:
    explicit GeomDisplayVirtualRegionManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "VIRTUALREGION", ManagerTraits::Region)
    {}

    appfw::EntityPtr getInterfaceForEntity(const EntityReference& reference, std::string& interfaceName) override
    {
        // Unsigned, because the smallest int has no negative.
        const auto negatedId = static_cast<int>(0u - static_cast<unsigned>(reference.privateId));
        return findDisplayEntityById(getGeomCommonSvc(), negatedId, interfaceName);
    }

    QEFResult_22_3 removeBulk(const appfw::EntityListPtr&, appfw::CommandPtr&) override { return {}; }
    QEFResult_22_3 redo() override { return {}; }
    QEFResult_22_3 undo() override { return {}; }
    UnicodeString getDescription() override
    {
        return "Interfaces for Undo/Redo GeomDisplayVirtualRegionManager commands";
    }

    virtual appfw::EntityPtr getEntityByName(const std::string& name)
    {
        return findEntityByName(getGeomCommonSvc(), name);
    }
};

} // namespace kvr::zolt::plugin::geometry
