/*
 * Widens a pick to what the geometry session calls contiguous, and lists the neighbours that given
 * faces touch. For a pick, seed ids are read by type, searched from, and what is found goes to a
 * receiver; the companion list belongs to the type read last, so reading and delivering must keep
 * their order. For neighbours, the core's topology names the edges and vertices of a face and the
 * other faces at them. The child lists read on the way are kept for the length of one call.
 */
#include "lumivane/regions/contiguity.h"

#include "lumivane/regions/sortedids.h"

#include <map>
#include <set>

namespace kvr::zolt::plugin::geometry {

namespace {

using gsc::VTKEntityType;
using IdList = QEFSequence<int>;
using Type = GeomPluginEntityType;

template <class Found>
using PropagationStep = QEFResult_22_3 (QEFIGeomSessionInterface::*)(const IdList&, Found&, IdList&, bool&, IdList&);

// Repeats one session step until it sets `done`. `found` is the same object in each step, while
// the boundary and the next seeds start empty. A failure returns at once and leaves `found` as the
// steps so far made it, so the caller must look at the result first.
template <class Found>
QEFResult_22_3 propagate(QEFIGeomSessionInterface& session, PropagationStep<Found> step, IdList seeds, Found& found)
{
    for (bool done = false; !done;) {
        IdList boundary;
        IdList nextSeeds;
        if (auto result = (session.*step)(seeds, found, boundary, done, nextSeeds); !result.isOk())
            return result;
        seeds = std::move(nextSeeds);
    }
    return {};
}

// A query that fails counts as an empty list.
class NeighbourFinder
{
public:
    NeighbourFinder(gsc::GSCIQueryToolInterface& queryTool, const IdList& faceIds)
        : m_queryTool(queryTool), m_ownFaceIds(sortedSet(faceIds))
    {}

    // Neighbours come out in ascending order of id, each once. If face 5 shares edge 20 and its
    // end vertices 31 and 32 with face 8, which was not asked about, 8 is listed with 20, 31, 32;
    // a face that meets 5 only in vertex 31 is listed with 31 alone.
    ddm::ContiguousEntityRecord recordOf(int faceId)
    {
        ddm::ContiguousEntityRecord record{.faceId = faceId};
        std::map<int, IdList> sharedIdsByNeighbour;
        for (const VTKEntityType kind : {VTKEntityType::Edge, VTKEntityType::Vertex}) {
            const IdList& boundary = childrenOf(faceId, kind).listed;
            record.boundaryIds.appendAll(boundary);
            for (const int neighbourId : otherFacesAt(boundary))
                sharedIdsByNeighbour[neighbourId].appendAll(commonChildIds(kind, faceId, neighbourId));
        }
        for (const auto& [neighbourId, sharedIds] : sharedIdsByNeighbour)
            record.neighbours.append({neighbourId, sharedIds});
        return record;
    }

private:
    struct Children
    {
        IdList listed; // in the core's order
        std::vector<int> sorted;
    };

    // Asks the core once for each pair of face and kind. A failure is remembered too: `sorted`
    // stays empty, so the face has nothing in common with others.
    const Children& childrenOf(int faceId, VTKEntityType kind)
    {
        const auto [entry, isNew] = m_children.try_emplace({faceId, kind});
        Children& children = entry->second;
        if (isNew && m_queryTool.GSCGetVTKTopologyChildren(faceId, kind, children.listed).isOk())
            children.sorted = sortedSet(children.listed);
        return children;
    }

    // A set, because two faces may meet at several edges or vertices. Faces that were asked about
    // are left out, even where they touch each other.
    std::set<int> otherFacesAt(const IdList& boundary)
    {
        std::set<int> others;
        for (const int id : boundary) {
            IdList faceIds;
            m_queryTool.GetTopologyParents(id, VTKEntityType::Face, faceIds);
            for (const int faceId : faceIds)
                if (!std::ranges::binary_search(m_ownFaceIds, faceId))
                    others.insert(faceId);
        }
        return others;
    }

