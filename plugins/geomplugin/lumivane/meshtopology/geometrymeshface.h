// A geometry face as meshing sees it: the elements that it is made of, and the loops of edges that bound it.
#pragma once

#include "lumivane/meshtopology/meshtopoview.h"

namespace kvr::zolt::plugin::geometry {

class GeometryMeshFace final : public MeshTopoView<generated::GeometryMeshFaceBase>
{
public:
    using Views = QEFSequence<MeshTopoPtr>;

    explicit GeometryMeshFace(QEFIFactoryAccess* factoryAccess);

    // Both ascending. The first has all nodes of the elements, the second only their display nodes.
    MeshIds getNodeIds() override;
    MeshIds getInteriorNodeIds() override;
    void transferCondition(const MeshConditionPtr& condition) override;
    void clearLists() override;

    MeshIds getElementIds() override { return m_elementIds; }
    void setElementIds(const MeshIds& elementIds) override;
    void setNeighbours(const Views& neighbours) override { m_neighbours = neighbours; }
    Views getNeighbours() override { return m_neighbours; }
    void removeNeighbour(const MeshTopoPtr& neighbour) override;

    QEFSequence<Views> getEdgeLoops() override { return m_edgeLoops; }
    void clearEdgeLoops() override { m_edgeLoops.clear(); }
    void addEdgeLoop(const Views& loop) override { m_edgeLoops.append(loop); }
    void removeEdges(const Views& edges) override;
    void replaceEdge(const MeshTopoPtr& edge, const Views& replacements) override;
    void insertEdgesAfter(const MeshTopoPtr& edge, const Views& edges) override;
    Views getAllEdges() override;

    MeshFaceTopoData getTopoData() override;
    void restoreTopoData(const MeshFaceTopoData& data) override;

private:
    MeshIds displayNodeIds() const;
    // Puts edges behind the first occurrence of an edge, which stays or goes.
    void splice(const MeshTopoPtr& edge, bool keepEdge, const Views& inserted);

    MeshIds m_nodeIds; // computed from the elements on first request
    MeshIds m_elementIds;
    QEFSequence<Views> m_edgeLoops; // a loop may hold empty entries
    Views m_neighbours;
};

} // namespace kvr::zolt::plugin::geometry
