// Changes to the geometry service core. What is done inside an operation mark is one undo step.
// An operation that fails has changed nothing.
#pragma once

#include "gsc/types.h"

namespace kvr::zolt::gsc {

class QEFIVTKAssemblyModelInterface;
class QEFIVTKInstanceInterface;

class GSCIModifyToolInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(GSCIModifyToolInterface, QEFIServiceInterface, "kvr.zolt.gsc.GSCIModifyTool")
    // Temporary geometry to measure to, outside the undo history. The caller removes it again with DeleteVTKEntity or
    // the session's DestroyVTKEntity. The line runs on without end through its two points.
    virtual QEFResult_22_3 CreateVTKPoint(const GSCPointStruct& position, int& vtkId) = 0;
    virtual QEFResult_22_3 CreateVTKLine(int options, const GSCPointStruct& start, const GSCPointStruct& end,
                                         int partId, int& vtkId) = 0;
    virtual QEFResult_22_3 DeleteVTKEntity(int vtkId) = 0;

    // Both are made without links. The instance's placement has its axes in rows 0 to 2 and its origin in row 3.
    virtual QEFResult_22_3 CreateAssemblyModel(QEFSmartPointer<QEFIVTKAssemblyModelInterface>& assembly) = 0;
    virtual QEFResult_22_3 CreateInstance(const GSCMatrix& placement,
                                          QEFSmartPointer<QEFIVTKInstanceInterface>& instance) = 0;

    // The copy joins the body's part.
    virtual QEFResult_22_3 GSCModelingSolidCopy(int bodyId, int& copyId) = 0;

    // Deletes all the entities, or none.
    virtual QEFResult_22_3 GSCDeleteTopology(const GSCLongList& vtkIds) = 0;
    // Deletes what it can and lists the rest; fails when it could delete nothing.
    virtual QEFResult_22_3 GSCDeleteTopologies(const GSCLongList& vtkIds, GSCLongList& failedIds) = 0;
    // Joins the two edges that meet at each vertex; fails when it could remove no vertex.
    virtual QEFResult_22_3 GSCEdgeRemoveVertices(const GSCLongList& vertexIds, const GSCRemoveVertexOption& option,
                                                 GSCLongList& unremovedIds, GSCLongList& modifiedBodyIds) = 0;
    // Fails when none of the ids is a hard point.
    virtual QEFResult_22_3 GSCDeleteHardPoints(const GSCLongList& hardPointIds, GSCLongList& deletedIds) = 0;
    virtual QEFResult_22_3 GSCDeleteTiedEdges(const GSCLongList& tieIds) = 0;
    // Takes the bodies out of the ties. A tie that has nothing left to join is deleted.
    virtual QEFResult_22_3 GSCRemoveBodiesFromTies(const GSCLongList& tieIds, const GSCLongList& bodyIds,
                                                   GSCOperationResult& result) = 0;
};

} // namespace kvr::zolt::gsc
