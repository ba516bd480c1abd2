// Keeps the seed points in step with the hard points of the geometry core. A seed point connects its source, the body
// that the hard point lies on, with the vertex of its acorn, the point body that it was projected from.
#include "lumivane/model/geomdisplaymodel.h"

#include "eom/connectors.h"
#include "geomutil/tiehelper.h"
#include "geomutil/undoredostack.h"
#include "gsc/connections.h"
#include "lumivane/common/displayfolder.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/model/modelsupport.h"
#include "lumivane/seedpoints/geomdisplayseedpoint.h"

#include <unordered_set>

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::VTKEntityType;
using HardPointPtr = QEFSmartPointer<gsc::QEFIVTKHardPointInterface>;
using IdsBySource = std::map<int, std::unordered_set<int>>;

HardPointPtr hardPointOf(gsc::GSCIQueryToolInterface& queryTool, int id)
{
    CoreEntityPtr entity;
    checkCoreCall(queryTool.GetEntityByID(id, entity), "spGSCQueryTool->GetEntityByID(vtkHPID, spEntity)", 0);
    return quietCast<gsc::QEFIVTKHardPointInterface>(entity);
}

// Both answer 0 when the core does not tell.
int bodyOf(gsc::GSCIQueryToolInterface& queryTool, int id, std::string_view callText)
{
    int bodyId = 0;
    return checkCoreCall(queryTool.GetTopologyParent(id, VTKEntityType::Body, bodyId), callText, 0).isOk() ? bodyId : 0;
}

int bodyOfTarget(gsc::GSCIQueryToolInterface& queryTool, gsc::QEFIVTKHardPointInterface& hardPoint,
                 std::string_view callText)
{
    int targetId = 0;
    if (!checkCoreCall(hardPoint.GetTargetVTKID(targetId), "spVTKHardPoint->GetTargetVTKID(iSourceId)", 0).isOk())
        return 0;
    return bodyOf(queryTool, targetId, callText);
}

int acornBodyOf(gsc::GSCIQueryToolInterface& queryTool, EOM::IEOMVirtualConnectorInterface& connector)
{
    const EOM::IEOMObjectSequence targets = connector.getTargets();
    const auto vertex = targets.empty() ? nullptr : quietCast<EOM::IEOMGeometryInterface>(targets.front());
    if (!vertex)
        return 0;
    return bodyOf(queryTool, vertex->getTransientId(),
                  "spGSCQueryTool->GetTopologyParent(spIEOMGeometry->getTransientId(), "
                  "kvr::zolt::gsc::VTK_ENTITYTYPE_BODY, iArconBody)");
}

// For a hard point on a tie, the tie stands for the body.
int sourceOf(gsc::GSCIQueryToolInterface& queryTool, int hardPointId)
{
    const HardPointPtr hardPoint = hardPointOf(queryTool, hardPointId);
    if (!hardPoint)
        return 0;
    const int bodyId =
        bodyOfTarget(queryTool, *hardPoint,
                     "spGSCQueryTool->GetTopologyParent(iSourceId, kvr::zolt::gsc::VTK_ENTITYTYPE_BODY, iSourceBody)");
    int tieId = 0;
    hardPoint->GetSourceBodyVTKID(tieId);
    return tieId > 0 ? tieId : bodyId;
}

void moveConnectorTo(const QEFSmartPointer<EOM::IEOMGeomBodyInterface>& body,
                     EOM::IEOMVirtualConnectorInterface& connector)
{
    if (!body || haveSameGuid(connector.getParent(), body))
        return;
    connector.setSource(body);
    if (const auto instance = firstInstanceOf(quietCast<EOM::IEOMPartInterface>(body->getParent())))
        connector.setSourceInstance(instance);
}

// Takes out the first occurrence of each id, in one pass.
void unlist(QEFSequence<int>& list, std::unordered_set<int> ids)
{
    std::erase_if(list.edit(), [&](int id) { return ids.erase(id) > 0; });
}

} // namespace

QEFResult_22_3 GeomDisplayModel::updateHardPoints(const Ids& deletedIds, const Ids& createdIds, const Ids& modifiedIds)
try {
    createSeedPoints(createdIds);
    deleteSeedPoints(deletedIds);
    updateSeedPointTargets(modifiedIds);
    return {};
} catch (...) {
    return currentExceptionResult();
}

QEFResult_22_3 GeomDisplayModel::makeSeedPointRoot()
{
    return initializeDisplayEntity(createGeomDisplaySeedPointRoot(this, FolderId::SeedPointRoot), m_seedPointRoot);
}

QEFResult_22_3 GeomDisplayModel::createSeedPoints(const Ids& hardPointIds)
{
    if (hardPointIds.empty() || !getGSCQueryToolFromGeomSession() || !m_geomSession)
        return {};
    const bool isRootNew = !m_seedPointRoot;
    if (const Result made = isRootNew ? makeSeedPointRoot() : Result(); !m_seedPointRoot)
        return made;

    Entities added;
    for (const int id : hardPointIds) {
        const EntityPtr registered = valueOrEmpty(m_seedPointById, id);
        const EntityPtr entity = registered ? registered : findSeedPointInObjectModel(id);
        auto* seedPoint = objectAs<GeomDisplaySeedPoint>(entity);
        if (!seedPoint)
            continue;

        seedPoint->setModelAndId(this, id);
        seedPoint->setParent(m_seedPointRoot);
        seedPoint->initialize();
        m_seedPointRoot->addChild(entity, seedPoint->getEOMObjectName());
        if (registered)
            relinkToAcorn(*seedPoint);
        else
            registerUnderItsBodies(*seedPoint);
        added.append(entity);
    }

    // A new folder stands for what it holds.
    return announce(isRootNew && !added.empty() ? Entities{m_seedPointRoot} : added, CumulatedEventKind::Add);
}

