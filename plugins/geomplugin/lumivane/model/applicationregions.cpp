/*
 * Carries application regions through a geometry operation by reading from the black board's
 * events what each entity became. The primary list is brought up to date first, and the auxiliary
 * list is then derived from it, so the second step needs the first one's result. For most
 * operations the evidence is gathered in a Findings record, which decides whether the region is
 * rewritten in one go; operations that merely extend a body append the successors in place.
 * Rebuilt lists pass through the same filter for body and duplicates, and deleted objects are
 * dropped before the region receives them.
 */
#include "lumivane/model/applicationregions.h"

#include "eom/model.h"
#include "geomutil/errors.h"
#include "geomutil/operationid.h"
#include "geomutil/serviceutility.h"
#include "gsc/topology.h"
#include "lumivane/common/eomundoredosync.h"
#include "lumivane/model/modelsupport.h"

#include <algorithm>
#include <unordered_set>

namespace kvr::zolt::plugin::geometry {

using gsc::GSCBBEvent;
using gsc::VTKEntityType;
using enum BlackBoard::Lookup;

// What the events say about one region's geometry.
struct ApplicationRegionUpdate::Findings
{
    // The pointer is tested before the insert, so an empty one leaves no trace in keptIds. The id
    // decides what counts as a duplicate, not the object, and the order of first sight is
    // preserved.
    void keep(const Geometry& geometry)
    {
        if (geometry && keptIds.insert(vtkIdOf(geometry)).second)
            kept.append(geometry);
    }

