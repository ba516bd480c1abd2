// Keeping a body's object in the object model in step with the core: name, kind, geometry objects and part.
#include "lumivane/bodies/geomdisplaybody.h"

#include "eom/connectors.h"
#include "geomutil/errors.h"
#include "geomutil/geomsession.h"
#include "geomutil/operationid.h"
#include "geomutil/options.h"
#include "geomutil/utility.h"
#include "gsc/connections.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/common/sessiontools.h"

#include <utility>

namespace kvr::zolt::plugin::geometry {

using gsc::VTKEntityType;

namespace {

// Two of the application's commands, with their undo and redo, look after the geometry objects themselves.
bool operationKeepsGeometryObjects()
{
    // While one of these ids is the current operation, syncNameWithEOM stops after the name and
    // does not walk the body's children.
    return GeomOperationIdentifierManager::isOneOf({21, 61, 101, 36, 76, 116});
}

} // namespace

// Looked up afresh through the display entity on each call and not kept, so the answer may be
// empty and callers test it before use.
GeomDisplayBody::EOMBodyPtr GeomDisplayBody::getEOMGeomBody()
{
    return orEmpty([&] { return quietCast<EOM::IEOMGeomBodyInterface>(&displayEntity()); });
}

// A body whose core id is not positive has no geometry object to look for. The search itself goes
// by the persistent id.
EOMGeometryPtr GeomDisplayBody::getEOMGeometry()
{
    return m_vtkId > 0 ? findEOMGeometry(m_displayModel, m_persistentId) : nullptr;
}

// The object in the object model decides when there is one; m_deferred counts only while the body
// has none.
bool GeomDisplayBody::isDeferred()
{
    const auto body = getEOMGeomBody();
    return body ? !body->isGeometryLoaded() : m_deferred;
}

// The body's own id leads to its existing geometry object and never makes one, while another id
// may create the object it asks for. An empty outcome of either way becomes
// GEOM_ERR_NO_ENTITY_FOR_ID.
QEFResult_22_3 GeomDisplayBody::getEntityByReference(const EntityReference& reference, GeometryPtr& geometry)
{
    geometry = reference.privateId == m_vtkId ? getEOMGeometry() : findOrMakeEOMGeometry(*this, reference);
    return geometry ? Result() : geomError(GEOM_ERR_NO_ENTITY_FOR_ID);
}

// A deferred body finds its regions again among its geometry objects.
QEFResult_22_3 GeomDisplayBody::persistRegionIds()
{
    // Without a core body this list stays empty, the loop does not run and the call still
    // succeeds.
    QEFSequence<CoreEntityPtr> coreRegions;
    if (const auto coreBody = getGSCEntity<gsc::QEFIVTKBodyInterface>(m_vtkId))
        coreBody->GetRegions(coreRegions);

    for (const CoreEntityPtr& coreEntity : coreRegions) {
        const auto region = quietCast<gsc::QEFIVTKRegionInterface>(coreEntity);
        if (!region)
            continue;
        int regionId = 0;
        region->GetVTKID(regionId);
        VTKEntityType kind{};
        // This call also fills in the kind, so it has to come before the type id is derived from
        // it.
        const std::string persistentId = getTopologyPersistentId(regionId, kind);
        const int typeId = GeomUtilGetRegisterEntityTypeIdByGSCTypeId(kind);
        if (const auto geometry = getEOMGeometryForTopology(*this, typeId, regionId, persistentId))
            orEmpty([&] { geometry->setUserAttribute(u"PersistRegionId", QEFAny_22_3(regionId)); });
    }
    return {};
}

// Carries the body's name to its core body. An empty name and a missing core body give the same
// error, so the core is never given an empty name.
QEFResult_22_3 GeomDisplayBody::syncApplicationEntityName()
{
    const UnicodeString name = getName();
    const auto coreBody = getGSCEntity<gsc::QEFIVTKBodyInterface>(m_vtkId);
    if (name.isEmpty() || !coreBody)
        return geomError(GEOM_ERR_NO_EOM_BODY_NAME);

    UnicodeString coreName;
    // Equal names end here, so that SetName is called only for a change. When the core's name
    // cannot be read, the name is written anyway.
    if (coreBody->GetName(coreName).isOk() && coreName == name)
        return {};
    return coreBody->SetName(name);
}

// The display model's name for the core entity is the source: it goes to the object in the object
// model first and then to the core. The children follow, unless the current operation looks after
// them itself. A body without an object in the object model has nothing to bring into step, which
// counts as success.
QEFResult_22_3 GeomDisplayBody::syncNameWithEOM()
{
    const auto body = getEOMGeomBody();
    if (!body)
        return {};

    Result result;
    if (const auto coreEntity = getGSCEntity(m_vtkId); coreEntity && m_displayModel) {
        const UnicodeString name = m_displayModel->getBodyDisplayName(coreEntity);
        if (name != body->getName()) {
            // In its new part a body may have been renamed to keep the names unique, and then that name holds.
            if (!GeomOperationIdentifierManager::isReparenting())
                orEmpty([&] { body->assignName(name); });
            // Runs during reparenting too. It reads the name through getName() and does not
            // receive the local one.
            result = syncApplicationEntityName();
        }
    }
    return operationKeepsGeometryObjects() ? result : updateEOMChildren(body, true);
}

// Acts only on a real change: if the core reports SheetBody and m_bodyKind is SheetBody already,
// nothing is synchronized or announced. A failed query returns its own result and leaves the old
// kind in place.
QEFResult_22_3 GeomDisplayBody::updateBodyKind()
{
    const auto coreEntity = getGSCEntity(m_vtkId);
    if (!coreEntity)
        return Result::notImplemented();
    VTKEntityType kind{};
    if (Result result = coreEntity->GetEntityType(kind); !result.isOk() || kind == m_bodyKind)
        return result;

    // Stored before the name is synchronized and the change announced, so that whoever reads the
    // kind from there on gets the new one.
    m_bodyKind = kind;
    const Result result = showResult(syncNameWithEOM(), Severity::Trace);
    notifyChanged();
    return result;
}

// The state of one pass over the children. Session and query tool are fetched once for the pass,
// and the objects to be trashed are gathered here until the walk is over.
struct GeomDisplayBody::ChildUpdate
{
    QEFSmartPointer<gsc::QEFIGSCSessionInterface> session = getCoreSession();
    QueryToolPtr queryTool = getQueryTool();
    bool virtualTopologyChanged = false;
    EOM::IEOMObjectSequence vanished;
    EOM::IEOMObjectSequence suppressed;

