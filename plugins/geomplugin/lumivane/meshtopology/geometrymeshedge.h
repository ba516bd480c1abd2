// One edge of a body as meshing sees it.
#pragma once

#include "lumivane/generated/bases.h"

namespace kvr::zolt::plugin::geometry {

class GeometryMeshEdge final : public generated::GeometryMeshEdgeBase
{
public:
    explicit GeometryMeshEdge(QEFIFactoryAccess* factoryAccess) : generated::GeometryMeshEdgeBase(factoryAccess) {}

    // Not implemented yet.
    int getTopoId() override { return {}; }
    void setTopoId(int) override {}
    MeshIds getNodeIds() override { return {}; }
    MeshIds getInteriorNodeIds() override { return {}; }
    void setAppliedConditions(const MeshConditions&) override {}
    void addAppliedConditions(const MeshConditions&) override {}
    void removeAppliedCondition(const MeshConditionPtr&) override {}
    MeshConditions getAppliedConditions() override { return {}; }
    void transferCondition(const MeshConditionPtr&) override {}
    void clearLists() override {}
    bool isSameTopo(const MeshTopoPtr&) override { return {}; }
    void setNodeIds(const MeshIds&) override {}
    MeshIds getQuadraticNodeList() override { return {}; }
    QEFSequence<MeshNodePair> getSegments() override { return {}; }
    void setSegments(const QEFSequence<MeshNodePair>&) override {}
    bool getKeepEndNodes() override { return {}; }
    void setKeepEndNodes(bool) override {}
    bool getExtraFace() override { return {}; }
    void setExtraFace(bool) override {}
    bool getAuxFlag() override { return {}; }
    void setAuxFlag(bool) override {}
    int getFaceCount() override { return {}; }
    QEFSequence<MeshFacePtr> getFaces() override { return {}; }
    void setFaces(const QEFSequence<MeshFacePtr>&) override {}
    void addFace(const MeshFacePtr&) override {}
    void removeFace(const MeshFacePtr&) override {}
    void replaceFace(const MeshFacePtr&, const MeshFacePtr&) override {}
    QEFSequence<MeshVertexPtr> getVertices() override { return {}; }
    void addVertex(const MeshVertexPtr&) override {}
    void removeVertex(const MeshVertexPtr&) override {}
    bool hasSameNodes(const MeshTopoPtr&) override { return {}; }
    MeshEdgeTopoData getTopoData() override { return {}; }
    void restoreTopoData(const MeshEdgeTopoData&) override {}
};

} // namespace kvr::zolt::plugin::geometry
