// What every entity of the geometry service core answers, and what those in its topology graph add.
// An entity object is a handle: once its entity is deleted, its operations fail.
#pragma once

#include "gsc/types.h"

namespace kvr::zolt::gsc {

class QEFIVTKEntityInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIVTKEntityInterface, QEFIServiceInterface, "kvr.zolt.gsc.QEFIVTKEntity")
    virtual QEFResult_22_3 GetVTKID(int& vtkId) = 0;
    virtual QEFResult_22_3 GetEntityType(VTKEntityType& type) = 0;
    // Only an instance changes its type, to say what kind of master it has.
    virtual QEFResult_22_3 SetEntityType(VTKEntityType type) = 0;
    // A unique text that, like the VTK id, survives undo and redo.
    virtual QEFResult_22_3 GetPersistentID(std::string& persistentId) = 0;
};

// Given to RemoveParent, removes every parent.
inline constexpr int allParents = -1000;

// Assemblies, instances, parts, bodies, regions, faces, fins, edges, sub-edges and vertices. The graph has no cycles.
class QEFIVTKTopologyEntityInterface : public QEFIVTKEntityInterface
{
    QEF_INTERFACE(QEFIVTKTopologyEntityInterface, QEFIVTKEntityInterface, "kvr.zolt.gsc.QEFIVTKTopologyEntity")
    // Fails, leaving the colour alone, for an entity that has none.
    virtual QEFResult_22_3 GetColor(GSCColor& color) = 0;
    virtual QEFResult_22_3 SetColor(const GSCColor& color) = 0;
    virtual QEFResult_22_3 GetEntityInfo(GSCEntityInfo& info) = 0;
    // The body that the entity belongs to.
    virtual QEFResult_22_3 GetOwnerID(int& bodyId) = 0;

    // Direct links only. A body's first parent is its part.
    virtual QEFResult_22_3 GetChildren(GSCLongList& childIds) = 0;
    virtual QEFResult_22_3 GetParents(GSCLongList& parentIds) = 0;

    // Each edits one side of a link; the caller keeps both sides in step.
    virtual QEFResult_22_3 AddChild(int childId) = 0;
    virtual QEFResult_22_3 RemoveChild(int childId) = 0;
    virtual QEFResult_22_3 AddParent(int parentId) = 0;
    virtual QEFResult_22_3 RemoveParent(int parentId) = 0;
};

} // namespace kvr::zolt::gsc
