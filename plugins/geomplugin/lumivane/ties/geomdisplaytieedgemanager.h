// The manager of the type "TIEEDGE". It deletes ties, and makes the display objects that the object model's tie
// connectors aggregate.
#pragma once

#include "lumivane/common/connectionmanager.h"
#include "lumivane/ties/tieselection.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayTieEdgeManager final : public ConnectionManager<generated::GeomDisplayTieEdgeManagerBase>
{
public:
    explicit GeomDisplayTieEdgeManager(QEFIFactoryAccess* factoryAccess);

    appfw::EntityPtr getInterfaceForEntity(const EntityReference& reference, std::string& interfaceName) override;
    UnicodeString getCollectionScript(const QEFSmartPointer<appfw::IEntRefInterface>& container,
                                      UnicodeString& script) override
    {
        return writeTieSelection(TieSelection::Ties, container, script);
    }

    void createExtension(QEFSmartPointer<EOM::IEOMExtensionInterface>& extension) override
    {
        extension = strictCast<EOM::IEOMExtensionInterface>(createGeomDisplayTieEdge({}, 0));
    }
};

} // namespace kvr::zolt::plugin::geometry
