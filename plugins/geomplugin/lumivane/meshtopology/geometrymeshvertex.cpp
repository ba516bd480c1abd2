/*
 * Keeps the single node of a vertex and the edges that meet there, the edges matched by topology
 * id.
 */
#include "lumivane/meshtopology/geometrymeshvertex.h"

#include "lumivane/meshtopology/conditiontransfer.h"

namespace kvr::zolt::plugin::geometry {

GeometryMeshVertex::GeometryMeshVertex(QEFIFactoryAccess* factoryAccess) : MeshTopoView(factoryAccess) {}

void GeometryMeshVertex::transferCondition(const MeshConditionPtr& condition)
{
    // A vertex has no boundary and no elements, so only its node is taken out of node regions.
    transferConstraintOrLoad({.topoId = m_topoId, .nodeIds = [this] { return MeshIds{m_nodeId}; }}, condition);
}

void GeometryMeshVertex::clearLists()
{
    m_edges.clear();
    m_appliedConditions.clear();
}

void GeometryMeshVertex::setNodeId(std::uint64_t nodeId)
{
    // The id and the one-entry list must change together, as getNodeIds() returns the list.
    m_nodeId = nodeId;
    m_nodeIds = {nodeId};
}

void GeometryMeshVertex::addEdge(const MeshTopoPtr& edge)
{
    addUnlessListed(m_edges, edge);
}

void GeometryMeshVertex::removeEdge(const MeshTopoPtr& edge)
{
    removeFirst(m_edges, sameTopoAs(edge));
}

MeshVertexTopoData GeometryMeshVertex::getTopoData()
{
    return {m_topoId, m_appliedConditions, m_nodeId, topoIdsOf(m_edges)};
}

void GeometryMeshVertex::restoreTopoData(const MeshVertexTopoData& data)
{
    // A snapshot of another vertex is ignored.
    if (data.topoId != m_topoId)
        return;
    m_appliedConditions = data.appliedConditions;
    setNodeId(data.nodeId);
    m_edges = viewsOf<QEFIGeometryMeshTopoInterface>(data.edgeIds);
}

} // namespace kvr::zolt::plugin::geometry
