// A geometry edge as meshing sees it: a chain of nodes, with the faces that meet along it and the vertices that end it.
#pragma once

#include "lumivane/meshtopology/meshtopoview.h"

namespace kvr::zolt::plugin::geometry {

// Mostly storage that callers fill; the topology id and the applied conditions live in the base.
// The add methods list a face or vertex once per topology id, whereas setFaces() takes its list as
// it comes.
class GeometryMeshEdge final : public MeshTopoView<generated::GeometryMeshEdgeBase>
{
public:
    explicit GeometryMeshEdge(QEFIFactoryAccess* factoryAccess);

    MeshIds getNodeIds() override { return m_nodeIds; }
    MeshIds getInteriorNodeIds() override;
    void transferCondition(const MeshConditionPtr& condition) override;
    void clearLists() override;

    void setNodeIds(const MeshIds& nodeIds) override { m_nodeIds = nodeIds; }
    MeshIds getQuadraticNodeList() override;
    QEFSequence<MeshNodePair> getSegments() override;
    // A list set here is returned by getSegments() as it is; an empty one makes that derive the
    // segments from the nodes.
    void setSegments(const QEFSequence<MeshNodePair>& segments) override { m_segments = segments; }

    bool getKeepEndNodes() override { return m_keepEndNodes; }
    void setKeepEndNodes(bool keep) override { m_keepEndNodes = keep; }
    bool getExtraFace() override { return m_extraFace; }
    void setExtraFace(bool extra) override { m_extraFace = extra; }
    bool getAuxFlag() override { return m_auxFlag; }
    void setAuxFlag(bool flag) override { m_auxFlag = flag; }

    int getFaceCount() override;
    QEFSequence<MeshFacePtr> getFaces() override { return m_faces; }
    void setFaces(const QEFSequence<MeshFacePtr>& faces) override { m_faces = faces; }
    void addFace(const MeshFacePtr& face) override;
    void removeFace(const MeshFacePtr& face) override;
    void replaceFace(const MeshFacePtr& oldFace, const MeshFacePtr& newFace) override;
    QEFSequence<MeshVertexPtr> getVertices() override { return m_vertices; }
    void addVertex(const MeshVertexPtr& vertex) override;
    void removeVertex(const MeshVertexPtr& vertex) override;

    bool hasSameNodes(const MeshTopoPtr& other) override;
    MeshEdgeTopoData getTopoData() override;
    void restoreTopoData(const MeshEdgeTopoData& data) override;

private:
    // In order along the chain, which getSegments() and the trimming of the ends rely on.
    MeshIds m_nodeIds;
    QEFSequence<MeshNodePair> m_segments; // set by the caller, or derived from the nodes once
    // Makes getInteriorNodeIds() return the whole quadratic list, both ends included.
    bool m_keepEndNodes = false;
    // Counts as one more face without an entry in m_faces: with two listed, getFaceCount() gives
    // 3.
    bool m_extraFace = false;
    // Held for callers and carried in snapshots; no method here decides by it.
    bool m_auxFlag = false;
    QEFSequence<MeshFacePtr> m_faces;
    QEFSequence<MeshVertexPtr> m_vertices;
};

} // namespace kvr::zolt::plugin::geometry