    Geometries kept;
    std::unordered_set<int> keptIds;
    std::unordered_set<int> sources; // the ids that the region had
    std::unordered_set<int> targets; // the ids that the events lead to
    bool handled = false;            // an event concerns the region
    bool changed = false;            // its list must be rebuilt
};

namespace {

// Operations that add to a body and leave what a region has in place.
bool onlyExtendsRegions()
{
    return GeomOperationIdentifierManager::isOneOf({101, 116});
}

// A failure is shown as well as answered.
template <class Rebuild>
QEFResult_22_3 guarded(const char* unknownExceptionText, int line, Rebuild rebuild)
{
    return showResult(resultOfTrying(unknownExceptionText, line, rebuild), Severity::Trace);
}

// Without the factory no entry can be judged, so the list then stays as it is.
void dropDeadGeometries(CAEData::IGeometrySequence& geometries)
{
    const auto factory = quietCast<EOM::IEOMObjectFactoryInterface>(GeomServiceUtility::getEOM());
    if (!factory)
        return;
    std::erase_if(geometries.edit(), [&](const auto& geometry) {
        const auto object = quietCast<EOM::IEOMGeometryInterface>(factory->getObject(QEFIService(geometry)));
        return !object || object->isDeleted();
    });
}

QEFSequence<int> collectGeometryIds(const CAEData::IGeometrySequence& geometries)
{
    QEFSequence<int> ids;
    for (const auto& geometry : geometries) {
        // An id of 0 means that none could be read. Such geometries are left out, so positions in
        // the result need not match those in the list.
        if (const int id = vtkIdOf(geometry))
            ids.append(id);
    }
    return ids;
}

} // namespace

ApplicationRegionUpdate::ApplicationRegionUpdate(QEFIObjectIdManagerInterface& ids, QueryToolPtr queryTool,
                                                 BlackBoard& blackBoard)
    : m_ids(ids), m_queryTool(std::move(queryTool)), m_blackBoard(blackBoard)
{}

QEFResult_22_3 ApplicationRegionUpdate::updateGeomEOMRegion(const ApplicationRegionPtr& region, bool& affected)
{
    affected = true;
    // Both cases leave the primary list alone but report the region as affected, so its auxiliary
    // list still counts as out of date.
    if (GeomOperationIdentifierManager::isReparenting() ||
        GeomOperationIdentifierManager::getOperationIdentifier() == OperationId::Undo)
        return {};
    // Only followTargets lowers the flag. An extended region stays affected even when nothing was
    // added to it.
    return onlyExtendsRegions() ? extendRegionWithTargets(region) : followTargets(region, affected);
}

QEFResult_22_3 ApplicationRegionUpdate::followTargets(const ApplicationRegionPtr& region, bool& affected)
{
    affected = false;
    const Geometries targets = orEmpty([&] { return region->getTargets(); });
    if (targets.empty())
        return {};

    Findings findings;
    QEFResult_22_3 result;
    for (const Geometry& geometry : targets) {
        if (!geometry)
            continue;
        // The first failure ends the loop, but it is passed on only while no event has concerned
        // the region. followEvent runs after `handled` is set, so a successor that cannot be found
        // is not reported as a failure of the region here.
        if (QEFResult_22_3 classified = classifyRegionGeometry(geometry, findings); !classified.isOk()) {
            result = findings.handled ? QEFResult_22_3() : classified;
            break;
        }
    }
    // A rebuild needs a changed geometry and targets that can all be traced. Failing that, the
    // owning body is asked, and its answer replaces the result of the loop.
    findings.changed = findings.changed && targetsResolvable(findings);
    if (!findings.changed && orEmpty([&] { return region->getGeomBody(); }))
        result = checkOwner(region, findings);

    // Set ahead of the rebuild, so the caller learns that the region is concerned even if the
    // rebuild fails.
    affected = findings.handled;
    if (!findings.changed)
        return result;
    return guarded("Unknown Exception caught in GeomDisplayModel::updateGeomEOMRegion().", 8328, [&] {
        // The new list can carry over old entries that the topology no longer knows, so the dead
        // ones must go before it is stored.
        Geometries rebuilt = buildRegionGeometryList(region, findings.kept, List::Primary);
        dropDeadGeometries(rebuilt);
        region->setGeometries(rebuilt);
    });
}

QEFResult_22_3 ApplicationRegionUpdate::classifyRegionGeometry(const Geometry& geometry, Findings& findings)
{
    int vtkId = 0;
    BlackBoard::Events events;
    if (QEFResult_22_3 collected = m_blackBoard.collectBBEventsForGeometry(geometry, ByFirstId, vtkId, events);
        !collected.isOk())
        return collected;
    // Every id that could be looked up is recorded, changed or not, because targetsResolvable
    // checks the origins of the targets against the whole set.
    findings.sources.insert(vtkId);

    // No event starts from this id. If one ends in it, say 7 to 12 while the region holds 12, the
    // region already names the outcome. Only an id on neither side counts as untouched.
    if (events.empty()) {
        BlackBoard::Events origins;
        if (!m_blackBoard.collectBBEventsForEntity(vtkId, BySecondId, origins).isOk())
            return {};
        if (origins.empty())
            findings.keep(geometry);
        else
            findings.handled = true; // it is itself the outcome of a change
        return {};
    }

    findings.handled = true;
    QEFResult_22_3 result;
    // With the events 7 to 7 and 7 to 12, the first keeps 7, the second brings in 12 and marks the
    // list as changed, and `kept` ends as 7, 12. The event 7 to 7 alone sets `handled` but asks
    // for no rebuild.
    for (const GSCBBEvent& event : events) {
        // A second id of 0 means that nothing follows. The geometry's own id then stands in as the
        // target, which targetsResolvable accepts when no event leads to it, because the id is
        // also a source.
        if (event.secondId == 0) {
            // Kept until it is trashed, so that an undo finds it in the region again.
            if (findings.targets.insert(event.firstId).second)
                findings.keep(geometry);
            continue;
        }
        findings.targets.insert(event.secondId);
        if (event.secondId == event.firstId)
            findings.keep(geometry);
        else
            result = followEvent(geometry, event, findings);
    }
    return result;
}

// The geometry has become another entity.
QEFResult_22_3 ApplicationRegionUpdate::followEvent(const Geometry& geometry, const GSCBBEvent& event,
                                                    Findings& findings)
{
    Geometry successor;
    if (QEFResult_22_3 found = findGeometry(event.secondId, successor); !found.isOk())
        return found;

    // Set only once the successor has been found, so a failed lookup does not trigger a rebuild by
    // itself.
    findings.changed = true;
    if (isGoneOrSuppressed(event.firstId))
        findings.keep(geometry);
    findings.keep(successor);
    return {};
}

bool ApplicationRegionUpdate::isGoneOrSuppressed(int vtkId)
{
    std::string persistentId;
    // An entity whose persistent id is missing or empty counts as gone. One that has an id counts
    // as suppressed only if the query succeeds and says so, hence without a query tool it counts
    // as present.
    if (!m_ids.getPersistentIdById(vtkId, persistentId).isOk() || persistentId.empty())
        return true;
    bool suppressed = false;
    return m_queryTool && m_queryTool->queryEntityFlag(vtkId, suppressed).isOk() && suppressed;
}

QEFResult_22_3 ApplicationRegionUpdate::findGeometry(int vtkId, Geometry& geometry)
{
    QEFSmartPointer<EOM::IEOMGeometryInterface> object;
    const QEFResult_22_3 result = m_ids.getEntityByReference({.privateId = vtkId}, object);
    geometry = recordOf<CAEData::IGeometryInterface>(object);
    return result;
}

// Whether every target stems from the region's own geometry, but for what was merged or transferred into it.
bool ApplicationRegionUpdate::targetsResolvable(const Findings& findings)
{
    // If just one of the sets is empty there is nothing to trace, and the answer is no. Two empty
    // sets agree.
    if (findings.sources.empty() || findings.targets.empty())
        return findings.sources.empty() && findings.targets.empty();

    const auto isAcceptable = [&](const GSCBBEvent& origin) {
        return findings.sources.contains(origin.firstId) || origin.changeKind == gsc::BBChangeKind::Merged ||
               origin.changeKind == gsc::BBChangeKind::Transferred;
    };
    // For a region that holds 7, the events 7 to 20 and 9 to 20 make 20 resolvable only if the one
    // from 9 is a merge or a transfer. A single unresolvable target is enough to turn the rebuild
    // down.
    return std::ranges::all_of(findings.targets, [&](int target) {
        BlackBoard::Events origins;
        if (!m_blackBoard.collectBBEventsForEntity(target, BySecondId, origins).isOk())
            return false;
        return origins.empty() ? findings.sources.contains(target) : std::ranges::all_of(origins, isAcceptable);
    });
}

// A region whose body has become another is rebuilt even when its own geometry kept its ids.
QEFResult_22_3 ApplicationRegionUpdate::checkOwner(const ApplicationRegionPtr& region, Findings& findings)
{
    GeometryIdRecord owner;
    if (const auto body = orEmpty([&] { return region->getGeomBody(); }))
        body->getGeometryId(owner);
    BlackBoard::Events events;
    const QEFResult_22_3 result = m_blackBoard.collectBBEventsForEntity(owner.vtkId, ByFirstId, events);
    // If body 3 became 40 while face 7 stayed 7, the face's event asks for no rebuild, but this
    // comparison does. A body that vanished counts too, since 0 differs from its id. After a
    // failed lookup `events` is empty and the findings stay as they are.
    if (std::ranges::any_of(events, [](const GSCBBEvent& event) { return event.secondId != event.firstId; }))
        findings.handled = findings.changed = true;
    return result;
}

QEFResult_22_3 ApplicationRegionUpdate::extendRegionWithTargets(const ApplicationRegionPtr& region)
{
    Findings findings;
    // The check also fills the sources and targets used below. One ambiguous geometry is enough to
    // leave the whole region as it is.
    if (regionHasAmbiguousGeometry(orEmpty([&] { return region->getTargets(); }), findings))
        return {};

    QEFResult_22_3 result;
    // If 7 led to 12, then 12 is added and 7 stays. An event 7 to 7 adds nothing, because 7 is
    // already a source. The set is unordered, so the order of the additions is not fixed.
    for (const int target : findings.targets) {
        // Geometry that has vanished leads to 0, which is no reason to lose the region.
        if (target == 0 || findings.sources.contains(target))
            continue;
        Geometry geometry;
        result = findGeometry(target, geometry);
        if (geometry)
            orEmpty([&] { region->addGeometry(geometry); });
    }
    return result;
}

bool ApplicationRegionUpdate::regionHasAmbiguousGeometry(const Geometries& geometries, Findings& findings)
{
    for (const Geometry& geometry : geometries) {
        int vtkId = 0;
        BlackBoard::Events events;
        if (!m_blackBoard.collectBBEventsForGeometry(geometry, ByFirstId, vtkId, events).isOk())
            continue;
        // Several events for one geometry leave open which entity continues it, so none is picked.
        // Past this test the front event is the only one.
        if (events.size() > 1)
            return true;
        findings.sources.insert(vtkId);
        if (!events.empty())
            findings.targets.insert(events.front().secondId);
    }
    return false;
}

int ApplicationRegionUpdate::bodyOf(int vtkId)
{
    return topologyParentOf(m_queryTool, vtkId, VTKEntityType::Body);
}

// The candidates' body with the smallest id, else the first body among the fallback.
int ApplicationRegionUpdate::chooseBody(const Geometries& candidates, const Geometries& fallback)
{
    int chosen = 0;
    // Here 0 stands for no body yet and must not enter the minimum, where it would win over any
    // real id. Taking the smallest makes the choice independent of the order: bodies 9 and 4 give
    // 4 either way.
    for (const int id : collectGeometryIds(candidates)) {
        if (const int body = bodyOf(id); body > 0)
            chosen = chosen == 0 ? body : std::min(chosen, body);
    }
    for (const int id : collectGeometryIds(fallback)) {
        if (chosen == 0)
            chosen = bodyOf(id);
    }
    return chosen;
}

// What the list has, then the candidates, as far as they lie on one body. No id comes twice, nor in both lists.
ApplicationRegionUpdate::Geometries ApplicationRegionUpdate::buildRegionGeometryList(const ApplicationRegionPtr& region,
                                                                                     const Geometries& candidates,
                                                                                     List list)
{
    const Geometries existing = list == List::Auxiliary ? region->getSecondaryGeometries() : region->getTargets();
    // Bodies cannot be told apart without the query tool, so the list comes back unfiltered.
    if (!m_queryTool)
        return existing;

    // For the auxiliary list the primary ids are marked as seen from the start, which keeps a
    // target out of it, and they also serve as the fallback for the body. The primary list has no
    // such counterpart, so its body comes from the candidates alone.
    const Geometries taken = list == List::Auxiliary ? region->getTargets() : Geometries();
    const int body = chooseBody(candidates, taken);
    const Ids takenIds = collectGeometryIds(taken);
    std::unordered_set<int> seen(takenIds.begin(), takenIds.end());
    // Tests and records in one call, so it may run only once for each entry. An id that then fails
    // the body test remains recorded.
    const auto isNew = [&](int id) { return id != 0 && seen.insert(id).second; };

    Geometries kept;
    for (const Geometry& geometry : existing) {
        const int id = vtkIdOf(geometry);
        // An old entry that the topology no longer has cannot be placed on a body, so it is
        // carried over and left to dropDeadGeometries. Candidates get no such allowance.
        if (isNew(id) && (!getGSCEntity(id, m_queryTool) || bodyOf(id) == body))
            kept.append(geometry);
    }
    for (const Geometry& geometry : candidates) {
        const int id = vtkIdOf(geometry);
        if (isNew(id) && bodyOf(id) == body)
            kept.append(geometry);
    }
    return kept;
}

QEFResult_22_3 ApplicationRegionUpdate::updateAuxIGeometryDisplay(const ApplicationRegionPtr& region)
{
    if (region->isDeleted())
        return {};

    return guarded("Unknown Exception caught in GeomDisplayModel::updateAuxIGeometries().", 8814, [&] {
        const Geometries targets = region->getTargets();
        // Without targets there is nothing to bound, so the auxiliary list is emptied, and written
        // only if it held something. The body is reset as well, unless the undo/redo flag is set.
        if (targets.empty()) {
            if (!region->getSecondaryGeometries().empty())
                region->setSecondaryGeometries({});
            if (!ensureEomUndoRedoSynced().queryEomUndoRedoFlag())
                region->resetGeomBody();
            return;
        }
        const Geometries candidates = collectGeometriesForIds(collectRelatedIds(collectGeometryIds(targets)));
        Geometries rebuilt = buildRegionGeometryList(region, candidates, List::Auxiliary);
        dropDeadGeometries(rebuilt);
        region->setSecondaryGeometries(rebuilt);
    });
}

// What bounds each entity, and what is attached to it and to those.
ApplicationRegionUpdate::Ids ApplicationRegionUpdate::collectRelatedIds(const Ids& ids)
{
    Ids related;
    // collectSubTopologyIds uses the query tool without a test of its own and relies on this one.
    if (!m_queryTool)
        return related;

    const auto appendAttached = [&](int id) {
        if (Ids attached; m_queryTool->GetAttachedEntityIds(id, attached).isOk())
            related.appendAll(attached);
    };
    // Ids may repeat in the result, for instance a vertex shared by two edges.
    // collectGeometriesForIds sorts that out.
    for (const int id : ids) {
        Ids subIds;
        if (collectSubTopologyIds(id, subIds).isOk())
            related.appendAll(subIds);
        appendAttached(id);
        std::ranges::for_each(subIds, appendAttached);
    }
    return related;
}

// Works downwards by kind. An edge yields its vertices, then its sub-edges and their ends; a face
// yields its vertices, its edges and what each edge yields below that; a body yields the same and
// its faces. A vertex has nothing below it.
QEFResult_22_3 ApplicationRegionUpdate::collectSubTopologyIds(int vtkId, Ids& subIds)
{
    VTKEntityType kind{};
    QEFResult_22_3 result = m_queryTool->GetEntityTypeByID(vtkId, kind);
    if (!result.isOk() || kind == VTKEntityType::Vertex)
        return result;
    if (result = m_queryTool->GSCGetVTKTopologyChildren(vtkId, VTKEntityType::Vertex, subIds); !result.isOk())
        return result;

    if (kind == VTKEntityType::Edge)
        collectEdgeSubIds(vtkId, subIds);
    if (kind == VTKEntityType::Face || gsc::isBody(kind)) {
        Ids edges;
        result = m_queryTool->GSCGetVTKTopologyChildren(vtkId, VTKEntityType::Edge, edges);
        subIds.appendAll(edges);
        for (const int edge : edges)
            collectEdgeSubIds(edge, subIds);
    }
    if (gsc::isBody(kind)) {
        Ids faces;
        result = m_queryTool->GSCGetVTKTopologyChildren(vtkId, VTKEntityType::Face, faces);
        subIds.appendAll(faces);
    }
    return result;
}

void ApplicationRegionUpdate::collectEdgeSubIds(int edgeId, Ids& subIds)
{
    Ids subEdgeIds;
    const auto edge = getGSCEntity<gsc::QEFIVTKEdgeInterface>(edgeId, m_queryTool);
    // An edge that cannot be found, or whose sub-edges cannot be read, adds nothing.
    if (!edge || !edge->GetSubEdgeIds(subEdgeIds).isOk())
        return;

    subIds.appendAll(subEdgeIds);
    for (const int id : subEdgeIds) {
        const auto subEdge = getGSCEntity<gsc::QEFIVTKSubEdgeInterface>(id, m_queryTool);
        if (Ids ends; subEdge && subEdge->GetEndVertexIds(ends).isOk())
            subIds.appendAll(ends);
    }
}

// Neighbouring targets share most of what bounds them, so each id is looked up once.
ApplicationRegionUpdate::Geometries ApplicationRegionUpdate::collectGeometriesForIds(const Ids& ids)
{
    Geometries geometries;
    std::unordered_set<int> seen;
    for (const int id : ids) {
        QEFSmartPointer<CAEData::IPersistentObjectInterface> object;
        // `object` is declared anew for each id, so a repeated id cannot append the previous hit
        // again.
        if (seen.insert(id).second)
            m_ids.getEntityById({.privateId = id}, object);
        if (Geometry geometry = quietCast<CAEData::IGeometryInterface>(object))
            geometries.append(std::move(geometry));
    }
    return geometries;
}

} // namespace kvr::zolt::plugin::geometry
