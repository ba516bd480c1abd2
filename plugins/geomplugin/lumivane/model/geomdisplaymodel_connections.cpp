// Seed points and tie edges belong to two bodies at once, so they have registries of their own.
#include "lumivane/model/geomdisplaymodel.h"

#include "gsc/connections.h"
#include "gsc/topology.h"
#include "lumivane/model/modelsupport.h"
#include "lumivane/seedpoints/geomdisplayseedpoint.h"
#include "lumivane/ties/geomdisplaytieedge.h"

#include <unordered_set>
#include <vector>

namespace kvr::zolt::plugin::geometry {
namespace {

using Ids = QEFSequence<int>;

// An id that names no body gives the same empty list as a body without ties, so callers cannot
// tell the two apart.
Ids tieIdsOf(int bodyId, const QueryToolPtr& queryTool)
{
    Ids tieIds;
    if (const auto body = getGSCEntity<gsc::QEFIVTKBodyInterface>(bodyId, queryTool))
        body->GetTieIds(tieIds);
    return tieIds;
}

// The position only moves forward, so an id handed out once is never handed out again, whichever
// body on the path asks for it.
struct IdCursor
{
    Ids ids;
    std::size_t position = 0;

    bool atEnd() const { return position == ids.size(); }
};

// Lists the tied bodies depth first. A tie has one cursor for all its bodies, so that it is read only once, and the
// path is kept on the heap, because a chain of tied bodies can be long.
class TieWalk
{
public:
    // Bodies already in the caller's list count as listed, so the walk neither repeats them nor
    // goes on through them.
    TieWalk(QueryToolPtr queryTool, Ids& bodyIds)
        : m_queryTool(std::move(queryTool)), m_bodyIds(bodyIds), m_listed(bodyIds.begin(), bodyIds.end())
    {}

    // Say tie 10 joins bodies 1 and 2, and tie 11 joins 2 and 3. From 1, tie 10 skips 1 and enters
    // 2; there tie 10 is used up, and tie 11 skips 2 and enters 3. All cursors then run out, the
    // path empties, and the list reads 1, 2, 3.
    void run(int firstBodyId)
    {
        enter(firstBodyId);
        while (!m_path.empty()) {
            // Entering a body grows the path and may move its elements, so this reference must not
            // be used after enter().
            IdCursor& ties = m_path.back();
            if (ties.atEnd()) {
                m_path.pop_back();
            } else if (IdCursor& bodies = bodiesOf(ties.ids[ties.position]); bodies.atEnd()) {
                // A tie is left only when its shared cursor is used up, perhaps by a body deeper
                // in the path. Until then the same tie is taken up again on return.
                ++ties.position;
            } else if (const int bodyId = bodies.ids[bodies.position++]; !m_listed.contains(bodyId)) {
                enter(bodyId);
            }
        }
    }

private:
    void enter(int bodyId)
    {
        Ids tieIds = tieIdsOf(bodyId, m_queryTool);
        // A body without ties is not listed, not even the first one, so starting from an untied
        // body leaves the caller's list as it was.
        if (tieIds.empty())
            return;
        m_bodyIds.append(bodyId);
        // Marked before its ties are followed, so that a ring of tied bodies ends here instead of
        // going round again.
        m_listed.insert(bodyId);
        m_path.push_back({std::move(tieIds)});
    }

    IdCursor& bodiesOf(int tieId)
    {
        // The entry is made even for a tie that cannot be found. Its empty cursor is at its end at
        // once, so the walk passes over the tie and does not look it up again.
        const auto [entry, isNew] = m_bodiesOfTie.try_emplace(tieId);
        if (const auto tie = isNew ? getGSCEntity<gsc::QEFIVTKTieInterface>(tieId, m_queryTool) : nullptr)
            tie->GetTiedBodyIds(entry->second.ids);
        return entry->second;
    }

