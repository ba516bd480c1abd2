// How the application learns of added, changed and deleted entities: one event for a whole list of them, and a notice
// to the session's status manager about the bodies concerned.
#include "lumivane/model/geomdisplaymodel.h"

#include "geomutil/eventmanager.h"
#include "geomutil/idinfo.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/typefamilies.h"
#include "lumivane/model/modelsupport.h"

namespace kvr::zolt::plugin::geometry {
namespace {

using Result = QEFResult_22_3;

constexpr int tessellationFinishedEvent = 411;

// Without a session the answer is an error, and without a manager it is "not implemented"; the
// notice runs only when both exist.
template <class Notice>
Result tellStatusManager(const QEFSmartPointer<QEFIGeomSessionInterface>& session, Notice notice)
{
    if (!session)
        return geomError(GEOM_ERR_NO_GEOM_SESSION);
    QEFSmartPointer<QEFIGeomModelUpdateStatusManagerServiceInterface> manager;
    session->getModelUpdateStatusManager(manager);
    return manager ? notice(*manager) : Result::notImplemented();
}

// Carries the entities themselves, where the events for added and changed entities carry
// references. Null entries are left out.
QEFAny_22_3 preDeletePayload(const GeomDisplayModel::Entities& entities)
{
    appfw::EntityPreDeleteEventPayload payload;
    for (const appfw::EntityPtr& entity : entities) {
        if (entity)
            payload.entities.append(entity);
    }
    return appfw::commandRecordToAny(payload);
}

} // namespace

Result GeomDisplayModel::notifyCumulatedEntityEvent(const Entities& entities, CumulatedEventKind kind)
{
    Result result = ensureEventManager();
    // An empty list publishes nothing, and the caller gets the answer of ensureEventManager.
    if (!result.isOk() || entities.empty())
        return result;

    QEFEvent event{.domain = m_entityEventDomain};
    result = buildCumulatedEvent(entities, kind, event);
    if (result.isOk()) {
        result = GeomEventManager::publishEvent(event);
        // The session counts as modified once the event could be built, whatever publishing it
        // answered.
        if (m_geomSession)
            m_geomSession->setModified(true);
    }
    return showResult(result, Severity::Warning, true);
}

Result GeomDisplayModel::buildCumulatedEvent(const Entities& entities, CumulatedEventKind kind, QEFEvent& event)
{
    if (kind == CumulatedEventKind::PreDelete || kind == CumulatedEventKind::PartPreDelete) {
        event.number = appfw::EntityPreDeleteCumulatedEvent;
        event.payload = preDeletePayload(entities);
        // Both kinds of deletion send the same event, but only PreDelete tells the status manager.
        // The bodies are looked up through the model, so this has to happen while the entities are
        // still registered.
        if (kind == CumulatedEventKind::PreDelete)
            markEntitiesDeleted(collectRelatedTopology(entities));
        return {};
    }

    // Whatever is neither a deletion nor an addition is announced as a change.
    const bool added = kind == CumulatedEventKind::Add;
    const ReferenceListPtr references = buildEntityRefList(entities);
    // Returns before the status manager is told, so it does not hear of an event that cannot be
    // built.
    if (!references)
        return geomError(GEOM_ERR_EVENT_NOT_BUILT, added ? "EntityAddCumulatedEvent" : "EntityChangeEvent");

    // The answer is not used, so a session without a status manager does not keep the event from
    // going out.
    markEntitiesUpdated(added ? EntityUpdateKind::Added : EntityUpdateKind::Changed, collectRelatedTopology(entities));
    event.number = added ? appfw::EntityAddCumulatedEvent : appfw::EntityChangeEvent;
    event.payload = added ? QEFAny_22_3(appfw::EntityAddEventPayload{references})
                          : QEFAny_22_3(appfw::EntityChangeEventPayload{references});
    return {};
}

// Null means that there is nothing to announce: no factory, no entities, or only null ones. The
// caller turns it into an error, so an empty list of references is not published.
GeomDisplayModel::ReferenceListPtr GeomDisplayModel::buildEntityRefList(const Entities& entities)
{
    const auto factory = getEntityRefListSvc();
    const ReferenceListPtr references = factory && !entities.empty() ? factory->createList() : nullptr;
    if (!references)
        return {};

    for (const EntityPtr& entity : entities) {
        if (entity)
            references->addEntityReference(entity->getEntityReference());
    }
    return references->getCount() == 0 ? nullptr : references;
}

// Bodies add themselves; instances, parts and assemblies add the bodies below them. Passing a body
// together with the part that holds it lists the body twice.
GeomDisplayModel::Ids GeomDisplayModel::collectRelatedTopology(const Entities& entities)
{
    const auto queryTool = getGSCQueryToolFromGeomSession();
    if (!queryTool)
        return {};

    Ids bodyIds;
    Utility::EntityInfo topology(queryTool);
    for (const EntityPtr& entity : entities) {
        if (!entity)
            continue;
        const EntityReference reference = entity->getEntityReference();
        if (isUnfacetedBodyType(reference.typeId))
            bodyIds.append(reference.privateId);

        const bool holdsBodies = GeomUtilIsInstance(reference.typeId) || isPartOrAssemblyType(reference.typeId);
        // Zero for everything that holds no bodies, so plain bodies and other entities leave the
        // loop here without a topology query.
        const int partId = holdsBodies ? getPartVTKId(entity) : 0;
        if (partId <= 0)
            continue;
        for (const int bodyId : topology.getRelatedTopologyListOfEntity(partId, gsc::VTKEntityType::Body)) {
            // Bodies that the model does not display are left out, because the list takes its ids
            // from the display entities.
            if (const auto body = quietCast<appfw::IEntityInterface>(getDisplayEntityByVTKId(bodyId)))
                bodyIds.append(body->getEntityReference().privateId);
        }
    }
    return bodyIds;
}

void GeomDisplayModel::refreshBodyAndNotify(int vtkId)
{
    // Without an event manager the body is not refreshed either.
    const auto events = appEventManager();
    if (!events)
        return;

    const DisplayEntityPtr entity = getDisplayEntityByVTKId(vtkId);
    if (auto* body = objectAs<GeomDisplayBody>(entity))
        body->updateRegionDisplayData();

    // The domain is registered on first use and kept in the member for later calls. While it is
    // not positive, each call tries again, and a failed registration ends the call without an
    // event.
    if (m_tessellationEventDomain <= 0) {
        const Result result = GeomEventManager::findOrRegisterDomain(*events, "GeomFinishedTessellationUpdate",
                                                                     m_tessellationEventDomain);
        if (!showResult(result, Severity::Warning, true).isOk())
            return;
    }
    // Sent with the id even if it led to no displayed body, so listeners have to cope with such an
    // id.
    GeomEventManager::publishEvent({m_tessellationEventDomain, tessellationFinishedEvent, QEFAny_22_3(vtkId)});
}

Result GeomDisplayModel::markEntitiesUpdated(EntityUpdateKind kind, const Ids& bodyIds)
{
    // The manager is called even for an empty list of bodies.
    return tellStatusManager(m_geomSession, [&](auto& manager) { return manager.markEntitiesUpdated(kind, bodyIds); });
}

Result GeomDisplayModel::markEntitiesDeleted(const Ids& bodyIds)
{
    return tellStatusManager(m_geomSession, [&](auto& manager) { return manager.markEntitiesDeleted(bodyIds); });
}

Result GeomDisplayModel::notifyUpdateStatus(int vtkId)
{
    return tellStatusManager(m_geomSession, [&](auto& manager) { return manager.notifyUpdateStatus(vtkId); });
}

} // namespace kvr::zolt::plugin::geometry
