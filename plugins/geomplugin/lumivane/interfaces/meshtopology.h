// The topology of a body as meshing sees it: a graph of views, one for each vertex, edge and face, with the mesh nodes
// that lie on it and the conditions applied to it.
//
// Whoever asks the service for a view fills it and keeps it. Views that list each other keep each other alive until
// clearLists is called.
#pragma once

#include "eom/object.h"
#include "qef/qef.h"

#include <cstdint>

namespace kvr::zolt::plugin::geometry {

class QEFIGeometryMeshEdgeInterface;
class QEFIGeometryMeshFaceInterface;
class QEFIGeometryMeshTopoInterface;
class QEFIGeometryMeshVertexInterface;

using MeshTopoPtr = QEFSmartPointer<QEFIGeometryMeshTopoInterface>;
using MeshVertexPtr = QEFSmartPointer<QEFIGeometryMeshVertexInterface>;
using MeshEdgePtr = QEFSmartPointer<QEFIGeometryMeshEdgeInterface>;
using MeshFacePtr = QEFSmartPointer<QEFIGeometryMeshFaceInterface>;
using MeshIds = QEFSequence<std::uint64_t>; // of nodes or of elements
using MeshConditionPtr = QEFSmartPointer<EOM::IEOMObjectInterface>;
using MeshConditions = QEFSequence<MeshConditionPtr>;

struct MeshNodePair
{
    std::uint64_t first = 0;
    std::uint64_t second = 0;

    bool operator==(const MeshNodePair&) const = default;
};

// Snapshots. They name neighbours by topology id, and only the view with the same `topoId` takes one back.
struct MeshVertexTopoData
{
    int topoId = 0;
    MeshConditions appliedConditions;
    std::uint64_t nodeId = 0;
    QEFSequence<int> edgeIds;
};

struct MeshEdgeTopoData
{
    int topoId = 0;
    MeshConditions appliedConditions;
    MeshIds nodeIds;
    QEFSequence<int> faceIds;
    QEFSequence<int> vertexIds;
    bool keepEndNodes = false;
    bool extraFace = false;
    bool auxFlag = false;
};

struct MeshFaceTopoData
{
    int topoId = 0;
    MeshConditions appliedConditions;
    MeshIds elementIds;
    QEFSequence<QEFSequence<int>> edgeLoopIds;
};

class QEFIGeometryMeshTopoInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeometryMeshTopoInterface, QEFIServiceInterface, "kvr.zolt.plugin.geometry.QEFIGeometryMeshTopo",
                  0xf652f2fe83093276, 0x9940f2bf063478dc)
    virtual int getTopoId() = 0;
    virtual void setTopoId(int topoId) = 0;
    virtual MeshIds getNodeIds() = 0;
    // The nodes that do not lie on the view's boundary.
    virtual MeshIds getInteriorNodeIds() = 0;
    virtual void setAppliedConditions(const MeshConditions& conditions) = 0;
    virtual void addAppliedConditions(const MeshConditions& conditions) = 0;
    virtual void removeAppliedCondition(const MeshConditionPtr& condition) = 0;
    virtual MeshConditions getAppliedConditions() = 0;
    // Moves a constraint or load (for a face also a material or shell section) from the source orphan mesh to the
    // view's geometry.
    virtual void transferCondition(const MeshConditionPtr& condition) = 0;
    // Lets go of neighbours and conditions.
    virtual void clearLists() = 0;
    virtual bool isSameTopo(const MeshTopoPtr& other) = 0;
};

