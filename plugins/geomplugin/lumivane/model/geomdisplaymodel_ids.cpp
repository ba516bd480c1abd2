// The model as id manager and id handler. Every display object forwards these questions here.
#include "lumivane/model/geomdisplaymodel.h"

#include "lumivane/model/modelsupport.h"

namespace kvr::zolt::plugin::geometry {
namespace {

QEFResult_22_3 foundUnlessEmpty(const GeomDisplayModel::GeometryPtr& geometry)
{
    return geometry ? QEFResult_22_3() : geomError(GEOM_ERR_NO_ENTITY_FOR_ID);
}

} // namespace

QEFResult_22_3 GeomDisplayModel::getEntityById(const EntityReference& reference,
                                               QEFSmartPointer<CAEData::IPersistentObjectInterface>& object)
{
    GeometryPtr geometry;
    const Result result = getEntityByReference(reference, geometry);
    object = geometry ? geometry->getPersistentObject() : nullptr;
    return result;
}

QEFResult_22_3 GeomDisplayModel::getEntityByReference(const EntityReference& reference, GeometryPtr& geometry)
{
    geometry.reset();
    const auto queryTool = getGSCQueryToolFromGeomSession();
    int bodyId = 0;
    if (reference.privateId == 0 || !queryTool ||
        !queryTool->GetTopologyParent(reference.privateId, gsc::VTKEntityType::Body, bodyId).isOk())
        return geomError(GEOM_ERR_NO_ENTITY_FOR_ID);

    if (bodyId > 0) {
        const auto body = quietCast<QEFIObjectIdManagerInterface>(m_vtkIdRegistry.find(bodyId));
        if (body && !body->getEntityByReference(reference, geometry).isOk())
            geometry.reset();
    } else if (std::string persistentId;
               getPersistentIdByReference(reference, persistentId).isOk() && !persistentId.empty()) {
        getEntityByPersistentId(persistentId, geometry);
    }
    return foundUnlessEmpty(geometry);
}

QEFResult_22_3 GeomDisplayModel::getEntityByPersistentId(const std::string& persistentId, GeometryPtr& geometry)
{
    geometry.reset();
    if (m_eomModel)
        geometry = orEmpty([&] { return m_eomModel->findGeometryByPersistentId(persistentId); });
    return foundUnlessEmpty(geometry);
}

QEFResult_22_3 GeomDisplayModel::getPersistentIdByReference(const EntityReference& reference, std::string& persistentId)
{
    return getPersistentIdById(reference.privateId, persistentId);
}

QEFResult_22_3 GeomDisplayModel::getPersistentIdById(int vtkId, std::string& persistentId)
{
    persistentId.clear();
    return m_geomSession ? m_geomSession->getPersistentIdById(vtkId, persistentId)
                         : geomError(GEOM_ERR_NO_GEOM_SESSION);
}

QEFResult_22_3 GeomDisplayModel::getIdByPersistentId(const std::string& persistentId, int& vtkId)
{
    return m_geomSession ? m_geomSession->getIdByPersistentId(persistentId, vtkId)
                         : geomError(GEOM_ERR_NO_GEOM_SESSION);
}

QEFResult_22_3 GeomDisplayModel::bindEntityToId(int vtkId, const EntityPtr& entity)
{
    return m_geomSession ? m_geomSession->bindEntityToId(vtkId, entity) : geomError(GEOM_ERR_NO_GEOM_SESSION);
}

QEFResult_22_3 GeomDisplayModel::applyIdList(const Ids& vtkIds, std::int64_t argument)
{
    return m_geomSession ? m_geomSession->applyIdList(vtkIds, argument) : geomError(GEOM_ERR_NO_GEOM_SESSION);
}

QEFResult_22_3 GeomDisplayModel::getVTKIdFromReference(const EntityReference& reference, int& vtkId)
{
    vtkId = 0;
    if (isPartOrAssemblyType(reference.typeId) || GeomUtilIsInstance(reference.typeId)) {
        if (const auto rootManager = getEntityFW())
            vtkId = getPartVTKId(rootManager->getEntityForObject(reference.owner));
    } else if (GeomUtilIsGeometryType(reference.typeId)) {
        vtkId = reference.privateId;
    }
    return vtkId > 0 ? Result() : geomError(GEOM_ERR_REFERENCE_WITHOUT_VTK_ID);
}

int GeomDisplayModel::getVTKIdByPersistentId(const std::string& persistentId)
{
    const auto coreSession = getActiveCoreSession();
    if (!coreSession)
        return 0;

    CoreEntityPtr entity;
    const Result result = checkCoreCall(coreSession->GetEntityByPersistentID(persistentId, entity),
                                        "spGSCSession->GetEntityByPersistentID(strPersistentId, spVtkEntity)", 7212);
    int vtkId = 0;
    return result.isOk() && entity && entity->GetVTKID(vtkId).isOk() ? vtkId : 0;
}

} // namespace kvr::zolt::plugin::geometry
