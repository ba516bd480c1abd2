// The session's services, and its lookups from a VTK id to whatever stands for it.
#include "host/session/geomsession.h"

#include "eom/connectors.h"
#include "eom/model.h"
#include "geomutil/errors.h"
#include "geomutil/options.h"
#include "geomutil/serviceutility.h"
#include "gsc/gsc.h"
#include "host/session/application.h"
#include "host/session/objects.h"
#include "host/support/callmonitor.h"

#include <fmt/ranges.h>

namespace kvr::zolt::host {

using namespace plugin::geometry;
using gsc::VTKEntityType;

namespace {

QEFResult_22_3 foundOrNot(bool found, int vtkId)
{
    return found ? QEFResult_22_3() : geomError(GEOM_ERR_NO_ENTITY_FOR_ID, vtkId);
}

} // namespace

GeomSession::GeomSession(Application& application) : m_application(application), m_core(application.core()) {}

void GeomSession::setDisplayModel(const DisplayModelPtr& model)
{
    // Bindings, change lists and the active sketch belong to the previous model. The sketch is
    // only forgotten here; removeSketchRoot is not called on the old model.
    m_boundEntities.clear();
    m_changedDependents.clear();
    m_changedAssociations.clear();
    m_activeSketch = 0;
    m_model = model;
}

// The core's three faces come from the published services, so that a withdrawn one is missing here too.
QEFSmartPointer<gsc::QEFIGSCSessionInterface> GeomSession::getGSCSession()
{
    return quietCast<gsc::QEFIGSCSessionInterface>(GeomServiceUtility::getActiveGSCSession());
}

QEFSmartPointer<gsc::GSCIQueryToolInterface> GeomSession::getGSCQueryTool()
{
    return quietCast<gsc::GSCIQueryToolInterface>(GeomServiceUtility::getGSCQueryToolFromGeomSession());
}

QEFSmartPointer<gsc::GSCIModifyToolInterface> GeomSession::getGSCModifyTool()
{
    return quietCast<gsc::GSCIModifyToolInterface>(GeomServiceUtility::getGSCModifyToolFromGeomSession());
}

QEFResult_22_3 GeomSession::getDisplayModel(DisplayModelPtr& model)
{
    model.reset();
    HOST_FALLIBLE();
    model = m_model;
    return {};
}

DisplayModelPtr GeomSession::getDisplayModelForId(int vtkId)
{
    // Every id that the core knows shares the one display model; the id serves only as a test of
    // existence.
    return m_core.typeOf(vtkId) == VTKEntityType::Unknown ? nullptr : m_model;
}

QEFResult_22_3 GeomSession::getPFW(QEFSmartPointer<CAEData::IPFWInterface>& framework)
{
    HOST_FALLIBLE();
    framework = quietCast<CAEData::IPFWInterface>(GeomServiceUtility::getPFW());
    return {};
}

QEFResult_22_3
GeomSession::getHighlightIdxMapService(QEFSmartPointer<QEFIGeomVTKId2HighlightIdxMapServiceInterface>& map)
{
    HOST_FALLIBLE();
    map = m_highlightMap;
    return {};
}

QEFResult_22_3
GeomSession::getModelUpdateStatusManager(QEFSmartPointer<QEFIGeomModelUpdateStatusManagerServiceInterface>& manager)
{
    HOST_FALLIBLE();
    manager = m_updateStatus;
    return {};
}

QEFResult_22_3 GeomSession::createDisplayLayer(DisplayLayerKind kind,
                                               QEFSmartPointer<ddm::QEFIDisplayLayerAdapterInterface>& layer)
{
    HOST_FALLIBLE();
    HOST_LOGGED(kind);
    layer = m_application.display().createLayer(static_cast<int>(kind));
    return {};
}

bool GeomSession::isVertexDisplayOn()
{
    return GeomPluginState::current().vertexDisplay;
}

QEFIService GeomSession::getVTKEntity(int vtkId)
{
    return m_core.entity(vtkId);
}

QEFResult_22_3 GeomSession::showSketch(int sketchId, bool adjustView)
{
    // Going from sketch 5 to 8 removes the root of 5 and then creates that of 8. Passing the
    // active id again skips the removal and calls createSketchRoot once more, which is how an
    // update refreshes a modified sketch.
    if (m_activeSketch != 0 && m_activeSketch != sketchId)
        m_model->removeSketchRoot();
    m_activeSketch = sketchId;
    return sketchId == 0 ? QEFResult_22_3() : m_model->createSketchRoot(sketchId, adjustView);
}

QEFResult_22_3 GeomSession::getActiveSketch(QEFSmartPointer<gsc::QEFIVTKSketch2DInterface>& sketch)
{
    HOST_FALLIBLE();
    sketch = quietCast<gsc::QEFIVTKSketch2DInterface>(m_core.entity(m_activeSketch));
    // An entity that is absent and one that is not a sketch both leave the pointer empty, so both
    // are reported as not found, with the active id.
    return foundOrNot(bool(sketch), m_activeSketch);
}

QEFResult_22_3 GeomSession::getPersistentIdById(int vtkId, std::string& persistentId)
{
    HOST_FALLIBLE();
    persistentId = m_core.persistentIdOf(vtkId);
    return foundOrNot(!persistentId.empty(), vtkId);
}

QEFResult_22_3 GeomSession::getIdByPersistentId(const std::string& persistentId, int& vtkId)
{
    HOST_FALLIBLE();
    vtkId = m_core.idOfPersistentId(persistentId);
    // Zero stands for no entity, here as elsewhere in the session. The error carries the
    // persistent id, as there is no VTK id to name.
    return vtkId != 0 ? QEFResult_22_3() : geomError(GEOM_ERR_NO_ENTITY_FOR_ID, persistentId);
}

appfw::EntityPtr GeomSession::displayEntity(int vtkId)
{
    if (!m_model)
        return {};
    // The tie edge search is a fallback that fills the same pointer, and it runs only when the
    // direct lookup gives nothing usable. An empty pointer is the answer when both fail or no
    // model is set.
    auto entity = quietCast<appfw::IEntityInterface>(m_model->getDisplayEntityByVTKId(vtkId));
    if (!entity)
        m_model->findTieEdge(vtkId, entity);
    return entity;
}

QEFResult_22_3 GeomSession::getDisplayEntityById(int vtkId, appfw::EntityPtr& entity)
{
    HOST_FALLIBLE();
    entity = displayEntity(vtkId);
    return foundOrNot(bool(entity), vtkId);
}

QEFResult_22_3 GeomSession::findEntityById(int vtkId, appfw::EntityPtr& entity)
{
    HOST_FALLIBLE();
    const auto bound = m_boundEntities.find(vtkId);
    // A bound entity takes precedence over the one in the display model. getDisplayEntityById does
    // not look at the bindings, so the two calls can differ for the same id.
    entity = bound != m_boundEntities.end() ? bound->second : displayEntity(vtkId);
    return foundOrNot(bool(entity), vtkId);
}

QEFResult_22_3 GeomSession::bindEntityToId(int vtkId, const appfw::EntityPtr& entity)
{
    HOST_FALLIBLE();
    // Binding an empty pointer removes the binding, so findEntityById falls back to the display
    // model; binding again replaces the earlier entity.
    if (entity)
        m_boundEntities[vtkId] = entity;
    else
        m_boundEntities.erase(vtkId);
    return {};
}

GeomPluginEntityType GeomSession::edgeTypeOf(int edgeId)
{
    using enum GeomPluginEntityType;
    const auto edge = quietCast<gsc::QEFIVTKEdgeInterface>(m_core.entity(edgeId));
    bool suppressed = false;
    auto fins = gsc::EdgeFinType::Unknown;
    // The order of the tests matters: the pointer is checked before it is used, and a failed query
    // gives EdgeUnknown before either output is relied on.
    if (!edge || !edge->IsSuppressed(suppressed).isOk() || !edge->GetTypebyFin(fins).isOk() ||
        fins == gsc::EdgeFinType::Unknown)
        return EdgeUnknown;
    // Suppression outranks the fins, and a suppressed sub-edge gets the same type as a suppressed
    // edge.
    if (suppressed)
        return EdgeSuppress;
    // Both runs of types are numbered in the order of the fin types.
    const auto withoutFins = m_core.typeOf(edgeId) == VTKEntityType::SubEdge ? SubEdgeWireFrame : EdgeWireFrame;
    // A fin type numbered 2 gives the type two places after the wire-frame one of its run. A value
    // inserted into one of these enumerations therefore needs its counterpart in the others.
    return GeomPluginEntityType{static_cast<int>(withoutFins) + static_cast<int>(fins)};
}

int GeomSession::typeIdOf(int vtkId)
{
    const VTKEntityType kind = m_core.typeOf(vtkId);
    if (kind == VTKEntityType::Edge || kind == VTKEntityType::SubEdge)
        return GeomUtilGetRegisteredTypeId(edgeTypeOf(vtkId));
    // A face between two regions is shared; with one region or none it falls through to the plain
    // type for its kind.
    if (kind == VTKEntityType::Face && m_core.above(vtkId, VTKEntityType::Region).size() > 1)
        return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::FaceShared);
    bool suppressed = false;
    // The flag is queried only for vertices, since the kind is tested first. A failed query counts
    // as not suppressed, and the vertex then gets its ordinary type.
    if (kind == VTKEntityType::Vertex && m_core.queryTool()->queryEntityFlag(vtkId, suppressed).isOk() && suppressed)
        return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::VertexSuppress);
    return GeomUtilGetRegisterEntityTypeIdByGSCTypeId(kind);
}

