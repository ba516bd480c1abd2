// The update after a geometry operation: its three passes over the modified, deleted and created bodies.
#include "lumivane/model/geomdisplaymodel.h"

#include "eom/model.h"
#include "geomutil/colorgroup.h"
#include "geomutil/errors.h"
#include "geomutil/facepairmanager.h"
#include "geomutil/operationid.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/model/modelsupport.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// Operations whose new bodies get the geometry objects of their faces, edges and vertices at once.
bool operationWantsGeometryObjects()
{
    return GeomOperationIdentifierManager::isOneOf({85, 86, 96, 111, 112, 113, 114, 116, 118});
}

} // namespace

// Runs the modified, deleted and created passes in that order, then updates what hangs on the
// modified bodies. What the passes collect for reparenting and for the trash is left in the
// members for moveEntitiesToTrashBin, which has to run before the next update, because that one
// starts by clearing them.
QEFResult_22_3 GeomDisplayModel::updateFromGeometryChanges(const Ids& deletedIds, const Ids& createdIds,
                                                           const Ids& modifiedIds, UpdateMode updateMode)
try {
    m_vtkIdRegistry.forgetRegisteredSinceUpdate();
    if (!m_geomSession)
        return geomError(GEOM_ERR_NO_GEOM_SESSION);
    // Without an active core session the update counts as done: nothing is touched and the result
    // is a success.
    if (!getActiveCoreSession())
        return {};

    // Runs on every way out from here on. After an exception it has already run when the handler
    // at the end turns the exception into a result.
    const ScopeExit forgetOperation([this] {
        m_bbEvents.clear();
        m_vtkIdRegistry.forgetRegisteredSinceUpdate();
    });
    m_pendingEntities.clear();
    m_trashListFirst.clear();
    m_trashListSecond.clear();
    m_changedParts.clear();

    EOMBodies modifiedBodies;
    // A pass that returns a failure is only reported, and the next one still runs. The value
    // returned at the end comes from the application regions, not from these three passes.
    showResult(updateModifiedBodies(modifiedIds, modifiedBodies, m_changeFlags), Severity::Error);
    showResult(updateDeletedBodies(deletedIds, updateMode, m_changeFlags), Severity::Error);
    showResult(updateCreatedBodies(createdIds, m_changeFlags), Severity::Error);

    // The argument is false only when bodies were merely modified and the operation is no
    // reparenting. One created or deleted id is enough to make it true.
    FacePairManager::instance().ignoreFacePairChange(!createdIds.empty() || !deletedIds.empty() ||
                                                     GeomOperationIdentifierManager::isReparenting());
    QEFResult_22_3 result;
    for (const EOMBodyPtr& body : modifiedBodies) {
        notifyAssociations(*body);
        result = showResult(updateApplicationRegions(body, updateMode), Severity::Trace);
    }
    showResult(result, Severity::Error);
    updateFacePairThickness();
    return result;
} catch (...) {
    return currentExceptionResult();
}

// The status of each refresh decides a body's path. A changed kind or part puts it among the
// withdrawn, which are taken back and announced again. A changed color gives a color notice if the
// flags ask for one, then falls through to the ordinary case. Status 0 means an ordinary change,
// announced for all such bodies in one event. Any other status is reported and the body is left
// out.
QEFResult_22_3 GeomDisplayModel::updateModifiedBodies(const Ids& ids, EOMBodies& modifiedBodies, ChangeFlag flags)
{
    Entities refreshed;
    Bodies withdrawn; // bodies of another kind or part, which the application has to get to know anew
    std::vector<DisplayAttributes> withdrawnAttributes;
    ColorGroup newColors;
    QEFResult_22_3 result;

    for (const int id : ids) {
        const BodyPtr body = objectAs<GeomDisplayBody>(getDisplayEntityByVTKId(id));
        if (!body)
            continue;

        const QEFResult_22_3 status = body->refresh();
        switch (status.code()) {
        case GEOM_STATUS_KIND_CHANGED:
        case GEOM_STATUS_PART_CHANGED:
            withdrawn.push_back(body);
            // The attributes have to be recorded here, before the withdrawal is announced below,
            // because reannounceBodies is given them afterwards.
            result = recordDisplayAttributes(*body, withdrawnAttributes);
            break;
        case GEOM_STATUS_COLOR_CHANGED:
            if (hasAny(flags, ChangeFlag::ColorNotices))
                newColors.addColor(body->getColor(), body->getEntityReference());
            [[fallthrough]];
        case 0:
            refreshed.append(body);
            result = body->syncNameWithEOM();
            break;
        default:
            result = showResult(status, Severity::Trace);
            // This continues the loop over the ids, not just the switch, so a body whose refresh
            // failed adds neither its part to the changed parts nor itself to modifiedBodies.
            continue;
        }

        // Withdrawn and refreshed bodies both get here. The caller uses modifiedBodies to notify
        // associations and to update application regions once all three passes are through.
        if (const EOMBodyPtr object = body->getEOMGeomBody()) {
            m_changedParts.append(object->getParent());
            modifiedBodies.append(object);
        }
    }

    // All withdrawals are announced together before any body is announced again, and the stale
    // state is brought up to date only after that.
    if (!withdrawn.empty()) {
        announceBodiesWithdrawn(withdrawn, flags);
        result = reannounceBodies(withdrawn, withdrawnAttributes, flags);
    }
    for (const BodyPtr& body : withdrawn)
        body->updateStaleState();
    publishColorNotices(newColors);
    if (hasAny(flags, ChangeFlag::PublishEvents | ChangeFlag::ChangeEvents) && !refreshed.empty())
        result = notifyCumulatedEntityEvent(refreshed, CumulatedEventKind::Change);
    return result;
}

