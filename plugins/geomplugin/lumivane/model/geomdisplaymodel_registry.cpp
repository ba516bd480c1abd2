// Registering display objects, and finding them and the application's entities again.
#include "lumivane/model/geomdisplaymodel.h"

#include "lumivane/model/modelsupport.h"

#include <limits>

namespace kvr::zolt::plugin::geometry {

// Keeps display objects findable by VTK id and by GUID, and leads from an id to the matching
// entity of the base plugin. A lookup by id goes through the id registry, the folder roots and the
// seed points in that order, and the first hit wins. The way to an application entity runs through
// a persistent id, which the base plugin's model then resolves. Id 0 and empty entities do not
// enter the registry, and such a registration still returns the default result.
QEFResult_22_3 GeomDisplayModel::registerDisplayEntity(int vtkId, const EntityPtr& entity)
{
    if (vtkId != 0 && entity)
        m_vtkIdRegistry.add(vtkId, entity);
    return {};
}

void GeomDisplayModel::replaceDisplayEntity(int vtkId, const EntityPtr& entity)
{
    if (vtkId != 0 && entity)
        m_vtkIdRegistry.replace(vtkId, entity);
}

QEFResult_22_3 GeomDisplayModel::unregisterDisplayEntity(int vtkId)
{
    // While the model is releasing, the registry is left alone and no error is raised, not even
    // for id 0, because this test comes first.
    if (m_releasing)
        return {};
    // Only 0 is refused. Negative ids pass, since entities can be filed under them and
    // getDisplayEntityByVTKId looks for them there.
    if (vtkId == 0)
        return geomError(GEOM_ERR_VTK_ID_NOT_POSITIVE, vtkId);
    m_vtkIdRegistry.erase(vtkId);
    return {};
}

DisplayEntityPtr GeomDisplayModel::getDisplayEntityByVTKId(int vtkId)
{
    EntityPtr registered = m_vtkIdRegistry.find(vtkId);
    // An entity may be filed under the negated id: a search for 12 also finds the entry at -12.
    // The smallest int is left out because its negation overflows.
    if (!registered && vtkId != std::numeric_limits<int>::min())
        registered = m_vtkIdRegistry.find(-vtkId);
    if (registered)
        return strictCast<QEFIGeometryDisplayEntityInterface>(registered);

    // The folders are asked for positive ids only.
    if (DisplayEntityPtr inFolder = vtkId > 0 ? findInFolders(vtkId) : nullptr)
        return inFolder;
    return quietCast<QEFIGeometryDisplayEntityInterface>(valueOrEmpty(m_seedPointById, vtkId));
}

DisplayEntityPtr GeomDisplayModel::findInFolders(int vtkId)
{
    for (const EntityPtr* root : {&m_sketchRoot, &m_datumRoot, &m_secondDatumRoot, &m_seedPointRoot}) {
        // A root may be empty when its folder has not been created, so the cast result is tested
        // before the search.
        const auto folder = strictCast<QEFIGeometryDisplayEntityInterface>(*root);
        if (auto found = folder ? folder->findDisplayEntity(vtkId) : nullptr)
            return found;
    }
    return {};
}

appfw::EntityPtr GeomDisplayModel::getParentDisplayEntity(int vtkId)
{
    // For an id of 0 or less the topology is not queried, and the body id of 0 then ends the
    // method with an empty result.
    const int bodyId =
        vtkId > 0 ? topologyParentOf(getGSCQueryToolFromGeomSession(), vtkId, gsc::VTKEntityType::Body) : 0;
    if (bodyId <= 0)
        return {};
    if (const auto body = getDisplayEntityByVTKId(bodyId))
        return strictCast<appfw::IEntityInterface>(body);
    // Without a display entity for the body, the object that the session knows under the body's id
    // stands in as the parent.
    return m_geomSession
               ? strictCast<appfw::IEntityInterface>(orEmpty([&] { return m_geomSession->getEOMObjectById(bodyId); }))
               : nullptr;
}

GeomDisplayModel::ObjectPtr GeomDisplayModel::openEOMObjectByGUID(const QEFUUID& guid)
{
    try {
        return m_eomObjectFactory ? m_eomObjectFactory->openObjectByGUID(guid) : nullptr;
    } catch (...) {
        // An exception from the factory ends here and looks to the caller like an unknown GUID.
        return {};
    }
}

QEFResult_22_3 GeomDisplayModel::findEntityByGuid(const QEFUUID& guid, EntityPtr& entity)
{
    const auto found = m_entityByGuid.find(guid);
    // The output is left untouched on a miss. findEntityByEntityGuid resets it beforehand, but
    // direct callers have to do that themselves.
    if (found == m_entityByGuid.end())
        return Result::notImplemented();
    entity = found->second;
    return {};
}

QEFResult_22_3 GeomDisplayModel::findEntityByEntityGuid(const ObjectPtr& object, EntityPtr& entity)
{
    entity.reset();
    return object ? findEntityByGuid(object->getGuid(), entity) : Result::notImplemented();
}

QEFSmartPointer<baseplugin::IModelInterface> GeomDisplayModel::getBasePluginModel()
{
    const auto managers = getBaseEntities();
    const auto modelManager = managers ? managers->getModelManager() : nullptr;
    return modelManager ? modelManager->getModel() : nullptr;
}

GeomDisplayModel::PartPtr GeomDisplayModel::getApplicationEntity(int partVtkId)
{
    std::string persistentId;
    // The result can be ignored, because an id that stays empty makes the next call return an
    // empty pointer.
    getPersistentIdById(partVtkId, persistentId);
    return quietCast<EOM::IEOMPartInterface>(getApplicationEntityByPersistentId(persistentId));
}

appfw::EntityPtr GeomDisplayModel::getApplicationEntityByPersistentId(const std::string& persistentId)
{
    const auto baseModel = persistentId.empty() ? nullptr : getBasePluginModel();
    EntityPtr entity;
    const bool found =
        baseModel && orEmpty([&] { return baseModel->getEntityByPersistentId(persistentId, entity).isOk(); });
    // An entity that was filled in by a failed call is dropped.
    return found ? entity : nullptr;
}

QEFResult_22_3 GeomDisplayModel::getApplicationEntityById(int vtkId, EntityPtr& entity)
{
    entity.reset();
    const auto baseModel = getBasePluginModel();
    if (!baseModel || !m_geomSession)
        return geomError(GEOM_ERR_NO_BASE_MODEL);

    std::string persistentId;
    // Unlike getApplicationEntity, this method reports which step failed, so the session's own
    // error is passed on.
    if (Result result = m_geomSession->getPersistentIdById(vtkId, persistentId); !result.isOk())
        return result;
    if (persistentId.empty())
        return geomError(GEOM_ERR_NO_PERSISTENT_ID, vtkId);
    return baseModel->getEntityByPersistentId(persistentId, entity);
}

int GeomDisplayModel::getPartVTKId(const EntityPtr& entity)
{
    if (!entity)
        return 0;

    const int typeId = entity->getEntityReference().typeId;
    if (isOfType(typeId, GeomPluginEntityType::Part)) {
        int vtkId = 0;
        std::string persistentId;
        return strictCast<baseplugin::IPartInterface>(entity)->getVTKId(vtkId, persistentId).isOk() ? vtkId : 0;
    }
    EntityPtr master;
    // An instance has no part id of its own here, so the question goes to its master: an instance
    // of the part with id 7 gives 7.
    if (GeomUtilIsInstance(typeId) && strictCast<baseplugin::IInstanceInterface>(entity)->getMaster(master).isOk())
        return getPartVTKId(master);
    return 0;
}

QEFResult_22_3 GeomDisplayModel::refreshAllDisplayEntities()
{
    // A refreshed body replaces its regions, so what was refreshed earlier may be gone by the end, too.
    const auto isGone = [this](const auto& entry) { return m_vtkIdRegistry.find(entry.first) != entry.second; };

    Result result;
    DisplayRegistry::Snapshot refreshed;
    // The loop runs over a snapshot because a refresh may change the registry. An entry counts as
    // gone when its id is missing or now leads to a different object.
    for (const auto& entry : m_vtkIdRegistry.snapshot()) {
        const auto entity = quietCast<QEFIGeometryDisplayEntityInterface>(entry.second);
        if (!entity || isGone(entry))
            continue;
        try {
            // Each refresh overwrites the result, which is returned only if nothing is left to
            // announce.
            result = entity->refresh();
            refreshed.push_back(entry);
        } catch (...) {
            // One entity that cannot be refreshed does not hold up the others.
        }
    }

    Entities changed;
    for (const auto& entry : refreshed) {
        // Checked a second time: if region 9 was refreshed first and body 5 then replaced it, the
        // old region must not be announced.
        if (!isGone(entry))
            changed.append(entry.second);
    }
    return changed.empty() ? result : notifyCumulatedEntityEvent(changed, CumulatedEventKind::Change);
}

} // namespace kvr::zolt::plugin::geometry