QEFResult_22_3 GeomSession::getEntityReferenceById(int vtkId, EntityReference& reference)
{
    HOST_FALLIBLE();
    const VTKEntityType kind = m_core.typeOf(vtkId);
    // A part is represented by its object in the object model; every other kind is looked for
    // among the displayed entities.
    const appfw::EntityPtr entity =
        kind == VTKEntityType::Part ? quietCast<appfw::IEntityInterface>(partObject(vtkId)) : displayEntity(vtkId);
    if (entity) {
        reference = entity->getEntityReference();
        return {};
    }

    // Faces, edges and vertices have no standing display object. They share the owner of their body; those of a
    // sketch are owned by the display model, which is where their managers look for it.
    reference = {.typeId = typeIdOf(vtkId), .privateId = vtkId};
    if (kind == VTKEntityType::Point2D || gsc::isSketchCurve(kind))
        reference.owner = m_model;
    else if (const appfw::EntityPtr body = displayEntity(m_core.bodyOf(vtkId)))
        reference.owner = body->getEntityReference().owner;
    // Success depends on the type id alone. When the body has no displayed entity, the reference
    // can come back as found with no owner set, so callers that need an owner have to check it.
    return foundOrNot(reference.typeId != 0, vtkId);
}

QEFSmartPointer<EOM::IEOMPartInterface> GeomSession::partObject(int partId)
{
    return quietCast<EOM::IEOMPartInterface>(m_application.objectModel().findByVtkId(partId));
}

