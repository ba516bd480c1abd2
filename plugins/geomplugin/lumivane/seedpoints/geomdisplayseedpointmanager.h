// The manager of the type "ASSOCIATEDSEEDPOINT". It deletes hard points, makes the display objects that the object
// model's seed connectors aggregate, and finds a seed point again for scripts.
#pragma once

#include "lumivane/common/connectionmanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySeedPointManager final : public ConnectionManager<generated::GeomDisplaySeedPointManagerBase>
{
public:
    explicit GeomDisplaySeedPointManager(QEFIFactoryAccess* factoryAccess);

    // A script reaches a seed point through its acorn body. One without an acorn gives no lines.
    UnicodeString getScriptReference(const EntityReference& reference, UnicodeString& script) override;
    UnicodeString getCollectionScript(const QEFSmartPointer<appfw::IEntRefInterface>& container,
                                      UnicodeString& script) override;
    appfw::EntityPtr getSeedPointBy3DPoint(const EntityReference& targetEntityRef,
                                           const QEFSequence<double>& projectPosition) override;

    void createExtension(QEFSmartPointer<EOM::IEOMExtensionInterface>& extension) override
    {
        extension = strictCast<EOM::IEOMExtensionInterface>(createGeomDisplaySeedPoint({}, 0));
    }
};

} // namespace kvr::zolt::plugin::geometry
