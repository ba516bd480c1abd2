/*
 * Keeps the node chain of an edge together with the faces and vertices around it, and answers
 * questions about them. Faces and vertices are matched by topology id, while nodes are compared by
 * their order along the chain. Snapshots store ids instead of views, and restoring looks the views
 * up again through the shared helper.
 */
#include "lumivane/meshtopology/geometrymeshedge.h"

#include "lumivane/meshtopology/conditiontransfer.h"

#include <ranges>

namespace kvr::zolt::plugin::geometry {

GeometryMeshEdge::GeometryMeshEdge(QEFIFactoryAccess* factoryAccess) : MeshTopoView(factoryAccess) {}

MeshIds GeometryMeshEdge::getInteriorNodeIds()
{
    const MeshIds nodes = getQuadraticNodeList();
    if (m_keepEndNodes)
        return nodes;
    // Drops the first and last node: 4, 7, 9 gives 7. With fewer than three nodes there is nothing
    // between the ends.
    return nodes.size() < 3 ? MeshIds() : MeshIds(nodes.begin() + 1, nodes.end() - 1);
}

void GeometryMeshEdge::transferCondition(const MeshConditionPtr& condition)
{
    const TransferTarget edge{
        .topoId = m_topoId, .boundaryIds = topoIdsOf(m_vertices), .nodeIds = [this] { return getQuadraticNodeList(); }};
    transferConstraintOrLoad(edge, condition);
}

// The nodes, segments and flags are kept.
void GeometryMeshEdge::clearLists()
{
    m_faces.clear();
    m_vertices.clear();
    m_appliedConditions.clear();
}

MeshIds GeometryMeshEdge::getQuadraticNodeList()
{
    return GeomFacetBodyHelper::instance().getQuadraticNodeList(m_nodeIds);
}

QEFSequence<MeshNodePair> GeometryMeshEdge::getSegments()
{
    if (m_segments.empty()) {
        std::vector<MeshNodePair> segments;
        // Pairs each node with the one before it: 4, 7, 9 gives (4, 7) and (7, 9). A chain of
        // fewer than two nodes gives none.
        for (std::size_t i = 1; i < m_nodeIds.size(); ++i)
            segments.push_back({m_nodeIds[i - 1], m_nodeIds[i]});
        m_segments = std::move(segments);
    }
    return m_segments;
}

int GeometryMeshEdge::getFaceCount()
{
    return static_cast<int>(m_faces.size()) + (m_extraFace ? 1 : 0);
}

void GeometryMeshEdge::addFace(const MeshFacePtr& face)
{
    addUnlessListed(m_faces, face);
}

void GeometryMeshEdge::removeFace(const MeshFacePtr& face)
{
    removeFirst(m_faces, sameTopoAs(face));
}

void GeometryMeshEdge::replaceFace(const MeshFacePtr& oldFace, const MeshFacePtr& newFace)
{
    // The new face goes to the end of the list, not into the old one's place, and is added even if
    // the old one was not listed.
    removeFace(oldFace);
    addFace(newFace);
}

void GeometryMeshEdge::addVertex(const MeshVertexPtr& vertex)
{
    addUnlessListed(m_vertices, vertex);
}

void GeometryMeshEdge::removeVertex(const MeshVertexPtr& vertex)
{
    removeFirst(m_vertices, sameTopoAs(vertex));
}

bool GeometryMeshEdge::hasSameNodes(const MeshTopoPtr& other)
{
    // An edge without nodes matches nothing, not even another empty one.
    if (!other || m_nodeIds.empty())
        return false;
    const MeshIds nodes = other->getNodeIds();
    // The direction does not matter: 4, 7, 9 matches 9, 7, 4 but not 7, 4, 9.
    return m_nodeIds == nodes || std::ranges::equal(m_nodeIds, nodes | std::views::reverse);
}

MeshEdgeTopoData GeometryMeshEdge::getTopoData()
{
    return {.topoId = m_topoId,
            .appliedConditions = m_appliedConditions,
            .nodeIds = m_nodeIds,
            .faceIds = topoIdsOf(m_faces),
            .vertexIds = topoIdsOf(m_vertices),
            .keepEndNodes = m_keepEndNodes,
            .extraFace = m_extraFace,
            .auxFlag = m_auxFlag};
}

void GeometryMeshEdge::restoreTopoData(const MeshEdgeTopoData& data)
{
    if (data.topoId != m_topoId)
        return;
    m_keepEndNodes = data.keepEndNodes;
    m_extraFace = data.extraFace;
    m_auxFlag = data.auxFlag;
    m_appliedConditions = data.appliedConditions;
    m_nodeIds = data.nodeIds;
    // Snapshots hold no segments, so getSegments() derives them from the restored nodes.
    m_segments.clear();
    m_faces = viewsOf<QEFIGeometryMeshFaceInterface>(data.faceIds);
    m_vertices = viewsOf<QEFIGeometryMeshVertexInterface>(data.vertexIds);
}

} // namespace kvr::zolt::plugin::geometry