QEFSmartPointer<EOM::IEOMGeomBodyInterface> GeomSession::bodyObject(int bodyId)
{
    return quietCast<EOM::IEOMGeomBodyInterface>(m_application.objectModel().findByVtkId(bodyId));
}

GeomSession::GeometryPtr GeomSession::geometryObject(int vtkId)
{
    const std::string persistentId = m_core.persistentIdOf(vtkId);
    // The persistent id is the key under which geometry is found again, so nothing is made for an
    // entity that has none.
    if (persistentId.empty())
        return {};
    // Searching before making keeps repeated requests for one entity on the same object instead of
    // adding a second for the same persistent id.
    if (GeometryPtr existing = currentObjectModel()->findGeometryByPersistentId(persistentId))
        return existing;

    GeometryPtr geometry;
    // A hard point is represented by a virtual connector; other kinds get their geometry from the
    // body that holds them, and stay empty if that body has no object.
    if (m_core.typeOf(vtkId) == VTKEntityType::HardPoint)
        geometry = makeSeedConnector(vtkId);
    else if (const auto body = bodyObject(m_core.bodyOf(vtkId)))
        geometry = body->getGeometry(typeIdOf(vtkId), vtkId);
    // Stores the key that the search above goes by, so it has to be set on each new object,
    // whichever branch made it.
    if (geometry)
        geometry->setPersistentId(persistentId);
    return geometry;
}

