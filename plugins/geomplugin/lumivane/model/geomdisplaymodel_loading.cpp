// Turning the parts of the open model into display objects. A body's display object is never constructed here: it is
// the extension of the body's object in the object model, which is either made or, when it was stored, found.
#include "lumivane/model/geomdisplaymodel.h"

#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/model/modelsupport.h"
#include "lumivane/model/parallelfor.h"

#include <algorithm>
#include <vector>

namespace kvr::zolt::plugin::geometry {
namespace {

using Result = QEFResult_22_3;
using Ids = QEFSequence<int>;
using PartPtr = GeomDisplayModel::PartPtr;
using StoredBodies = QEFSequence<QEFSmartPointer<CAEData::IGeomBodyInterface>>;
using enum LoadMode;

// Files of earlier versions stored VTK ids that do not hold from one session to the next.
constexpr int firstDBVersionWithStableIds = 2;

// In these modes the part ids are asked from the core, starting at the root assembly; in the
// others the caller names the parts.
bool loadsRootAssembly(LoadMode mode)
{
    return mode == ImportAll || mode == RestoreAll;
}

// The parts have just been mirrored in the object model; otherwise they are found by persistent id.
bool importsParts(LoadMode mode)
{
    return mode == ImportAll || mode == ImportParts;
}

// Decides in createEntityDisplayObjects between looking up a body object by persistent id and
// creating a new one.
bool usesStoredBodies(LoadMode mode)
{
    return mode == RestoreAll || mode == RestoreParts || mode == ReloadParts;
}

// RestoreParts and UnloadParts are left out. UnloadParts matters most: it also yields body ids,
// but of bodies that were just unregistered, which must not be announced as added.
bool reportsCreatedBodies(LoadMode mode)
{
    return importsParts(mode) || mode == RestoreAll || mode == ReloadParts;
}

// A file that is being opened brings its own visibilities.
bool showsBodies(LoadMode mode)
{
    // The import modes show their bodies, RestoreParts and ReloadParts leave visibility alone, and
    // RestoreAll shows them unless a file is being opened.
    return !usesStoredBodies(mode) || (mode == RestoreAll && !GeomMacro::isFileOpening());
}

constexpr std::string_view getPartCallText = "spGSCQueryTool->GetEntityByID(partVtkId, spVtkPartEntity)";

// VTK ids may differ from those that were stored.
void refreshStoredVtkId(const PartPtr& part, int vtkId, Result& running)
{
    const auto record = recordOf<CAEData::IPartInterface>(part);
    if (!record)
        return;
    GeometryIdRecord id;
    running = record->getGeometryId(id);
    // The exchange puts the new id into the record and hands back the old one, so the record is
    // written only on a real change. With 12 stored and 15 passed in, 12 != 15 and the record is
    // saved with 15; with 15 stored, nothing is written.
    if (running.isOk() && std::exchange(id.vtkId, vtkId) != vtkId)
        running = record->setGeometryId(id);
}

// A failed read or a QEFUserException_22 ends in an empty list, which removeStaleGeomBodies takes
// as nothing to remove. The partial list is cleared so that no body is judged by half an answer.
StoredBodies getPartGeomBodies(const PartPtr& part)
{
    StoredBodies bodies;
    try {
        const auto record = recordOf<CAEData::IPartInterface>(part);
        if (record && !record->getGeomBodies(bodies).isOk())
            bodies.clear();
    } catch (const QEFUserException_22& exception) {
        showResult(geomError(GEOM_ERR_EOM_PART_NOT_FOUND, exception.what()), Severity::Trace);
    }
    return bodies;
}

// The persistent id belongs to the geometry, not to the body, so the search finds the geometry and
// then goes up to its parent.
GeomDisplayModel::EOMBodyPtr findBodyIn(const QEFSmartPointer<EOM::IEOMModelInterface>& model,
                                        const std::string& persistentId)
{
    return orEmpty([&] {
        const auto geometry = model ? model->findGeometryByPersistentId(persistentId) : nullptr;
        return geometry ? quietCast<EOM::IEOMGeomBodyInterface>(geometry->getParent()) : nullptr;
    });
}

// Writes what the display body knows into user attributes of its object in the object model. The
// kind is stored as an int, so renumbering its enumerators would change the meaning of stored
// values.
void persistDisplayAttributes(GeomDisplayBody& body, EOM::IEOMGeomBodyInterface& object)
{
    body.persistRegionIds();
    object.setUserAttribute(GeomDisplayBody::persistColor, QEFAny_22_3(body.getColor()));
    object.setUserAttribute(GeomDisplayBody::persistIsMultiCellularSolid, QEFAny_22_3(body.isMultiCellularSolid()));
    object.setUserAttribute(GeomDisplayBody::persistBodyType, QEFAny_22_3(static_cast<int>(body.getBodyKind())));
}

} // namespace

// Checks the mode and the tools, settles the list of parts, and loads them with m_loadMode set.
// partIds is input in the modes that name their parts; in the import modes the parts that yielded
// bodies are appended to it. RestoreAll neither reads nor fills it.
Result GeomDisplayModel::loadRootAssemblyParts(int fileRootAssemblyId, LoadMode mode, Ids& partIds)
try {
    // Relies on the order of the enumerators: ImportAll comes first and Idle after the last mode
    // that loads. A new loading mode has to be placed between them.
    if (mode < ImportAll || mode >= Idle)
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
    const auto queryTool = getGSCQueryToolFromGeomSession();
    if (!queryTool || !m_geomSession || !m_eomModel || !m_eomObjectFactory)
        return geomError(GEOM_ERR_GSC_TOOLS_UNAVAILABLE);

    Result result;
    // A list of its own, because loadPartsInTurn may append to partIds while it walks over parts.
    Ids parts = loadsRootAssembly(mode) ? Ids() : partIds;
    if (loadsRootAssembly(mode)) {
        if (fileRootAssemblyId < 1)
            return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
        result =
            checkCoreCall(queryTool->GSCGetVTKTopologyChildren(fileRootAssemblyId, gsc::VTKEntityType::Part, parts),
                          "spGSCQueryTool->GSCGetVTKTopologyChildren(fileRootAssemblyId, "
                          "kvr::zolt::gsc::VTK_ENTITYTYPE_PART, gscPartVtkIdList)",
                          4931);
        if (!result.isOk())
            return result;
    }

    // loadOnePart, findPartToLoad and createEntityDisplayObjects read the mode from the member and
    // not from a parameter, so it must be set before any part is loaded.
    const ScopedValue loading(m_loadMode, mode);
    // With RestoreAll the errors of single parts are dropped, and result keeps the outcome of the
    // query for the children.
    const Ids bodyIds = mode == RestoreAll ? loadPartsInParallel(parts) : loadPartsInTurn(parts, partIds, result);
    if (mode == ImportAll && m_createIGeometryEnabled)
        showResult(m_geomSession->createIGeometries(bodyIds), Severity::Trace);
    if (reportsCreatedBodies(mode) && !bodyIds.empty())
        markEntitiesUpdated(EntityUpdateKind::Added, bodyIds);
    return result;
} catch (...) {
    return currentExceptionResult();
}

// Each task writes just to the slot of its own index, and the slots are joined afterwards in the
// order of partIds, whichever task ends first. Parts 7 and 9 with bodies {31, 32} and {40} always
// give 31, 32, 40.
Ids GeomDisplayModel::loadPartsInParallel(const Ids& partIds)
{
    // Sized before the tasks start, since growing the vector while they write would move the
    // slots.
    std::vector<Ids> bodyIdsOfPart(partIds.size());
    // A part that cannot be loaded keeps none of the others from loading.
    parallelFor(static_cast<int>(partIds.size()), [&](int index) {
        withoutThrowing([&] {
            // Local to the task, so that parallel tasks do not write to one shared result.
            Result dropped;
            bodyIdsOfPart[index] = loadOnePart(partIds[index], dropped);
        });
    });

    Ids bodyIds;
    for (const Ids& ofPart : bodyIdsOfPart)
        bodyIds.appendAll(ofPart);
    return bodyIds;
}

// Uses m_loadMode, so it must run inside the scope that loadRootAssemblyParts opens. A part
// without body ids is not entered in loadedPartIds, and the loop goes on with the next one.
Ids GeomDisplayModel::loadPartsInTurn(const Ids& partIds, Ids& loadedPartIds, Result& running)
{
    Ids bodyIds;
    for (const int partId : partIds) {
        const Ids ofPart = loadOnePart(partId, running);
        bodyIds.appendAll(ofPart);
        if (importsParts(m_loadMode) && !ofPart.empty())
            loadedPartIds.append(partId);
    }
    return bodyIds;
}

// Finds the part in the object model, then its counterpart in the core, and takes the body ids
// from the core. An empty list means that the part was not loaded. A filled list holds the core's
// bodies, including any for which no display object could be made.
Ids GeomDisplayModel::loadOnePart(int partVtkId, Result& running)
{
    const PartPtr part = findPartToLoad(partVtkId, running);
    if (!part) {
        GeomPluginErrorHandler::GetErrorHanlder()->showMessage(geomError(GEOM_ERR_EOM_PART_NOT_FOUND, partVtkId),
                                                               Severity::Warning);
        return {};
    }

    CoreEntityPtr corePart;
    running = checkCoreCall(getGSCQueryToolFromGeomSession()->GetEntityByID(partVtkId, corePart), getPartCallText,
                            m_loadMode == RestoreAll ? 5210 : 5027);
    if (!running.isOk() || !corePart)
        return {};
    const Ids bodyIds = childIdsOf(corePart, running);
    if (bodyIds.empty()) {
        running = geomError(GEOM_ERR_PART_WITHOUT_BODIES);
        return {};
    }

    // Must come before loadBodies, which writes current VTK ids into the records of the bodies it
    // finds: the comparison for stale bodies needs the ids as they were stored.
    if (m_loadMode == RestoreAll)
        showResult(removeStaleGeomBodies(part, bodyIds), Severity::Warning);
    if (m_loadMode == UnloadParts)
        unregisterKnown(bodyIds);
    else
        loadBodies(part, bodyIds);
    return bodyIds;
}

// In the modes that do not import, the application entity is used and its stored VTK id is brought
// up to date. In the import modes the object comes from m_eomObjectByVtkId, and anything that does
// not end up as a part gives null.
PartPtr GeomDisplayModel::findPartToLoad(int partVtkId, Result& running)
{
    if (!importsParts(m_loadMode)) {
        PartPtr part = getApplicationEntity(partVtkId);
        refreshStoredVtkId(part, partVtkId, running);
        return part;
    }

    ObjectPtr object = findEOMObjectByVtkId(partVtkId);
    // The id may lead to an instance; bodies belong to the part, so its master is taken instead.
    if (object && GeomUtilIsInstance(object->getTypeId()))
        object = masterOf(quietCast<EOM::IEOMInstanceInterface>(object));
    return isObjectOfType(object, GeomPluginEntityType::Part) ? quietCast<EOM::IEOMPartInterface>(object) : nullptr;
}

GeomDisplayModel::ObjectPtr GeomDisplayModel::findEOMObjectByVtkId(int vtkId) const
{
    return valueOrEmpty(m_eomObjectByVtkId, vtkId);
}

// Creates and initializes all bodies first and colours afterwards, because the choice of colour
// depends on how many bodies came without one. A body whose display object cannot be made is
// skipped.
void GeomDisplayModel::loadBodies(const PartPtr& part, const Ids& bodyIds)
{
    const InstancePtr instance = firstInstanceOf(part);
    QEFSequence<BodyPtr> uncolored;
    for (const int bodyId : bodyIds) {
        const DisplayEntityPtr entity = createEntityDisplayObjects(part, instance, bodyId);
        auto* body = objectAs<GeomDisplayBody>(entity);
        if (body && !body->initializeFromGeometry(GeomDisplayBody::ColorMode::Read))
            uncolored.append(body);
    }
    // The second argument is true only if no body brought a colour. Of three bodies, three
    // uncoloured ones count as the whole part; if one has a colour or no display object, 2 == 3 is
    // false and the instance's colour is used.
    colorBodies(uncolored, uncolored.size() == bodyIds.size(), instance);
}

// Without automatic colouring the bodies of a part share one colour, which its instance remembers.
void GeomDisplayModel::colorBodies(const QEFSequence<BodyPtr>& bodies, bool areWholePart, const InstancePtr& instance)
{
    // Also guards the call of front() below.
    if (bodies.empty())
        return;
    if (GeomOptionValuManager::getAutoColorOption()) {
        for (const auto& body : bodies)
            body->assignAutoColor();
        return;
    }

    // A wholly uncoloured part takes a colour from getPartColorIndex. Otherwise the new bodies
    // follow the colour that the instance already has, and noColor is the starting value for that
    // query.
    int color = DisplayObject::noColor;
    if (areWholePart)
        color = getPartColorIndex();
    else
        bodies.front()->getInstanceIntAttribute("color", color);

    // Only a colour above 0 is written to the instance, while the bodies below are assigned the
    // value in either case.
    if (const auto entity = quietCast<baseplugin::IInstanceInterface>(instance); entity && color > 0) {
        appfw::CommandPtr command;
        entity->setProperty("color", QEFAny_22_3(color), command);
    }
    for (const auto& body : bodies)
        body->assignColor(color);
}

// Gets the body's object in the object model, by lookup or creation, records both ids on it and
// wires up its display extension. Empty is returned for a null part, an id below 1, a body without
// persistent id or an object without a record. An extension that is not a GeomDisplayBody is
// returned without being set up.
DisplayEntityPtr GeomDisplayModel::createEntityDisplayObjects(const PartPtr& part, const InstancePtr& instance,
                                                              int bodyVtkId)
{
    if (!part || bodyVtkId < 1)
        return {};
    const auto coreBody = getGSCEntity<gsc::QEFIVTKBodyInterface>(bodyVtkId, getGSCQueryToolFromGeomSession());
    std::string persistentId;
    if (!coreBody || !getPersistentIdById(bodyVtkId, persistentId).isOk())
        return {};

    const bool stored = usesStoredBodies(m_loadMode);
    const EOMBodyPtr object = stored ? findStoredBody(persistentId)
                                     : orEmpty([&] { return part->createGeomBody(getBodyDisplayName(coreBody)); });
    const auto record = recordOf<CAEData::IGeomBodyInterface>(object);
    if (!record || !record->setGeometryId({bodyVtkId, persistentId}).isOk())
        return {};

    auto displayEntity = strictCast<QEFIGeometryDisplayEntityInterface>(object);
    auto* body = objectAs<GeomDisplayBody>(displayEntity);
    if (!body)
        return displayEntity;

    body->setModelAndId(this, bodyVtkId);
    // findBodyIn searches by the geometry's persistent id, so a new object must be given one to be
    // found in a later restore. A stored object was found through it and has it already.
    if (!stored) {
        orEmpty([&] {
            if (const auto geometry = object->getGeometry(body->getTypeId(), bodyVtkId))
                geometry->setPersistentId(persistentId);
        });
    }
    body->setParent(strictCast<appfw::IEntityInterface>(part));
    body->setInstance(strictCast<appfw::IEntityInterface>(instance));
    body->attachToPart(part);
    m_vtkIdRegistry.insert(bodyVtkId, body);
    body->syncApplicationEntityName();
    if (showsBodies(m_loadMode)) {
        setEntityVisibility(body, QEFAny_22_3(true));
        body->showAllChildren();
    }
    return displayEntity;
}

// Asks the model held in m_eomModel first, and the one from getEOMModel() only if that has no such
// body.
GeomDisplayModel::EOMBodyPtr GeomDisplayModel::findStoredBody(const std::string& persistentId)
{
    const EOMBodyPtr body = findBodyIn(m_eomModel, persistentId);
    return body ? body : findBodyIn(getEOMModel(), persistentId);
}

// Only a part that has stored more bodies than it has now is looked at.
Result GeomDisplayModel::removeStaleGeomBodies(const PartPtr& part, const Ids& bodyIds)
{
    const StoredBodies storedBodies = getPartGeomBodies(part);
    // With 4 stored bodies and 3 current ones the search goes on; with 3 and 3 it ends here. This
    // also covers an empty list after a failed read.
    if (storedBodies.size() <= bodyIds.size())
        return {};

    // A sorted copy, as binary_search requires; the caller's order stays as it is.
    std::vector<int> sortedIds(bodyIds.begin(), bodyIds.end());
    std::ranges::sort(sortedIds);
    const bool idsAreStable = GeomMacro::getOpenedDBVersion() >= firstDBVersionWithStableIds;
    // Stored ids are compared directly from version 2 on; before that the persistent id is
    // translated into today's VTK id. With current ids {3, 8}, a record with VTK id 5 whose
    // persistent id now leads to 8 is kept in version 1 and removed in version 2. An empty
    // persistent id counts as gone.
    const auto stillExists = [&](const GeometryIdRecord& id) {
        return !id.persistentId.empty() &&
               std::ranges::binary_search(sortedIds, idsAreStable ? id.vtkId : getVTKIdByPersistentId(id.persistentId));
    };

    Result result;
    for (const auto& body : storedBodies) {
        GeometryIdRecord id;
        result = body->getGeometryId(id);
        // A body whose ids cannot be read is deleted as well, since it could not be matched to
        // anything in the core.
        if (!result.isOk() || !stillExists(id))
            result = showResult(body->deleteObject(), Severity::Trace, true);
    }
    return result;
}

// Ids without a display entity are passed over, so callers may hand in ids that were never
// displayed.
void GeomDisplayModel::unregisterKnown(const Ids& vtkIds)
{
    for (const int vtkId : vtkIds) {
        if (getDisplayEntityByVTKId(vtkId))
            unregisterDisplayEntity(vtkId);
    }
}

// Builds the display of one part outside a load of the model. Unlike loadOnePart it removes no
// stale bodies, and initializeFromGeometry itself assigns missing colours, so colorBodies is not
// involved.
Result GeomDisplayModel::buildPartDisplay(int partVtkId)
try {
    const auto queryTool = getGSCQueryToolFromGeomSession();
    if (!queryTool)
        return geomError(GEOM_ERR_NO_QUERY_TOOL);
    CoreEntityPtr corePart;
    Result result = checkCoreCall(queryTool->GetEntityByID(partVtkId, corePart), getPartCallText, 712);
    if (!result.isOk() || !corePart)
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
    const Ids bodyIds = childIdsOf(corePart, result);
    if (bodyIds.empty())
        return geomError(GEOM_ERR_PART_WITHOUT_BODIES);

    const PartPtr part = getApplicationEntity(partVtkId);
    const InstancePtr instance = firstInstanceOf(part);
    // Makes createEntityDisplayObjects look for stored bodies instead of creating second ones, and
    // show them unless a file is being opened.
    const ScopedValue loading(m_loadMode, RestoreAll);
    for (const int bodyId : bodyIds) {
        const DisplayEntityPtr entity = createEntityDisplayObjects(part, instance, bodyId);
        if (auto* body = objectAs<GeomDisplayBody>(entity))
            body->initializeFromGeometry(GeomDisplayBody::ColorMode::ReadOrAssign);
    }
    markEntitiesUpdated(EntityUpdateKind::Added, bodyIds);
    return result;
} catch (...) {
    return currentExceptionResult();
}

// The part is looked up by persistent id, because its VTK id is the very thing that changes.
// Display entities under the stale ids are then unregistered; building new ones is left to the
// caller.
Result GeomDisplayModel::rebindPartVTKId(int vtkId, const Ids& staleIds, const std::string& partPersistentId)
{
    if (!m_eomModel || !m_eomObjectFactory)
        return geomError(GEOM_ERR_GSC_TOOLS_UNAVAILABLE);

    Result result;
    refreshStoredVtkId(quietCast<EOM::IEOMPartInterface>(getApplicationEntityByPersistentId(partPersistentId)), vtkId,
                       result);
    unregisterKnown(staleIds);
    return result;
}

// Works in two passes: attributes are written body by body, then the tessellations of all bodies
// are fetched with a single query. Objects without a display entity are left out of both.
Result GeomDisplayModel::persistBodyAttributes(const QEFSequence<EOMBodyPtr>& bodies)
{
    Ids bodyIds;
    std::map<int, EOMBodyPtr> objectById;
    for (const EOMBodyPtr& object : bodies) {
        const auto displayEntity = quietCast<QEFIGeometryDisplayEntityInterface>(object);
        if (!displayEntity)
            continue;
        if (auto* body = objectAs<GeomDisplayBody>(displayEntity))
            orEmpty([&] { persistDisplayAttributes(*body, *object); });
        // Stands outside the test for GeomDisplayBody, so an entity of another class still gets
        // its tessellation stored.
        bodyIds.append(displayEntity->getVTKId());
        objectById[bodyIds.back()] = object;
    }

    QEFSequence<gsc::GSCBodyDisplayRecord> records;
    // Without a query tool the records stay empty: the attributes are kept and no tessellation is
    // written.
    if (const auto queryTool = getGSCQueryToolFromGeomSession())
        queryTool->GetBodyDisplayRecords(bodyIds, records);
    for (const gsc::GSCBodyDisplayRecord& record : records) {
        // Records are matched by VTK id and not by position, so their order does not matter and a
        // body without a record is simply left as it is.
        if (const EOMBodyPtr object = valueOrEmpty(objectById, record.vtkId)) {
            orEmpty([&] {
                object->setDisplayTessellation(record.points, record.triangleIndices, record.edgeIndices,
                                               record.normals, record.normalIndices);
            });
        }
    }
    return {};
}

} // namespace kvr::zolt::plugin::geometry