    // The shorter boundary is looked up in the longer: a plate may have thousands of holes for neighbours.
    std::vector<int> commonChildIds(VTKEntityType kind, int faceId, int otherFaceId)
    {
        // For 4 ids against 4000 this takes 4 searches of about 12 steps instead of 4000 short
        // ones.
        const std::vector<int>* shorter = &childrenOf(faceId, kind).sorted;
        const std::vector<int>* longer = &childrenOf(otherFaceId, kind).sorted;
        if (shorter->size() > longer->size())
            std::swap(shorter, longer);

        std::vector<int> common;
        std::ranges::copy_if(*shorter, std::back_inserter(common),
                             [&](int id) { return std::ranges::binary_search(*longer, id); });
        return common;
    }

    gsc::GSCIQueryToolInterface& m_queryTool;
    // Must stay sorted, as otherFacesAt() uses a binary search.
    const std::vector<int> m_ownFaceIds;
    // Entries of a std::map do not move when others are added: recordOf() holds a reference to one
    // list while commonChildIds() adds those of the neighbours.
    std::map<std::pair<int, VTKEntityType>, Children> m_children;
};

} // namespace

// If the faces fail, no edge is searched; if only the edges fail, the faces have already been
// delivered.
QEFResult_22_3 ContiguousPick::spreadFacesAndEdges(const EdgeTypes& edgeTypes)
{
    const auto result = spreadFaces();
    return result.isOk() ? spreadEdges(edgeTypes) : result;
}

QEFResult_22_3 ContiguousPick::spreadFaces()
{
    const IdList seeds = pickedIds(Type::Face);
    if (seeds.empty())
        return {};
    IdList faces;
    const auto result = propagate(m_session, &QEFIGeomSessionInterface::propagateContiguousFaces, seeds, faces);
    if (result.isOk())
        deliver(Type::Face, faces);
    return result;
}

QEFResult_22_3 ContiguousPick::spreadEdges(const EdgeTypes& types)
{
    IdList seeds;
    for (const Type type : types.seeds)
        seeds.appendAll(pickedIds(type));
    if (seeds.empty())
        return {};
    ContiguousEdgeLists edges;
    if (auto result = propagate(m_session, &QEFIGeomSessionInterface::propagateContiguousEdges, seeds, edges);
        !result.isOk())
        return result;

    // Only the type for more than two fins is the caller's choice. The order here is the order of
    // delivery.
    const std::pair<Type, IdList> found[] = {
        {Type::EdgeUnknown, edges.unknown}, {Type::EdgeWireFrame, edges.wireFrame},
        {Type::EdgeLaminar, edges.laminar}, {Type::EdgeNormal, edges.normal},
        {types.general, edges.general},     {Type::EdgeSuppress, edges.suppressed},
    };
    for (const auto& [type, ids] : found)
        if (!ids.empty())
            deliver(type, ids);
    return {};
}

QEFResult_22_3 ContiguousPick::spreadVertices()
{
    const IdList seeds = pickedIds(Type::Vertex);
    if (seeds.empty())
        return {};
    IdList vertices;
    const auto result = m_session.pickContiguousVertices(seeds, vertices);
    deliver(Type::Vertex, vertices);
    return result;
}

// Also fetches the companions that deliver() passes on, so no other type may be read between the
// two.
IdList ContiguousPick::pickedIds(Type type)
{
    IdList ids;
    m_pick.getSubItemIds(GeomUtilGetRegisteredTypeId(type), ids, m_companions);
    return ids;
}

void ContiguousPick::deliver(Type type, const IdList& ids)
{
    m_receiver(GeomUtilGetRegisteredTypeId(type), ids, m_companions);
}

// One finder serves the whole list, so the faces profit from each other's queries. There is one
// record for each given id, in the given order; `records` is emptied even without a query tool.
QEFResult_22_3 collectContiguousEntities(const QueryToolPtr& queryTool, const IdList& faceIds,
                                         QEFSequence<ddm::ContiguousEntityRecord>& records)
{
    records.clear();
    if (!queryTool)
        return QEFResult_22_3::notImplemented();
    NeighbourFinder finder(*queryTool, faceIds);
    for (const int faceId : faceIds)
        records.append(finder.recordOf(faceId));
    return {};
}

} // namespace kvr::zolt::plugin::geometry
