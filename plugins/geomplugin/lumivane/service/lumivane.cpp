/*
 * Connects the geometry display managers to the entity framework when the service is constructed
 * and takes them out again when it is destroyed. The constructor fetches the type buffer and the
 * adapter manager, has the managers built, and passes each one through registerManager, which
 * records a script symbol and then registers the type. A missing framework interface is reported
 * and ends the set-up early with an empty manager list, so the destructor then has nothing to
 * unregister. Display models and mesh topology objects are made afresh on request and not kept
 * here.
 */
#include "lumivane/service/lumivane.h"

#include "appfw/entityframework.h"
#include "geomutil/errors.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/serviceprovider.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// The line is an ordinary argument, so the numbers in the reported errors stay the same when code
// in this file moves.
QEFResult_22_3 serviceError(const std::string& message, int line)
{
    return geomError(GEOM_ERR_GENERAL, message, line, "lumivane.cpp");
}

} // namespace

// Without an entity framework the service is still usable: its getters make managers, which stay unregistered.
Lumivane::Lumivane(QEFIFactoryAccess* factoryAccess) : GeneratedBase(factoryAccess)
{
    releaseTextTranslationTable();
    storeServiceProvider(this);

    const QEFIService entityFramework = GeomServiceUtility::getEntityFW();
    m_typeBuffer = quietCast<appfw::ITypeBufferInterface>(entityFramework);
    if (!m_typeBuffer) {
        showResult(serviceError("Error: Unable to load kvr.zolt.appfw.EntityFW", 63), Severity::Trace);
        return;
    }
    const auto adapterManager = quietCast<appfw::IInterfaceAdapterManagerInterface>(entityFramework);
    if (!adapterManager) {
        showResult(
            serviceError("Error: Unable to get kvr::zolt::appfw::IInterfaceAdapterManager from kvr.zolt.appfw.EntityFW",
                         75),
            Severity::Trace);
        return;
    }

    m_entityManagers = buildEntityManagers();
    for (const ManagerPtr& manager : m_entityManagers)
        registerManager(manager, *adapterManager);
}

Lumivane::~Lumivane()
{
    // Unregistering comes first because it still calls the managers and m_typeBuffer.
    releaseManagers();
    releaseTextTranslationTable();
    releaseLocalizedTypeNames();
    releaseKeptServices();
}

// A refusal undoes nothing: the manager keeps its script symbol.
void Lumivane::registerManager(const ManagerPtr& manager, appfw::IInterfaceAdapterManagerInterface& adapterManager)
{
    // releaseManagers asks the manager for this name again to unregister it, so the name must not
    // change while the service lives.
    const UnicodeString typeKey = manager->getEntityTypeName();
    addScriptSymbol(manager->getTypeTag(), QEFAny_22_3(manager), manager->getManagerInterfaceName());

    const bool registered = m_typeBuffer->registerType(typeKey, manager) != 0;
    const auto provider = quietCast<appfw::IInterfaceProviderInterface>(manager);
    if (registered && provider) {
        adapterManager.registerProvider(typeKey, provider);
        return;
    }
    const std::string message = "Error: No InterfaceProvider or the type is not registered for EntityType: ";
    showResult(serviceError(message + toUtf8(typeKey), 162), Severity::Trace);
}

void Lumivane::releaseManagers()
{
    for (const ManagerPtr& manager : m_entityManagers)
        m_typeBuffer->unregisterType(manager->getEntityTypeName());
    m_entityManagers.clear();
}

QEFResult_22_3 Lumivane::createDisplayModel(const QEFSmartPointer<QEFIGeomSessionInterface>& session,
                                            DisplayModelPtr& model)
{
    try {
        const QEFIService created = createGeomDisplayModel(session);
        // If creation throws, the caller's model is untouched; if the cast throws, it has already
        // been emptied.
        model.reset();
        model = strictCast<QEFIGeometryDisplayModelInterface>(created);
        return {};
    } catch (...) {
        return serviceError("Exception occurred in Creating GeomDisplayModel()", 185);
    }
}

MeshVertexPtr Lumivane::createMeshVertexTopo()
{
    return strictCast<QEFIGeometryMeshVertexInterface>(createGeometryMeshVertex());
}

MeshEdgePtr Lumivane::createMeshEdgeTopo()
{
    return strictCast<QEFIGeometryMeshEdgeInterface>(createGeometryMeshEdge());
}

MeshFacePtr Lumivane::createMeshFaceTopo()
{
    return strictCast<QEFIGeometryMeshFaceInterface>(createGeometryMeshFace());
}

QEFSequence<appfw::ScriptSymbol> Lumivane::getScriptSymbols()
{
    return m_scriptSymbols;
}

void Lumivane::addScriptSymbol(std::string name, const QEFAny_22_3& value, std::string text)
{
    // Equal names are not looked for, so two managers with the same tag leave two entries.
    m_scriptSymbols.append({std::move(name), value, std::move(text)});
}

} // namespace kvr::zolt::plugin::geometry