    // Null when the core no longer has the persistent id.
    CoreEntityPtr find(const std::string& persistentId, int& vtkId) const
    {
        // The pointer decides, not the result of the lookup. An entity whose core id is below 1
        // counts as missing too, and vtkId means something only when an entity is returned.
        CoreEntityPtr entity;
        session->GetEntityByPersistentID(persistentId, entity);
        if (entity && entity->GetVTKID(vtkId).isOk() && vtkId > 0)
            return entity;
        return {};
    }

    bool isSuppressed(int vtkId) const
    {
        // The query tool is asked only if the body is among the changed virtual bodies. A failed
        // query counts as not suppressed, so the child is kept.
        bool flag = false;
        return virtualTopologyChanged && queryTool && queryTool->queryEntityFlag(vtkId, flag).isOk() && flag;
    }
};

// Does nothing while a file is opening, or without a body or a core session. With trash false the
// children still get their new ids, but the gathered lists are dropped.
QEFResult_22_3 GeomDisplayBody::updateEOMChildren(const EOMBodyPtr& body, bool trash)
{
    if (GeomMacro::isFileOpening())
        return {};
    ChildUpdate update;
    if (!body || !update.session)
        return {};

    // Has to be set before the loop, because isSuppressed answers false for every child as long as
    // it is false.
    update.virtualTopologyChanged =
        Utility::GSCChangedVirtualBodiesCache::instance().getChangedVirtualBodies().contains(m_vtkId);
    for (const auto& child : orEmpty([&] { return body->getChildren(); })) {
        try {
            if (const auto geometry = quietCast<EOM::IEOMGeometryInterface>(child))
                updateEOMChild(geometry, update);
        } catch (const QEFException_22&) {
            // One object that cannot be read must not keep the others from following.
        }
    }

    if (!trash || !m_displayModel)
        return {};
    // Objects that the core has lost and objects that virtual topology hides go to separate trash
    // lists, and an empty list is not handed over.
    if (!update.vanished.empty())
        m_displayModel->addToFirstTrashList(update.vanished);
    if (!update.suppressed.empty())
        m_displayModel->addToSecondTrashList(update.suppressed);
    return {};
}

// Finds the child's core entity by persistent id, since the transient id may have changed. A child
// with transient id 40 whose entity now has core id 57 gets 57; if the entity still has 40,
// nothing is written.
void GeomDisplayBody::updateEOMChild(const GeometryPtr& child, ChildUpdate& update)
{
    const std::string persistentId = child->getPersistentId();
    const int oldId = child->getTransientId();
    // Without a persistent id there is nothing to look up, and a child with the body's own id
    // stands for the body itself. Such a child is left alone while it has a valid id: with
    // transient id 12 it stays, with 0 it counts as vanished.
    if (persistentId.empty() || oldId == m_vtkId) {
        if (oldId < 1)
            update.vanished.append(child);
        return;
    }

    int newId = 0;
    const CoreEntityPtr coreEntity = update.find(persistentId, newId);
    if (!coreEntity)
        return update.vanished.append(child);

    VTKEntityType kind{};
    coreEntity->GetEntityType(kind);
    // Subentities leave here with their transient id unchanged and take no part in the trash
    // lists.
    if (gsc::isSubEntity(kind))
        return;

    // A hard point goes where the entity goes that it lies on.
    int carrierId = newId;
    // The tests for suppression and for the parent body use the carrier's id, whereas the
    // transient id set at the end is the child's own.
    if (const auto hardPoint = quietCast<gsc::QEFIVTKHardPointInterface>(coreEntity))
        hardPoint->GetTargetVTKID(carrierId);
    if (update.isSuppressed(carrierId))
        return update.suppressed.append(child);

    // A parent of 0 means that none was found, and the child then stays where it is. A child that
    // lies on another body is queued for that body and still goes through the step below.
    const int bodyId = topologyParentOf(update.queryTool, carrierId, VTKEntityType::Body);
    if (bodyId > 0 && bodyId != m_vtkId && m_displayModel)
        m_displayModel->addPendingEntity(bodyId, child);

    // Kinds from Point to LastConstruction are listed as vanished even though the core still knows
    // them, and they get no new transient id.
    if (gsc::isInRange(kind, VTKEntityType::Point, VTKEntityType::LastConstruction))
        update.vanished.append(child);
    else if (newId != oldId)
        child->setTransientId(newId);
}

// The record describes the part that holds the body, not the body itself. It is empty when there
// is no body or no part, or when the part's id cannot be read.
GeometryIdRecord GeomDisplayBody::getBodyEOMInfo()
{
    return orEmpty([&]() -> GeometryIdRecord {
        const auto body = getEOMGeomBody();
        const auto part = body ? quietCast<CAEData::IPartInterface>(persistentObjectOf(body->getParent())) : nullptr;
        GeometryIdRecord record;
        if (part && showResult(part->getGeometryId(record), Severity::Error).isOk())
            return record;
        return {};
    });
}

// Both halves are needed. getOperationState sets only vtkId to 0, and that alone makes the record
// count as absent.
bool GeomDisplayBody::hasPreviousEOMInfo()
{
    return m_previousEOMInfo.vtkId != 0 && !m_previousEOMInfo.persistentId.empty();
}

// Handing the record over clears it, so a second call gets an empty one.
GeometryIdRecord GeomDisplayBody::takePreviousEOMInfo()
{
    return std::exchange(m_previousEOMInfo, {});
}

// The earlier record goes first, so that a move that is refused or has nothing to do does not
// leave an old part behind. A missing body or a service that is no part is no error.
QEFResult_22_3 GeomDisplayBody::reparent(const QEFIService& newParent)
{
    m_previousEOMInfo = {};
    try {
        const auto body = getEOMGeomBody();
        const auto part = quietCast<EOM::IEOMPartInterface>(newParent);
        if (!body || !part)
            return {};
        // The move has to come first: the highlight owners are read after it and must be those of
        // the new part.
        moveToPart(*body, part);
        updateChildHighlightOwners();
        reattachSeedPointConnectors(part);
        return {};
    } catch (const QEFUserException_22& exception) {
        // Only a user exception becomes a result here, with its text; other exceptions go on to
        // the caller.
        return geomError(GEOM_ERR_REPARENT_REFUSED, exception.what());
    }
}

void GeomDisplayBody::moveToPart(EOM::IEOMGeomBodyInterface& body, const EOMPartPtr& part)
{
    // Read before moveTo, because getBodyEOMInfo asks the body for its present parent.
    GeometryIdRecord oldPart = getBodyEOMInfo();
    // During a reparenting command the part has adopted its new bodies already, all at once.
    if (!GeomOperationIdentifierManager::isReparenting())
        body.moveTo(part);

    // The viewport knows the body by its instance, so the visibility has to move along.
    const auto viewport = shellViewport();
    // A function and not a value, because it is evaluated twice: before the members change it
    // names the old instance, and afterwards the new one.
    const auto viewportReference = [&] { return referenceOwnedBy(getInstanceReferenceOwner()); };
    QEFAny_22_3 visibility;
    bool notSet = false;
    if (viewport &&
        !viewport->getViewProperty(shell::ViewProperty::visibility, viewportReference(), visibility, notSet).isOk())
        visibility = {};

    // From here on the body belongs to the new part, and the instance kept from the old one is
    // dropped. The old part is recorded only now, so a moveTo that throws leaves no record.
    m_parent = quietCast<appfw::IEntityInterface>(part);
    m_instance = {};
    m_previousEOMInfo = std::move(oldPart);
    for (BodyRegion* region : regions())
        region->moveToPart(m_parent);

    // A visibility that was never set is not written, so that the new instance does not receive an
    // explicit setting that the old one did not have.
    if (viewport && !notSet)
        viewport->setViewProperty(shell::ViewProperty::visibility, viewportReference(), visibility, false);
}

// Highlights are kept by core id together with an owner, so each region has to be given the new
// owner after a move. Without a session or the service nothing is done.
void GeomDisplayBody::updateChildHighlightOwners()
{
    const GeomSessionPtr session = geomSessionOf(m_displayModel);
    QEFSmartPointer<QEFIGeomVTKId2HighlightIdxMapServiceInterface> highlights;
    if (session)
        session->getHighlightIdxMapService(highlights);
    if (!highlights)
        return;

    const QEFIService owner = getInstanceReferenceOwner();
    for (BodyRegion* region : regions())
        highlights->setOwner(region->vtkId(), owner);
}

// A seed point connects the body that it lies on, its source, with a point body, its target.
void GeomDisplayBody::reattachSeedPointConnectors(const EOMPartPtr& part)
{
    Ids seedPointIds;
    if (!m_displayModel || !m_displayModel->getSeedPointIds(m_vtkId, seedPointIds))
        return;
    // Only the part's first instance is used; a part without one leaves the connectors as they
    // are.
    const auto instance = firstInstanceOf(part);
    if (!instance)
        return;

    const auto placement = instance->getCoordSystem();
    for (const int id : seedPointIds) {
        const auto connector =
            quietCast<EOM::IEOMVirtualConnectorInterface>(m_displayModel->getDisplayEntityByVTKId(id));
        // An id whose display entity is no virtual connector is passed over, and the remaining
        // ones are still handled.
        if (!connector)
            continue;
        // An acorn body is a point body, so it stands at the connector's target end.
        if (m_bodyKind == VTKEntityType::AcornBody) {
            connector->setTargetInstance(instance);
            connector->setTargetCoordSystem(placement);
        } else {
            connector->setSourceInstance(instance);
            connector->setTargetInstanceData(placement);
        }
    }
}

} // namespace kvr::zolt::plugin::geometry
