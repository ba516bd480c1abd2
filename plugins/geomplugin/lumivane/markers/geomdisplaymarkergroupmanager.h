// The manager of the type "POINTMARKERGROUP".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerGroupManager final : public GeomManagerCommonImpl<generated::GeomDisplayMarkerGroupManagerBase>
{
public:
    explicit GeomDisplayMarkerGroupManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "POINTMARKERGROUP", ManagerTraits::Attached)
    {}

    // A new group on every request, and only for its identity: it has not read its markers. What the session and its
    // display model answer does not count, only whether they are there.
    appfw::EntityPtr getInterfaceForEntity(const EntityReference& reference, std::string& interfaceName) override
    {
        interfaceName.clear();
        DisplayModelPtr model;
        if (const GeomSessionPtr session = anyGeomSessionOf(getGeomCommonSvc()))
            session->getDisplayModel(model);
        if (!model || reference.privateId == 0)
            return {};
        auto group = quietCast<appfw::IEntityInterface>(createGeomDisplayMarkerGroup(model, reference.privateId));
        if (group)
            interfaceName = group->getInterfaceName();
        return group;
    }

    // A group's private id is its carrier's, and that must not be deleted in its place.
    QEFResult_22_3 removeBulk(const appfw::EntityListPtr&, appfw::CommandPtr& command) override
    {
        command.reset();
        return QEFResult_22_3::notImplemented();
    }
};

} // namespace kvr::zolt::plugin::geometry
