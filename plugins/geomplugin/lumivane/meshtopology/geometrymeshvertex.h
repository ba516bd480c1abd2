// One vertex of a body as meshing sees it.
#pragma once

#include "lumivane/generated/bases.h"

namespace kvr::zolt::plugin::geometry {

class GeometryMeshVertex final : public generated::GeometryMeshVertexBase
{
public:
    explicit GeometryMeshVertex(QEFIFactoryAccess* factoryAccess) : generated::GeometryMeshVertexBase(factoryAccess) {}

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
    std::uint64_t getNodeId() override { return {}; }
    void setNodeId(std::uint64_t) override {}
    QEFSequence<MeshTopoPtr> getEdges() override { return {}; }
    void addEdge(const MeshTopoPtr&) override {}
    void setEdges(const QEFSequence<MeshTopoPtr>&) override {}
    void removeEdge(const MeshTopoPtr&) override {}
    MeshVertexTopoData getTopoData() override { return {}; }
    void restoreTopoData(const MeshVertexTopoData&) override {}
};

} // namespace kvr::zolt::plugin::geometry
