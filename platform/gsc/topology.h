// A body and what it is made of: body > (regions) > faces > fins > edges > vertices.
// A fin is one face's use of an edge. Sub-edges are curves imprinted on an edge or a face without dividing it.
#pragma once

#include "gsc/entity.h"
#include "gsc/tessellation.h"

namespace kvr::zolt::gsc {

class QEFIVTKVertexInterface : public QEFIVTKTopologyEntityInterface
{
    QEF_INTERFACE(QEFIVTKVertexInterface, QEFIVTKTopologyEntityInterface, "kvr.zolt.gsc.QEFIVTKVertex")
    virtual QEFResult_22_3 GetPointStruct(GSCPointStruct& position) = 0;
};

class QEFIVTKEdgeInterface : public QEFIVTKTopologyEntityInterface
{
    QEF_INTERFACE(QEFIVTKEdgeInterface, QEFIVTKTopologyEntityInterface, "kvr.zolt.gsc.QEFIVTKEdge")
    virtual QEFResult_22_3
    GetTessellationEdgeInterface(QEFSmartPointer<QEFIGSCTessellationEdgeInterface>& tessellation) = 0;
    virtual QEFResult_22_3 GetTypebyFin(EdgeFinType& type) = 0;
    virtual QEFResult_22_3 IsSuppressed(bool& suppressed) = 0;
    // Whether the edge carries sub-edges.
    virtual QEFResult_22_3 IsFlagged(bool& flagged) = 0;
    virtual QEFResult_22_3 GetSubEdgeIds(GSCLongList& subEdgeIds) = 0;
    // A closed edge has no second vertex.
    virtual QEFResult_22_3 GetEndVertices(QEFSmartPointer<QEFIVTKVertexInterface>& start,
                                          QEFSmartPointer<QEFIVTKVertexInterface>& end) = 0;

    // The point half way along the edge.
    virtual QEFResult_22_3 GetMidPoint(GSCPointStruct& point) = 0;
    // The unit tangent, and the curve parameter, at the place of the edge nearest to the point.
    virtual QEFResult_22_3 GetDirectionAtPoint(const GSCPointStruct& point, GSCPointStruct& direction) = 0;
    virtual QEFResult_22_3 GetParameterAtPoint(const GSCPointStruct& point, double& parameter) = 0;
    virtual QEFResult_22_3 EvaluateAtParameter(double parameter, GSCPointStruct& tangent, GSCPointStruct& position) = 0;
};

class QEFIVTKSubEdgeInterface : public QEFIVTKEdgeInterface
{
    QEF_INTERFACE(QEFIVTKSubEdgeInterface, QEFIVTKEdgeInterface, "kvr.zolt.gsc.QEFIVTKSubEdge")
    // The edge or face that carries the sub-edge.
    virtual QEFResult_22_3 GetHostEntityID(int& hostId) = 0;
    // The vertices and sub-vertices at its ends.
    virtual QEFResult_22_3 GetEndVertexIds(GSCLongList& vertexIds) = 0;
};

class QEFIVTKFaceInterface : public QEFIVTKTopologyEntityInterface
{
    QEF_INTERFACE(QEFIVTKFaceInterface, QEFIVTKTopologyEntityInterface, "kvr.zolt.gsc.QEFIVTKFace")
    // Fails for a face that could not be meshed.
    virtual QEFResult_22_3
    GetTessellationFaceInterface(QEFSmartPointer<QEFIGSCTessellationFaceInterface>& tessellation) = 0;
    // Whether the face lies between two regions.
    virtual QEFResult_22_3 IsShared(bool& shared) = 0;
    // The sub-edges that lie inside the face.
    virtual QEFResult_22_3 GetSubEdgeIds(GSCLongList& subEdgeIds) = 0;
    // The member faces are the face itself and those joined to it across suppressed edges; a lone face has none.
    virtual QEFResult_22_3 HasMemberFaces(bool& hasMembers) = 0;
    virtual QEFResult_22_3 GetMemberFaceIDs(GSCLongList& faceIds) = 0;

    // The point of the face nearest to the middle of its parameter range.
    virtual QEFResult_22_3 GetMidPoint(GSCPointStruct& point) = 0;
    // The outward unit normal, and the surface parameters, at the place of the surface nearest to the point.
    virtual QEFResult_22_3 GetDirectionAtPoint(const GSCPointStruct& point, GSCPointStruct& direction) = 0;
    virtual QEFResult_22_3 GetParametersAtPoint(const GSCPointStruct& point, GSCPoint2D& parameters) = 0;
    virtual QEFResult_22_3 EvaluateAtParameters(const GSCPoint2D& parameters, GSCSurfaceEvaluation& evaluation) = 0;
};

// One cell of a solid or faceted solid body.
class QEFIVTKRegionInterface : public QEFIVTKTopologyEntityInterface
{
    QEF_INTERFACE(QEFIVTKRegionInterface, QEFIVTKTopologyEntityInterface, "kvr.zolt.gsc.QEFIVTKRegion")
    virtual QEFResult_22_3 GetFaceIds(GSCLongList& faceIds) = 0;
    // The edges that also bound another region.
    virtual QEFResult_22_3 GetSharedEdgeIds(GSCLongList& edgeIds) = 0;
};

class QEFIVTKBodyInterface : public QEFIVTKTopologyEntityInterface
{
    QEF_INTERFACE(QEFIVTKBodyInterface, QEFIVTKTopologyEntityInterface, "kvr.zolt.gsc.QEFIVTKBody")
    virtual QEFResult_22_3
    GetTessellationBodyInterface(QEFSmartPointer<QEFIGSCTessellationBodyInterface>& tessellation) = 0;
    virtual QEFResult_22_3 GetName(UnicodeString& name) = 0;
    virtual QEFResult_22_3 SetName(const UnicodeString& name) = 0;

    // Whether the body has more than one region.
    virtual QEFResult_22_3 IsMultiCellularSolid(bool& multiCellular) = 0;
    virtual QEFResult_22_3 GetRegionList(GSCLongList& regionIds) = 0;
    virtual QEFResult_22_3 GetRegions(QEFSequence<QEFSmartPointer<QEFIVTKEntityInterface>>& regions) = 0;
    // Suppressed edges and vertices are left out.
    virtual QEFResult_22_3 GetFaces(GSCLongList& faceIds) = 0;
    virtual QEFResult_22_3 GetEdges(GSCLongList& edgeIds) = 0;
    virtual QEFResult_22_3 GetVertices(GSCLongList& vertexIds) = 0;

    virtual QEFResult_22_3 GetTieIds(GSCLongList& tieIds) = 0;
    // Whether the body carries sub-edges.
    virtual QEFResult_22_3 IsFlagged(bool& flagged) = 0;
};

} // namespace kvr::zolt::gsc
