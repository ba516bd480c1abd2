// One face of a body as meshing sees it.
#pragma once

#include "lumivane/generated/bases.h"

namespace kvr::zolt::plugin::geometry {

class GeometryMeshFace final : public generated::GeometryMeshFaceBase
{
public:
    explicit GeometryMeshFace(QEFIFactoryAccess* factoryAccess) : generated::GeometryMeshFaceBase(factoryAccess) {}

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
    MeshIds getElementIds() override { return {}; }
    void setElementIds(const MeshIds&) override {}
    void setNeighbours(const QEFSequence<MeshTopoPtr>&) override {}
    QEFSequence<MeshTopoPtr> getNeighbours() override { return {}; }
    void removeNeighbour(const MeshTopoPtr&) override {}
    QEFSequence<QEFSequence<MeshTopoPtr>> getEdgeLoops() override { return {}; }
    void clearEdgeLoops() override {}
    void addEdgeLoop(const QEFSequence<MeshTopoPtr>&) override {}
    void removeEdges(const QEFSequence<MeshTopoPtr>&) override {}
    void replaceEdge(const MeshTopoPtr&, const QEFSequence<MeshTopoPtr>&) override {}
    void insertEdgesAfter(const MeshTopoPtr&, const QEFSequence<MeshTopoPtr>&) override {}
    QEFSequence<MeshTopoPtr> getAllEdges() override { return {}; }
    MeshFaceTopoData getTopoData() override { return {}; }
    void restoreTopoData(const MeshFaceTopoData&) override {}
};

} // namespace kvr::zolt::plugin::geometry
