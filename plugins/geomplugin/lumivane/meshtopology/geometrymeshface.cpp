/*
 * Derives the node lists of a face from its elements and edits the edge loops that bound it.
 * Interior nodes are the display nodes less those of all edges, so they depend on both the
 * elements and the loops. A condition goes first to the transfer of constraints and loads, and to
 * that of properties if it is neither.
 */
#include "lumivane/meshtopology/geometrymeshface.h"

#include "lumivane/meshtopology/conditiontransfer.h"
#include "lumivane/meshtopology/propertytransfer.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// The nodes of all items, ascending and each once.
template <class Items, class NodesOf>
MeshIds distinctNodes(const Items& items, NodesOf nodesOf)
{
    std::vector<std::uint64_t> ids;
    for (const auto& item : items) {
        const MeshIds nodes = nodesOf(item);
        ids.insert(ids.end(), nodes.begin(), nodes.end());
    }
    // Sorting brings equal ids together, as std::unique drops only adjacent ones: 7, 3 and 3, 9
    // become 3, 7, 9.
    std::ranges::sort(ids);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

MeshIds boundaryNodesOf(const MeshTopoPtr& view)
{
    const auto edge = quietCast<QEFIGeometryMeshEdgeInterface>(view);
    // The view must not be null; getAllEdges() sees to that by leaving out empty entries.
    return edge ? edge->getQuadraticNodeList() : view->getNodeIds();
}

} // namespace

GeometryMeshFace::GeometryMeshFace(QEFIFactoryAccess* factoryAccess) : MeshTopoView(factoryAccess) {}

MeshIds GeometryMeshFace::getNodeIds()
{
    // An empty list stands for "not computed yet", which is why setElementIds() clears it.
    if (m_nodeIds.empty())
        m_nodeIds = distinctNodes(
            m_elementIds, [](std::uint64_t id) { return GeomFacetBodyHelper::instance().getElementNodeIds(id); });
    return m_nodeIds;
}

MeshIds GeometryMeshFace::displayNodeIds() const
{
    return distinctNodes(m_elementIds,
                         [](std::uint64_t id) { return GeomFacetBodyHelper::instance().getElementDisplayNodeIds(id); });
}

MeshIds GeometryMeshFace::getInteriorNodeIds()
{
    const MeshIds boundary = distinctNodes(getAllEdges(), boundaryNodesOf);
    std::vector<std::uint64_t> interior;
    // Both inputs must be ascending, as distinctNodes() leaves them. Display nodes 1, 2, 3, 4 with
    // boundary 1, 2 give 3, 4.
    std::ranges::set_difference(displayNodeIds(), boundary, std::back_inserter(interior));
    return interior;
}

void GeometryMeshFace::transferCondition(const MeshConditionPtr& condition)
{
    const TransferTarget face{.topoId = m_topoId,
                              .boundaryIds = topoIdsOf(getAllEdges()),
                              .nodeIds = [this] { return displayNodeIds(); },
                              .elementIds = m_elementIds};
    if (!transferConstraintOrLoad(face, condition))
        transferProperty(m_topoId, m_elementIds, condition);
}

void GeometryMeshFace::clearLists()
{
    // The elements and the nodes derived from them are kept.
    m_appliedConditions.clear();
    m_edgeLoops.clear();
    m_neighbours.clear();
}

void GeometryMeshFace::setElementIds(const MeshIds& elementIds)
{
    m_elementIds = elementIds;
    m_nodeIds.clear();
}

void GeometryMeshFace::removeNeighbour(const MeshTopoPtr& neighbour)
{
    removeFirst(m_neighbours, sameTopoAs(neighbour));
}

void GeometryMeshFace::removeEdges(const Views& edges)
{
    for (const MeshTopoPtr& edge : edges) {
        if (!edge)
            continue;
        std::vector<Views>& loops = m_edgeLoops.edit();
        // Each entry takes at most one occurrence out of each loop, so an edge that a loop lists
        // twice is still there once.
        for (Views& loop : loops)
            removeFirst(loop, sameTopoAs(edge));
        // A loop that has lost its last edge goes too.
        std::erase_if(loops, std::mem_fn(&Views::empty));
    }
}

void GeometryMeshFace::replaceEdge(const MeshTopoPtr& edge, const Views& replacements)
{
    splice(edge, false, replacements);
}

void GeometryMeshFace::insertEdgesAfter(const MeshTopoPtr& edge, const Views& edges)
{
    splice(edge, true, edges);
}

void GeometryMeshFace::splice(const MeshTopoPtr& edge, bool keepEdge, const Views& inserted)
{
    for (Views& loop : m_edgeLoops.edit()) {
        const auto match = std::ranges::find_if(loop, sameTopoAs(edge));
        if (match == loop.end())
            continue;
        // With edge 6 in loop 5, 6, 7 and 8, 9 to insert, replacing gives 5, 8, 9, 7 and inserting
        // behind gives 5, 6, 8, 9, 7.
        Views spliced(loop.begin(), keepEdge ? match + 1 : match);
        spliced.appendAll(inserted);
        spliced.appendAll({match + 1, loop.end()});
        loop = std::move(spliced);
        // Only the first loop that has the edge is changed; if none has it, nothing happens.
        return;
    }
}

GeometryMeshFace::Views GeometryMeshFace::getAllEdges()
{
    std::vector<MeshTopoPtr> edges;
    for (const Views& loop : m_edgeLoops)
        std::ranges::remove_copy(loop, std::back_inserter(edges), MeshTopoPtr());
    return edges;
}

MeshFaceTopoData GeometryMeshFace::getTopoData()
{
    MeshFaceTopoData data{m_topoId, m_appliedConditions, m_elementIds};
    // Empty entries have no id and are lost in the snapshot, but the division into loops is kept.
    for (const Views& loop : m_edgeLoops)
        data.edgeLoopIds.append(topoIdsOf(loop));
    return data;
}

// A snapshot does not hold the neighbours, so they are gone afterwards.
void GeometryMeshFace::restoreTopoData(const MeshFaceTopoData& data)
{
    if (data.topoId != m_topoId)
        return;
    // Has to come first, since the loops below are appended to what is there.
    clearLists();
    m_appliedConditions = data.appliedConditions;
    setElementIds(data.elementIds);
    for (const QEFSequence<int>& ids : data.edgeLoopIds)
        m_edgeLoops.append(viewsOf<QEFIGeometryMeshTopoInterface>(ids));
}

} // namespace kvr::zolt::plugin::geometry