    QueryToolPtr m_queryTool;
    Ids& m_bodyIds;
    std::unordered_set<int> m_listed;
    std::vector<IdCursor> m_path;
    std::unordered_map<int, IdCursor> m_bodiesOfTie;
};

// An id that does not lead to a Flaggable counts as not flagged. Without a core session the
// shortcut is left out and the entity itself is asked.
template <class Flaggable>
bool isFlagged(int vtkId, const QueryToolPtr& queryTool)
{
    // Usually nothing is flagged, and the session knows that without a lookup.
    if (const auto coreSession = getCoreSession()) {
        Ids flaggedIds;
        coreSession->GetFlaggedEntityList(flaggedIds);
        if (flaggedIds.empty())
            return false;
    }

    bool flagged = false;
    if (const auto entity = getGSCEntity<Flaggable>(vtkId, queryTool))
        entity->IsFlagged(flagged);
    return flagged;
}

} // namespace

// Registering a seed point again lists its id again.
void GeomDisplayModel::registerSeedPoint(int acornBodyId, int sourceBodyId, const EntityPtr& seedPoint)
{
    auto* object = objectAs<GeomDisplaySeedPoint>(seedPoint);
    if (!object)
        return;
    const EntityReference reference = seedPoint->getEntityReference();
    // Checked before the registries are touched, so a rejected seed point leaves nothing half
    // registered.
    if (reference.privateId == 0 || !isOfType(reference.typeId, GeomPluginEntityType::AssociatedSeedPoint))
        return;

    m_seedPointById[reference.privateId] = seedPoint;
    // The id is filed under both bodies. When they are the same body, its list gets the id twice.
    m_seedPointIdsByOwner[acornBodyId].append(reference.privateId);
    m_seedPointIdsByOwner[sourceBodyId].append(reference.privateId);
    object->setAcornBodyId(acornBodyId);
    object->setSourceBodyId(sourceBodyId);
}

bool GeomDisplayModel::findSeedPoint(int id, EntityPtr& seedPoint)
{
    seedPoint = valueOrEmpty(m_seedPointById, id);
    return static_cast<bool>(seedPoint);
}

bool GeomDisplayModel::getSeedPointIds(int bodyVtkId, Ids& seedPointIds)
{
    seedPointIds = valueOrEmpty(m_seedPointIdsByOwner, bodyVtkId);
    return !seedPointIds.empty();
}

// A seed point whose two owners both have the type appears twice in the result.
bool GeomDisplayModel::collectSeedPointIdsUnder(int typeId, Ids& seedPointIds)
{
    seedPointIds.clear();
    for (const auto& [ownerId, ids] : m_seedPointIdsByOwner) {
        if (getOwnerRegisteredType(ownerId) == typeId)
            seedPointIds.appendAll(ids);
    }
    return !seedPointIds.empty();
}

// Zero stands for every failure: no query tool, an id that is not positive, no entity, or no type
// from the core.
int GeomDisplayModel::getOwnerRegisteredType(int vtkId)
{
    const auto queryTool = getGSCQueryToolFromGeomSession();
    if (!queryTool || vtkId <= 0)
        return 0;

    CoreEntityPtr entity;
    checkCoreCall(queryTool->GetEntityByID(vtkId, entity), "spGSCQueryTool->GetEntityByID(vtkId, spVTKEntity)", 1429);
    gsc::VTKEntityType kind{};
    return entity && entity->GetEntityType(kind).isOk() ? getRegisteredTypeIdByVTKType(kind, vtkId) : 0;
}

void GeomDisplayModel::registerTieEdge(int id, const EntityPtr& tieEdge, const UnicodeString&, const ObjectPtr& object)
{
    auto* edge = objectAs<GeomDisplayTieEdge>(tieEdge);
    if (!edge)
        return;

    // The edge gets its model and id before it is initialized, and enters the registry last,
    // replacing any edge with the same id.
    edge->setModelAndId(this, id);
    edge->initialize();
    if (object)
        edge->setEOMObject(object);
    m_tieEdgeById[id] = tieEdge;
}

QEFResult_22_3 GeomDisplayModel::findTieEdge(int id, EntityPtr& tieEdge)
{
    const auto found = m_tieEdgeById.find(id);
    // A miss leaves the caller's pointer untouched, whereas findSeedPoint overwrites it with the
    // looked-up value in either case.
    if (found == m_tieEdgeById.end())
        return Result::notImplemented();
    tieEdge = found->second;
    return {};
}

Ids GeomDisplayModel::getBodyTieIds(int bodyVtkId)
{
    return tieIdsOf(bodyVtkId, getGSCQueryToolFromGeomSession());
}

// Adds to the given list instead of replacing it, and answers success even when nothing was found.
QEFResult_22_3 GeomDisplayModel::collectTiedBodies(int bodyVtkId, Ids& bodyIds)
{
    TieWalk(getGSCQueryToolFromGeomSession(), bodyIds).run(bodyVtkId);
    return {};
}

bool GeomDisplayModel::isBodyFlagged(int vtkId)
{
    return isFlagged<gsc::QEFIVTKBodyInterface>(vtkId, getGSCQueryToolFromGeomSession());
}

bool GeomDisplayModel::isEdgeFlagged(int vtkId)
{
    return isFlagged<gsc::QEFIVTKEdgeInterface>(vtkId, getGSCQueryToolFromGeomSession());
}

} // namespace kvr::zolt::plugin::geometry
