// How the application learns of bodies that changed more than their shape. One of another kind or part is withdrawn and
// announced again, keeping the way it was shown; those of a new colour get one notice for each colour.
#include "lumivane/model/geomdisplaymodel.h"

#include "appfw/viewport.h"
#include "geomutil/colorgroup.h"
#include "geomutil/errors.h"
#include "geomutil/eventmanager.h"
#include "geomutil/operationid.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/eomaccess.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// The body's object, if nothing that was derived from it tracks its state.
GeomDisplayBody::EOMBodyPtr untrackedObjectOf(GeomDisplayBody& body)
{
    // Only an object in the Independent state is handed out; a body without an object and one in
    // another state both give null, and callers then skip it.
    const auto object = body.getEOMGeomBody();
    return object && object->getUpdateState() == EOM::UpdateState::Independent ? object : nullptr;
}

} // namespace

// Appends one set of attributes for the body to the record, which reannounceBodies later matches
// to its bodies by position. It therefore has to run once per body, in the order of that list.
QEFResult_22_3 GeomDisplayModel::recordDisplayAttributes(GeomDisplayBody& body,
                                                         std::vector<DisplayAttributes>& recorded)
{
    const auto viewport = m_viewport.get();
    if (!viewport)
        return geomError(GEOM_ERR_SERVICE_UNAVAILABLE);

    const EntityReference reference = body.getEntityReference();
    // The entry is added after the viewport check, so a missing viewport leaves the record shorter
    // than the list of bodies, while an entry with nothing in it still holds its body's place.
    DisplayAttributes& attributes = recorded.emplace_back();
    QEFAny_22_3 value(true);
    for (const char* name :
         {shell::ViewProperty::visibility, shell::ViewProperty::renderMode, shell::ViewProperty::transparency}) {
        // A property that cannot be read or was not set stays out of the map, so restoring leaves
        // it alone.
        bool notSet = false;
        if (viewport->getViewProperty(name, reference, value, notSet).isOk() && !notSet)
            attributes[name] = value;
    }
    return {};
}

QEFResult_22_3 GeomDisplayModel::restoreDisplayAttributes(GeomDisplayBody& body, const DisplayAttributes& attributes)
{
    if (attributes.empty())
        return {};
    const auto viewport = m_viewport.get();
    if (!viewport)
        return geomError(GEOM_ERR_SERVICE_UNAVAILABLE);

    // Built afresh here, since the body may have changed its kind or part since its attributes
    // were recorded.
    EntityReference reference = body.getEntityReference();
    reference.owner = body.getInstanceReferenceOwner();
    QEFResult_22_3 result;
    for (const auto& [name, value] : attributes)
        result = viewport->setViewProperty(name, reference, value, false);
    return result;
}

QEFResult_22_3 GeomDisplayModel::announceBodiesWithdrawn(const Bodies& bodies, ChangeFlag flags)
{
    if (!hasAny(flags, ChangeFlag::PublishEvents))
        return {};
    return showResult(notifyCumulatedEntityEvent({bodies.begin(), bodies.end()}, CumulatedEventKind::PreDelete),
                      Severity::Error);
}

QEFResult_22_3 GeomDisplayModel::reannounceBodies(const Bodies& bodies, const std::vector<DisplayAttributes>& recorded,
                                                  ChangeFlag flags)
{
    // The move comes first so that the kind, the restored attributes and the Add notice all meet
    // the body under its new part.
    if (GeomOperationIdentifierManager::isReparenting())
        moveBodiesToTheirParts(bodies);

    // With a record missing the others would be applied to the wrong bodies.
    const bool restoring = m_loadMode != LoadMode::RestoreAll && recorded.size() == bodies.size();
    QEFResult_22_3 result;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        GeomDisplayBody& body = *bodies[i];
        result = body.updateBodyKind();
        if (restoring)
            result = restoreDisplayAttributes(body, recorded[i]);
        if (const auto object = untrackedObjectOf(body))
            object->setUpToDate(true);
    }

    if (hasAny(flags, ChangeFlag::PublishEvents)) {
        result = notifyCumulatedEntityEvent({bodies.begin(), bodies.end()}, CumulatedEventKind::Add);
        if (!result.isOk())
            return result;
    }
    // Left until the Add notice has gone out, so that a change is not reported for a body that is
    // still withdrawn. When that notice fails, this step is skipped.
    for (const BodyPtr& body : bodies) {
        if (const auto object = untrackedObjectOf(*body))
            object->notifyModified();
    }
    return result;
}

void GeomDisplayModel::moveBodiesToTheirParts(const Bodies& bodies)
{
    const QueryToolPtr queryTool = getGSCQueryToolFromGeomSession();
    std::map<int, Bodies> arrivalsByPart;
    for (const BodyPtr& body : bodies) {
        const auto coreBody = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(body->getVTKId(), queryTool);
        const int partId = coreBody ? partIdOf(*coreBody) : 0;
        // The body needs an object as well, because moveBodiesToPart hands the objects over to the
        // new part. Grouping by part means one move for each part: bodies 5 and 6, both now in
        // part 30, give the single entry 30 with both bodies.
        if (partId != 0 && partId != getPartVTKId(body->getParent()) && body->getEOMGeomBody())
            arrivalsByPart[partId].push_back(body);
    }
    for (const auto& [partId, arrivals] : arrivalsByPart)
        moveBodiesToPart(arrivals, partId);
}

void GeomDisplayModel::moveBodiesToPart(const Bodies& bodies, int partId)
{
    const PartPtr part = getApplicationEntity(partId);
    if (!part)
        return;

    if (const auto instance = firstInstanceOf(part))
        instance->notifyModified();
    EOMBodies objects;
    for (const BodyPtr& body : bodies)
        objects.append(body->getEOMGeomBody());
    // The object model takes the bodies before the display side follows, so syncNameWithEOM runs
    // after the adoption.
    orEmpty([&] { part->adoptGeomBodies(objects); });

    for (const BodyPtr& body : bodies) {
        body->reparent(part);
        body->syncNameWithEOM();
        body->notifyChanged();
    }
    m_changedParts.append(part);
}

void GeomDisplayModel::publishColorNotices(const ColorGroup& colors)
{
    if (colors.empty() || !ensureEventManager().isOk())
        return;

    int color = 0;
    QEFSmartPointer<CAEData::IEntityReferenceListInterface> references;
    // Bodies 5 and 6 turned to colour 3 and body 7 to colour 8 give two notices, one with colour 3
    // and two references, one with colour 8 and one reference.
    for (auto group = colors.iterator(); group.next(color, references);) {
        const appfw::EntityChangeRecord notice{.arguments = {{"color", QEFAny_22_3(color)}},
                                               .affectedEntities = references};
        GeomEventManager::publishEvent({m_entityEventDomain, appfw::EntityChangeEvent, QEFAny_22_3(notice)});
    }
}

} // namespace kvr::zolt::plugin::geometry