// Collects the bodies first and announces their withdrawal once for all of them. Ids of zero or
// less, ids without a display body and bodies without an object are passed over; if none remains,
// nothing is announced.
QEFResult_22_3 GeomDisplayModel::updateDeletedBodies(const Ids& ids, UpdateMode updateMode, ChangeFlag flags)
{
    Bodies bodies;
    Objects objects;
    for (const int id : ids) {
        const BodyPtr body = id > 0 ? objectAs<GeomDisplayBody>(getDisplayEntityByVTKId(id)) : nullptr;
        const EOMBodyPtr object = body ? body->getEOMGeomBody() : nullptr;
        if (!object)
            continue;

        // The parent is read while the object still hangs in its part, since detachFromPart may
        // follow below.
        m_changedParts.append(object->getParent());
        // What lives on in another body moves there; the rest goes into the trash with its owner.
        if (updateMode == UpdateMode::ConsumesBodies)
            body->updateEOMChildren(object, false);
        bodies.push_back(body);
        objects.append(object);

        // The two lists filled above keep hold of the body and its object, which are still needed
        // after this for the announcement and the trash.
        body->unregisterFromModel();
        if (const auto highlights = getHighlightMap())
            highlights->removeIdLists(id);
    }
    if (bodies.empty())
        return {};

    QEFResult_22_3 result = announceBodiesWithdrawn(bodies, flags);
    if (hasAny(flags, ChangeFlag::TrashDeletedBodies)) {
        for (const BodyPtr& body : bodies)
            result = showResult(body->detachFromPart(), Severity::Trace);
        // This only queues the objects, after their bodies have been detached. They reach the
        // trash bin when moveEntitiesToTrashBin runs.
        addToFirstTrashList(objects);
    }
    return result;
}

// Makes the display objects, announces them, creates geometry objects if the operation calls for
// them, and updates the stale state last. It uses m_geomSession unchecked, so the caller must have
// made sure of the session, as updateFromGeometryChanges does.
QEFResult_22_3 GeomDisplayModel::updateCreatedBodies(const Ids& ids, ChangeFlag flags)
{
    if (ids.empty())
        return {};

    // Puts the load mode back on every exit, exceptions included, so that RestoreAll doesn't leak
    // into later loading.
    const ScopeExit endLoad([this] { m_loadMode = LoadMode::Idle; });
    // An undo or a redo brings back bodies whose objects are still there. The first id stands for all.
    if (flags == ChangeFlag::None || hasStoredObject(ids.front()))
        m_loadMode = LoadMode::RestoreAll;

    Bodies bodies;
    Entities entities;
    for (const int id : ids) {
        // An id that is already registered has its display object and must not get a second one.
        if (id <= 0 || m_vtkIdRegistry.find(id))
            continue;
        const DisplayEntityPtr made = createBodyInItsPart(id);
        if (!made)
            continue;
        // Whatever was made is announced, but only display bodies are initialized and have their
        // stale state updated.
        entities.append(strictCast<appfw::IEntityInterface>(made));
        if (const BodyPtr body = objectAs<GeomDisplayBody>(made)) {
            body->initializeFromGeometry(GeomDisplayBody::ColorMode::ReadOrAssign);
            bodies.push_back(body);
        }
    }

    QEFResult_22_3 result;
    if (hasAny(flags, ChangeFlag::PublishEvents) && !entities.empty())
        result = showResult(notifyCumulatedEntityEvent(entities, CumulatedEventKind::Add), Severity::Error);
    if (m_createIGeometryEnabled && operationWantsGeometryObjects())
        result = showResult(m_geomSession->createIGeometries(ids), Severity::Trace);
    for (const BodyPtr& body : bodies)
        body->updateStaleState();
    return result;
}

// Tells whether the object model already holds an object for a body that has no display object
// yet, by way of the persistent id. A registered body, a failed query and an empty persistent id
// all count as no. For created ids 12 and 13 the caller asks about 12 only.
bool GeomDisplayModel::hasStoredObject(int newBodyId)
{
    std::string persistentId;
    if (newBodyId <= 0 || m_vtkIdRegistry.find(newBodyId) || !m_eomModel ||
        !getPersistentIdById(newBodyId, persistentId).isOk() || persistentId.empty())
        return false;
    return bool(orEmpty([&] { return m_eomModel->findGeometryByPersistentId(persistentId); }));
}

// Goes from the body's id to the id of its part in the core, from there to the application's
// entity, and creates the body under the first instance of that part. If any step up to the part
// finds nothing, the result is empty and no part is marked as changed.
DisplayEntityPtr GeomDisplayModel::createBodyInItsPart(int bodyId)
{
    appfw::EntityPtr partEntity;
    if (const int partId = topologyParentOf(getGSCQueryToolFromGeomSession(), bodyId, gsc::VTKEntityType::Part);
        partId > 0)
        getApplicationEntityById(partId, partEntity);
    const auto part = quietCast<EOM::IEOMPartInterface>(partEntity);
    if (!part)
        return {};

    m_changedParts.append(part);
    return createEntityDisplayObjects(part, firstInstanceOf(part), bodyId);
}

void GeomDisplayModel::notifyAssociations(EOM::IEOMGeomBodyInterface& body)
{
    for (const ObjectPtr& association : orEmpty([&] { return body.getChildrenOfType(EOM::TypeName::Association); })) {
        if (!association)
            continue;
        association->notifyModified();
        // Associations join the same list as created bodies, so getCreatedBodies hands them out
        // too.
        m_createdBodies.append(association);
    }
}

QEFResult_22_3 GeomDisplayModel::getCreatedBodies(Objects& bodies)
{
    // Replaces whatever the caller's sequence held; the model keeps its own list.
    bodies = m_createdBodies;
    return {};
}

} // namespace kvr::zolt::plugin::geometry