GeomSession::GeometryPtr GeomSession::makeSeedConnector(int hardPointId)
{
    const auto source = bodyObject(m_core.bodyOf(hardPointId));
    // The body is the connector's source, so without it no connector is made. A missing target is
    // tolerated below: the connector is then returned without targets.
    if (!source)
        return {};
    const auto connector = createObject<EOM::IEOMVirtualConnectorInterface>(EOM::TypeName::VirtualConnector, source);
    connector->setTransientId(hardPointId);
    connector->setSourceInstance(firstInstanceAbove(source));
    // This calls back into geometryObject, which may have to make the vertex's geometry first. The
    // recursion ends there as long as the id it is given is not itself a hard point.
    if (const GeometryPtr target = geometryObject(m_core.acornVertexOf(hardPointId))) {
        connector->setTargets({target});
        connector->setTargetInstance(firstInstanceAbove(target));
    }
    return connector;
}

QEFSmartPointer<EOM::IEOMObjectInterface> GeomSession::getEOMObjectById(int vtkId)
{
    HOST_THROWING();
    return m_application.objectModel().findByVtkId(vtkId);
}

QEFResult_22_3 GeomSession::getEOMGeometryByReference(const EntityReference& reference, GeometryPtr& geometry)
{
    HOST_FALLIBLE();
    // Only the private id of the reference is used; its type and owner have no influence on what
    // is found.
    geometry = geometryObject(reference.privateId);
    return foundOrNot(bool(geometry), reference.privateId);
}

QEFResult_22_3 GeomSession::createIGeometries(const IdList& bodyIds)
{
    HOST_FALLIBLE();
    HOST_LOGGED(fmt::format("{}", bodyIds));
    for (const int bodyId : bodyIds) {
        for (const VTKEntityType kind : {VTKEntityType::Face, VTKEntityType::Edge, VTKEntityType::Vertex}) {
            // Called for its side effect of making the objects; those that exist are merely found
            // again. An entity that yields no geometry is passed over and does not fail the call.
            for (const int id : m_core.below(bodyId, kind))
                geometryObject(id);
        }
    }
    return {};
}

QEFResult_22_3 GeomSession::applyIdList(const IdList& vtkIds, std::int64_t argument)
{
    HOST_FALLIBLE();
    HOST_LOGGED(fmt::format("{}", vtkIds), argument);
    return {};
}

QEFResult_22_3 GeomSession::getMarkerLocations(const EntityReference& owner, QEFSequence<MarkerLocationRecord>& markers)
{
    HOST_FALLIBLE();
    markers.clear();
    for (const Marker& marker : m_core.markers(owner.privateId)) {
        const int typeId = GeomUtilGetRegisteredTypeId(GeomPluginEntityType{static_cast<int>(marker.kind)});
        // A marker's reference borrows the owner and private id of the entity it sits on, and adds
        // its own type and sub-id. getMarkerGeometry depends on exactly this layout to find the
        // marker again.
        markers.append({{owner.owner, typeId, owner.privateId, marker.subId},
                        marker.position,
                        marker.firstVector,
                        marker.secondVector});
    }
    return {};
}

QEFResult_22_3 GeomSession::getMarkerGeometry(const EntityReference& marker, gsc::GSCPointStruct& position,
                                              gsc::GSCPointStruct& firstVector, gsc::GSCPointStruct& secondVector)
{
    HOST_FALLIBLE();
    for (const Marker& candidate : m_core.markers(marker.privateId)) {
        // Sub-id and type have to match together, so two kinds of marker on one entity may use the
        // same sub-id. Without a match the three outputs keep the values they came in with.
        if (candidate.subId == marker.subId &&
            isOfType(marker.typeId, GeomPluginEntityType{static_cast<int>(candidate.kind)})) {
            position = candidate.position;
            firstVector = candidate.firstVector;
            secondVector = candidate.secondVector;
            return {};
        }
    }
    return foundOrNot(false, marker.privateId);
}

} // namespace kvr::zolt::host
