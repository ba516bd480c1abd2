// The manager of the type "TIEEDGEGROUP". Deleting a group deletes its ties; the model then drops the group.
#pragma once

#include "lumivane/common/connectionmanager.h"
#include "lumivane/ties/tieselection.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayTieEdgeGroupManager final : public ConnectionManager<generated::GeomDisplayTieEdgeGroupManagerBase>
{
public:
    explicit GeomDisplayTieEdgeGroupManager(QEFIFactoryAccess* factoryAccess);

    // A group is found by its owner, not by its id.
    appfw::EntityPtr getInterfaceForEntity(const EntityReference& reference, std::string& interfaceName) override;
    // Owners break ties in the order, although isSameReference ignores them.
    bool isLessReference(const EntityReference& a, const EntityReference& b) override;
    UnicodeString getCollectionScript(const QEFSmartPointer<appfw::IEntRefInterface>& container,
                                      UnicodeString& script) override
    {
        return writeTieSelection(TieSelection::Groups, container, script);
    }
};

} // namespace kvr::zolt::plugin::geometry