class QEFIGeometryMeshVertexInterface : public QEFIGeometryMeshTopoInterface
{
    QEF_INTERFACE(QEFIGeometryMeshVertexInterface, QEFIGeometryMeshTopoInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeometryMeshVertex", 0x03928f1de862344e, 0xa26a41e2962a9945)
    virtual std::uint64_t getNodeId() = 0;
    virtual void setNodeId(std::uint64_t nodeId) = 0;
    virtual QEFSequence<MeshTopoPtr> getEdges() = 0;
    virtual void addEdge(const MeshTopoPtr& edge) = 0;
    virtual void setEdges(const QEFSequence<MeshTopoPtr>& edges) = 0;
    virtual void removeEdge(const MeshTopoPtr& edge) = 0;
    virtual MeshVertexTopoData getTopoData() = 0;
    virtual void restoreTopoData(const MeshVertexTopoData& data) = 0;
};

class QEFIGeometryMeshEdgeInterface : public QEFIGeometryMeshTopoInterface
{
    QEF_INTERFACE(QEFIGeometryMeshEdgeInterface, QEFIGeometryMeshTopoInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeometryMeshEdge", 0x26433179c66d3fe7, 0xba5e385977cf6624)
    // From one end to the other. Segments that exist already stay as they are.
    virtual void setNodeIds(const MeshIds& nodeIds) = 0;
    // The nodes with the mid-side nodes between them.
    virtual MeshIds getQuadraticNodeList() = 0;
    virtual QEFSequence<MeshNodePair> getSegments() = 0;
    virtual void setSegments(const QEFSequence<MeshNodePair>& segments) = 0;
    // Whether the end nodes count as interior.
    virtual bool getKeepEndNodes() = 0;
    virtual void setKeepEndNodes(bool keep) = 0;
    // Whether getFaceCount counts one face more than is listed.
    virtual bool getExtraFace() = 0;
    virtual void setExtraFace(bool extra) = 0;
    virtual bool getAuxFlag() = 0;
    virtual void setAuxFlag(bool flag) = 0;
    virtual int getFaceCount() = 0;
    virtual QEFSequence<MeshFacePtr> getFaces() = 0;
    virtual void setFaces(const QEFSequence<MeshFacePtr>& faces) = 0;
    virtual void addFace(const MeshFacePtr& face) = 0;
    virtual void removeFace(const MeshFacePtr& face) = 0;
    virtual void replaceFace(const MeshFacePtr& oldFace, const MeshFacePtr& newFace) = 0;
    virtual QEFSequence<MeshVertexPtr> getVertices() = 0;
    virtual void addVertex(const MeshVertexPtr& vertex) = 0;
    virtual void removeVertex(const MeshVertexPtr& vertex) = 0;
    // In either direction.
    virtual bool hasSameNodes(const MeshTopoPtr& other) = 0;
    virtual MeshEdgeTopoData getTopoData() = 0;
    virtual void restoreTopoData(const MeshEdgeTopoData& data) = 0;
};

class QEFIGeometryMeshFaceInterface : public QEFIGeometryMeshTopoInterface
{
    QEF_INTERFACE(QEFIGeometryMeshFaceInterface, QEFIGeometryMeshTopoInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeometryMeshFace", 0x1f51f20a2133380a, 0xbdf94daf3dd028b7)
    virtual MeshIds getElementIds() = 0;
    virtual void setElementIds(const MeshIds& elementIds) = 0;
    virtual void setNeighbours(const QEFSequence<MeshTopoPtr>& neighbours) = 0;
    virtual QEFSequence<MeshTopoPtr> getNeighbours() = 0;
    virtual void removeNeighbour(const MeshTopoPtr& neighbour) = 0;
    virtual QEFSequence<QEFSequence<MeshTopoPtr>> getEdgeLoops() = 0;
    virtual void clearEdgeLoops() = 0;
    virtual void addEdgeLoop(const QEFSequence<MeshTopoPtr>& loop) = 0;
    // Takes each edge out of every loop once; loops left empty go.
    virtual void removeEdges(const QEFSequence<MeshTopoPtr>& edges) = 0;
    // Both act on the first occurrence of `edge` only.
    virtual void replaceEdge(const MeshTopoPtr& edge, const QEFSequence<MeshTopoPtr>& replacements) = 0;
    virtual void insertEdgesAfter(const MeshTopoPtr& edge, const QEFSequence<MeshTopoPtr>& edges) = 0;
    virtual QEFSequence<MeshTopoPtr> getAllEdges() = 0;
    virtual MeshFaceTopoData getTopoData() = 0;
    virtual void restoreTopoData(const MeshFaceTopoData& data) = 0;
};

} // namespace kvr::zolt::plugin::geometry
