// Refreshing bodies find the geometry objects that have lost their topology or now lie in another body. The model
// collects them, and settles them in one step.
#include "lumivane/model/geomdisplaymodel.h"

#include "geomutil/undoredostack.h"
#include "lumivane/model/geometrymover.h"
#include "lumivane/model/modelsupport.h"

namespace kvr::zolt::plugin::geometry {

// Takes the same lock as the two trash lists, since all three are filled while bodies refresh.
// Entries with a body id of zero or less, or with no geometry, are dropped, and
// reparentPendingEntities relies on that. The settling step reads the collections without this
// lock, so adding must be over by then.
void GeomDisplayModel::addPendingEntity(int bodyVtkId, const GeometryPtr& geometry)
{
    const std::scoped_lock lock(m_pendingMutex);
    if (bodyVtkId > 0 && geometry)
        m_pendingEntities.emplace(bodyVtkId, geometry);
}

void GeomDisplayModel::addToFirstTrashList(const Objects& objects)
{
    const std::scoped_lock lock(m_pendingMutex);
    m_trashListFirst.appendAll(objects);
}

void GeomDisplayModel::addToSecondTrashList(const Objects& objects)
{
    const std::scoped_lock lock(m_pendingMutex);
    m_trashListSecond.appendAll(objects);
}

// Reparenting comes first, so that geometry that lives on in another body has moved before its old
// surroundings go into the trash. The two lists travel in separate calls, as different arguments
// of the trash bin, and an empty list makes no call. Each list is emptied as it is handed over, so
// a call that throws doesn't leave its objects behind for a second attempt.
QEFResult_22_3 GeomDisplayModel::moveEntitiesToTrashBin()
try {
    reparentPendingEntities();

    Result result;
    if (!m_trashListFirst.empty())
        result =
            showResult(GeomUndoRedoStack::moveToTrashBin(std::exchange(m_trashListFirst, {}), {}), Severity::Warning);
    if (!m_trashListSecond.empty())
        result =
            showResult(GeomUndoRedoStack::moveToTrashBin({}, std::exchange(m_trashListSecond, {})), Severity::Warning);
    return result;
} catch (...) {
    return currentExceptionResult();
}

void GeomDisplayModel::reparentPendingEntities()
{
    // The entries are taken out before the checks, so they are dropped even when there is no
    // session to look bodies up in.
    const auto pending = std::exchange(m_pendingEntities, {});
    if (pending.empty() || !m_geomSession)
        return;

    try {
        // One mover serves the whole batch, so the regions it has read for a body can be used
        // again by later entries. Regions that it carries over are gathered in m_auxIGeometries.
        GeometryMover mover(m_auxIGeometries);
        int bodyId = 0;
        EOMBodyPtr body;
        for (const auto& [newBodyId, geometry] : pending) {
            // The body is looked up only when the id differs from that of the entry before: ids 7,
            // 7, 9 cost two lookups. Starting from 0 is sound because addPendingEntity lets no
            // such id in, so the first entry looks its body up.
            if (std::exchange(bodyId, newBodyId) != newBodyId)
                body = quietCast<EOM::IEOMGeomBodyInterface>(m_geomSession->getEOMObjectById(bodyId));
            mover.reparentGeometryObject(geometry, body);
        }
    } catch (const QEFUserException_22&) {
        // The objects not yet reached stay where they are.
    }
}

QEFResult_22_3 GeomDisplayModel::deletePendingEntities()
{
    Result result = ensureEventManager();
    if (!result.isOk())
        return result;

    // A deletion may take entries out of the map.
    const auto pending = m_pendingDeleteEntities;
    // The loop walks the copy, so erasing from the member can't invalidate it. The lookup in the
    // member then skips an entity that an earlier deletion in this loop has already taken out.
    for (const auto& [vtkId, entity] : pending) {
        appfw::CommandPtr command;
        if (entity && m_pendingDeleteEntities.contains(vtkId))
            result = showResult(entity->deleteEntity(command), Severity::Trace);
    }
    return result;
}

// The entry leaves the map first, whether or not the core can be asked. With no query tool or
// session, bodyIds stays as the caller passed it and no highlights are removed.
void GeomDisplayModel::removePendingDelete(int vtkId, Ids& bodyIds)
{
    m_pendingDeleteEntities.erase(vtkId);
    const auto queryTool = getGSCQueryToolFromGeomSession();
    if (!queryTool || !m_geomSession)
        return;

    queryTool->GSCGetVTKTopologyChildren(vtkId, gsc::VTKEntityType::Body, bodyIds);
    unregisterKnown(bodyIds);
    if (const auto highlightMap = getHighlightMap()) {
        for (const int bodyId : bodyIds)
            highlightMap->removeIdLists(bodyId);
    }
}

} // namespace kvr::zolt::plugin::geometry