appfw::EntityPtr GeomDisplayModel::findSeedPointInObjectModel(int hardPointId)
{
    GeometryPtr geometry;
    orEmpty([&] { m_geomSession->getEOMGeometryByReference({.privateId = hardPointId}, geometry); });
    return quietCast<appfw::IEntityInterface>(geometry);
}

void GeomDisplayModel::registerUnderItsBodies(GeomDisplaySeedPoint& seedPoint)
{
    const SeedConnectorPtr connector = seedPoint.getConnector();
    if (!connector)
        return;
    const QueryToolPtr queryTool = getGSCQueryToolFromGeomSession();
    const int acornBodyId = acornBodyOf(*queryTool, *connector);
    const int sourceId = sourceOf(*queryTool, seedPoint.getVTKId());
    registerSeedPoint(acornBodyId, sourceId > 0 ? sourceId : seedPoint.getSourceBodyId(), &seedPoint.entity());
}

void GeomDisplayModel::relinkToAcorn(GeomDisplaySeedPoint& seedPoint)
{
    const SeedConnectorPtr connector = seedPoint.getConnector();
    if (!connector || seedPoint.getAcornBodyId() <= 0)
        return;

    Ids vertexIds;
    checkCoreCall(
        getGSCQueryToolFromGeomSession()->GSCGetVTKTopologyChildren(seedPoint.getAcornBodyId(), VTKEntityType::Vertex,
                                                                    vertexIds),
        "spGSCQueryTool->GSCGetVTKTopologyChildren(acornBody, kvr::zolt::gsc::VTK_ENTITYTYPE_VERTEX, childrenIDs)", 0);
    GeometryPtr vertex;
    if (!vertexIds.empty())
        getEntityByReference({.privateId = vertexIds.front()}, vertex);
    if (!vertex)
        return;

    connector->setTargets({vertex});
    orEmpty([&] {
        if (const InstancePtr instance = GeomTieHelper::instance().getPartInstance(vertex)) {
            connector->setTargetInstance(instance);
            connector->setTargetInstanceData(instance->getCoordSystem());
        }
    });
}

QEFResult_22_3 GeomDisplayModel::deleteSeedPoints(const Ids& hardPointIds)
{
    Entities removed;
    Objects trash;
    IdsBySource removedBySource;
    for (const int id : hardPointIds) {
        const auto registration = m_seedPointById.extract(id);
        if (!registration)
            continue;

        const EntityPtr& entity = registration.mapped();
        if (const auto* seedPoint = objectAs<GeomDisplaySeedPoint>(entity)) {
            m_seedPointIdsByOwner.erase(seedPoint->getAcornBodyId());
            removedBySource[seedPoint->getSourceBodyId()].insert(id);
        }
        if (m_seedPointRoot)
            m_seedPointRoot->removeChild(entity);
        removed.append(entity);
        if (const auto geometry = quietCast<EOM::IEOMGeometryInterface>(entity); isLive(geometry))
            trash.append(geometry);
    }

    for (auto& [sourceId, ids] : removedBySource) {
        Ids& listed = m_seedPointIdsByOwner[sourceId];
        unlist(listed, std::move(ids));
        if (listed.empty())
            m_seedPointIdsByOwner.erase(sourceId);
    }
    if (!removed.empty())
        GeomUndoRedoStack::moveToTrashBin(trash);
    return announce(removed, CumulatedEventKind::PreDelete);
}

QEFResult_22_3 GeomDisplayModel::updateSeedPointTargets(const Ids& hardPointIds)
{
    if (hardPointIds.empty() || !getGSCQueryToolFromGeomSession())
        return {};

    Entities changed;
    changed.edit().reserve(hardPointIds.size());
    IdsBySource movedBySource;
    for (const int id : hardPointIds) {
        const EntityPtr entity = valueOrEmpty(m_seedPointById, id);
        auto* seedPoint = objectAs<GeomDisplaySeedPoint>(entity);
        if (!seedPoint)
            continue;

        seedPoint->refresh();
        const int oldSourceId = seedPoint->getSourceBodyId();
        followTarget(*seedPoint, id);
        if (seedPoint->getSourceBodyId() != oldSourceId)
            movedBySource[oldSourceId].insert(id);
        changed.append(entity);
    }

    for (auto& [sourceId, ids] : movedBySource)
        unlist(m_seedPointIdsByOwner[sourceId], std::move(ids));
    return announce(changed, CumulatedEventKind::Change);
}

// The entity that the hard point lies on may have passed to another body. The old one's list is left to the caller.
void GeomDisplayModel::followTarget(GeomDisplaySeedPoint& seedPoint, int hardPointId)
{
    const QueryToolPtr queryTool = getGSCQueryToolFromGeomSession();
    const HardPointPtr hardPoint = hardPointOf(*queryTool, hardPointId);
    const SeedConnectorPtr connector = seedPoint.getConnector();
    if (!hardPoint || !connector)
        return;

    const int sourceId = bodyOfTarget(
        *queryTool, *hardPoint,
        "spGSCQueryTool->GetTopologyParent(iSourceId, kvr::zolt::gsc::VTK_ENTITYTYPE_BODY, iNewSourceBody)");
    if (sourceId <= 0 || sourceId == seedPoint.getSourceBodyId())
        return;

    seedPoint.setSourceBodyId(sourceId);
    m_seedPointIdsByOwner[sourceId].append(hardPointId);
    moveConnectorTo(quietCast<EOM::IEOMGeomBodyInterface>(getDisplayEntityByVTKId(sourceId)), *connector);
}

} // namespace kvr::zolt::plugin::geometry
