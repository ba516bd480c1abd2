// Read-only questions to the geometry service core. Lookups and topology queries may run on many threads at once.
// An unknown id is a failure; lists handed out replace what the caller's list held.
#pragma once

#include "gsc/entity.h"

namespace kvr::zolt::gsc {

class GSCIQueryToolInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(GSCIQueryToolInterface, QEFIServiceInterface, "kvr.zolt.gsc.GSCIQueryTool")
    // Empties the pointer when it fails.
    virtual QEFResult_22_3 GetEntityByID(int vtkId, QEFSmartPointer<QEFIVTKEntityInterface>& entity) = 0;
    virtual QEFResult_22_3 GetEntityTypeByID(int vtkId, VTKEntityType& type) = 0;

    // The entities of a type at any depth below the id, each once, without the suppressed ones.
    virtual QEFResult_22_3 GSCGetVTKTopologyChildren(int vtkId, VTKEntityType type, GSCLongList& childIds) = 0;
    // The suppressed edges or vertices below the id.
    virtual QEFResult_22_3 GetTopologyIdsOfType(int vtkId, VTKEntityType type, GSCLongList& suppressedIds) = 0;
    // The nearest entities of a type above the id; the first of them, or success with 0 when there is none.
    // A body is its own parent of type Body.
    virtual QEFResult_22_3 GetTopologyParents(int vtkId, VTKEntityType type, GSCLongList& parentIds) = 0;
    virtual QEFResult_22_3 GetTopologyParent(int vtkId, VTKEntityType type, int& parentId) = 0;
    // Whether the entity is suppressed.
    virtual QEFResult_22_3 queryEntityFlag(int vtkId, bool& suppressed) = 0;
    // The hard points that lie on the entity.
    virtual QEFResult_22_3 GetAttachedEntityIds(int vtkId, GSCLongList& attachedIds) = 0;
    // The face-pair groups that hold a face of the body or region.
    virtual QEFResult_22_3 GetFacePairGroupsOfBody(int vtkId, GSCLongList& groupIds) = 0;
    // Whether the last operation deleted anything.
    virtual QEFResult_22_3 QueryDeleteState(bool& deleted) = 0;
    // One record for each id that is a body.
    virtual QEFResult_22_3 GetBodyDisplayRecords(const GSCLongList& bodyIds,
                                                 QEFSequence<GSCBodyDisplayRecord>& records) = 0;

    virtual QEFResult_22_3 MeasureDistance(int firstId, int secondId, GSCPointStruct& onFirst, GSCPointStruct& onSecond,
                                           double& distance) = 0;
    // The angle in radians between the tangents of two edges at the picked points. Each tangent points from the
    // place where the two tangent lines meet, or come closest, towards its pick.
    virtual QEFResult_22_3 MeasureAngle(const MeasurePickData& first, const MeasurePickData& second, double& angle,
                                        GSCPointStruct& intersection, GSCPointStruct& firstTangent,
                                        GSCPointStruct& secondTangent) = 0;
    // The circle of curvature of an edge at the picked point, and its diameter through that point.
    virtual QEFResult_22_3 MeasureCircle(const MeasurePickData& pick, GSCPointStruct& onEdge, GSCPointStruct& opposite,
                                         GSCPointStruct& center, double& diameter) = 0;
    virtual QEFResult_22_3 ProjectPointOnEntity(int vtkId, const GSCPointStruct& point, GSCPointStruct& projection) = 0;
    // The common centre of circular or elliptic edges, the axis of each, and a point on the first.
    virtual QEFResult_22_3 GetCenter(const GSCLongList& edgeIds, GSCPointStruct& center,
                                     QEFSequence<GSCPointStruct>& directions, GSCPointStruct& onEdge) = 0;

    // The face, edge or vertex below the owner that passes through the point. Where faces meet there, the one whose
    // normal is closest to the given one.
    virtual QEFResult_22_3 FindFaceInOwner(int ownerId, const GSCPointStruct& point, const GSCPointStruct& normal,
                                           int& faceId) = 0;
    virtual QEFResult_22_3 FindEdgeInOwner(int ownerId, const GSCPointStruct& point, int& edgeId) = 0;
    virtual QEFResult_22_3 GetVertexIDOfEntity(int ownerId, const GSCPointStruct& point, int& vertexId) = 0;
    // The hard point at the position on a target entity or tie.
    virtual QEFResult_22_3 GetHardPointBy3DPoint(int targetId, const GSCPointStruct& position, int& hardPointId) = 0;

    // The points that define a sketch entity, as u, v, u, v, ...; and the entity that they define.
    virtual QEFResult_22_3 GetSketchEntity2DPointSeq(int vtkId, VTKEntityType& type,
                                                     QEFSequence<double>& coordinates) = 0;
    virtual QEFResult_22_3 GetSketchEntityBy2DPointSeq(int sketchId, VTKEntityType type,
                                                       const QEFSequence<double>& coordinates, int& vtkId) = 0;
};

} // namespace kvr::zolt::gsc
