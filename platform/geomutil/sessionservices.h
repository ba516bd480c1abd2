// Two records that the geometry session keeps for the application and that display objects feed.
// Both are called from the workers of a parallel load.
#pragma once

#include "eom/entityreference.h"
#include "qef/qef.h"

namespace kvr::zolt::plugin::geometry {

// Which ids each drawn list of a region holds, so that a selected id can be highlighted.
class QEFIGeomVTKId2HighlightIdxMapServiceInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeomVTKId2HighlightIdxMapServiceInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeomVTKId2HighlightIdxMapService")
    virtual QEFResult_22_3 clearMap() = 0;
    virtual QEFResult_22_3 removeIdLists(int vtkId) = 0;
    virtual QEFResult_22_3 addIdList(int vtkId, const EntityReference& list, const QEFSequence<int>& ids) = 0;
    virtual QEFResult_22_3 setOwner(int vtkId, const QEFIService& owner) = 0;
};

enum class EntityUpdateKind : int;

// Which bodies the display still has to catch up with.
class QEFIGeomModelUpdateStatusManagerServiceInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeomModelUpdateStatusManagerServiceInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeomModelUpdateStatusManagerService")
    virtual QEFResult_22_3 markEntitiesUpdated(EntityUpdateKind kind, const QEFSequence<int>& bodyIds) = 0;

    // The display has taken everything of this entity.
    virtual QEFResult_22_3 notifyUpdateStatus(int vtkId) = 0;
    virtual QEFResult_22_3 markEntitiesDeleted(const QEFSequence<int>& bodyIds) = 0;
};

} // namespace kvr::zolt::plugin::geometry
