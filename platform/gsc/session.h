// The session of the geometry service core: its undo history, what the last operation did, and lookups by text.
#pragma once

#include "gsc/entity.h"

namespace kvr::zolt::gsc {

class QEFIVTKAssemblyModelInterface;

// The sketch id that Undo and Redo take outside sketch editing.
inline constexpr int noSketch = -1;

class QEFIGSCSessionInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGSCSessionInterface, QEFIServiceInterface, "kvr.zolt.gsc.QEFIGSCSession")
    // Forgets which entities earlier operations left to be redrawn.
    virtual QEFResult_22_3 ClearRerenderEntities() = 0;
    // Forgets the black-board events of the last operation.
    virtual QEFResult_22_3 PrepareOperation() = 0;
    // Starts an operation. The geometry session's closeOperationMark ends it, given the mark.
    virtual QEFResult_22_3 OpenOperationMark(OperationMarkKind kind, int& mark) = 0;
    virtual QEFResult_22_3 Undo(int steps, int& sketchId) = 0;
    virtual QEFResult_22_3 Redo(int steps, int& sketchId) = 0;
    // Says that the open operation removes vertices from their edges.
    virtual QEFResult_22_3 setRemoveVertexMode(bool removing) = 0;
    // What the last operation did; readable until the next one starts.
    virtual QEFResult_22_3 getBBEvents(QEFSequence<GSCBBEvent>& events) = 0;

    // The top of the graph. Its first assembly child is the file's root assembly.
    virtual QEFResult_22_3 GetAssemblyModel(QEFSmartPointer<QEFIVTKAssemblyModelInterface>& model) = 0;
    // One record per id.
    virtual QEFResult_22_3 GetMasterRecords(const GSCLongList& masterIds, QEFSequence<GSCMasterRecord>& records) = 0;
    // The bodies that carry sub-edges.
    virtual QEFResult_22_3 GetFlaggedEntityList(GSCLongList& bodyIds) = 0;

    virtual QEFResult_22_3 GetEntityByPersistentID(const std::string& persistentId,
                                                   QEFSmartPointer<QEFIVTKEntityInterface>& entity) = 0;
    // A labeling is the text by which scripts name an entity; GetEntityIDByName finds the entity again.
    virtual QEFResult_22_3 GetEntityLabeling(int vtkId, std::string& labeling) = 0;
    virtual QEFResult_22_3 GetEntityIDByName(const std::string& labeling, int& vtkId) = 0;

    // Removes a temporary point or line, or an assembly with all that it holds.
    virtual QEFResult_22_3 DestroyVTKEntity(int vtkId) = 0;
};

} // namespace kvr::zolt::gsc
