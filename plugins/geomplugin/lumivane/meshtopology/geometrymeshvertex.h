// A geometry vertex as meshing sees it: one node, and the edges that meet there.
#pragma once

#include "lumivane/meshtopology/meshtopoview.h"

namespace kvr::zolt::plugin::geometry {

class GeometryMeshVertex final : public MeshTopoView<generated::GeometryMeshVertexBase>
{
public:
    explicit GeometryMeshVertex(QEFIFactoryAccess* factoryAccess);

    MeshIds getNodeIds() override { return m_nodeIds; }
    MeshIds getInteriorNodeIds() override { return m_nodeIds; }
    void transferCondition(const MeshConditionPtr& condition) override;
    void clearLists() override;

    std::uint64_t getNodeId() override { return m_nodeId; }
    void setNodeId(std::uint64_t nodeId) override;
    QEFSequence<MeshTopoPtr> getEdges() override { return m_edges; }
    void addEdge(const MeshTopoPtr& edge) override;
    void setEdges(const QEFSequence<MeshTopoPtr>& edges) override { m_edges = edges; }
    void removeEdge(const MeshTopoPtr& edge) override;
    MeshVertexTopoData getTopoData() override;
    void restoreTopoData(const MeshVertexTopoData& data) override;

private:
    std::uint64_t m_nodeId = 0;
    MeshIds m_nodeIds; // empty until a node is set, then just that one
    QEFSequence<MeshTopoPtr> m_edges;
};

} // namespace kvr::zolt::plugin::geometry
