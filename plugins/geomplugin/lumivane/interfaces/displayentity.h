// What a display object offers to the display model and to the geometry plug-in, beyond being an entity.
#pragma once

#include "appfw/entity.h"
#include "eom/persistence.h"

#include <string>

namespace kvr::zolt::plugin::geometry {

class QEFIGeometryDisplayEntityInterface;
class QEFIGeometryDisplayModelInterface;

using DisplayEntityPtr = QEFSmartPointer<QEFIGeometryDisplayEntityInterface>;
using DisplayModelPtr = QEFSmartPointer<QEFIGeometryDisplayModelInterface>;

class QEFIGeometryDisplayEntityInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeometryDisplayEntityInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeometryDisplayEntity", 0x287e765c0848371d, 0xa1e21ce7b3fdee1a)
    // Binds an object that was made as the extension of an object-model object.
    virtual void setModelAndId(const DisplayModelPtr& model, int vtkId) = 0;
    virtual DisplayModelPtr getDisplayModel() = 0;
    virtual int getVTKId() = 0;
    virtual std::string getPersistentId() = 0;
    // Searches this object and its descendants.
    virtual DisplayEntityPtr findDisplayEntity(int vtkId) = 0;
    // Detaches this object (0 or its own id) or a descendant from its geometry. Nothing is deleted in the core.
    virtual QEFResult_22_3 removeEntity(int vtkId) = 0;
    // Reloads after a geometry change. A body answers with a code that says what else has changed.
    virtual QEFResult_22_3 refresh() = 0;
    virtual void buildDisplayIdLists() = 0;
    // 0xRRGGBB. The core's colour stays.
    virtual QEFResult_22_3 setColor(int color) = 0;
    // Lets go of model, parent and children, so that no cycle of references is left.
    virtual void clear() = 0;
    // Moves the object to another part.
    virtual QEFResult_22_3 reparent(const QEFIService& newParent) = 0;
    virtual void notifyChanged() = 0;
    virtual void setInstance(const QEFIService& instance) = 0;

    // The geometry id of the owning part before the last reparent, which can be taken once, and as it is now.
    virtual bool hasPreviousEOMInfo() = 0;
    virtual CAEData::GeometryIdRecord takePreviousEOMInfo() = 0;
    virtual CAEData::GeometryIdRecord getEOMInfo() = 0;

    // Takes the object and its descendants out of the model's registry.
    virtual void unregisterFromModel() = 0;
    virtual int getRegistrationId() = 0;
    // A deferred object has no geometry in the core yet and is drawn from what the object model stored.
    virtual void setGeometryLoaded(bool loaded) = 0;
    virtual bool isDeferred() = 0;
};

class QEFIGeometryDisplayBodyInterface : public QEFIGeometryDisplayEntityInterface
{
    QEF_INTERFACE(QEFIGeometryDisplayBodyInterface, QEFIGeometryDisplayEntityInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeometryDisplayBody", 0x64631886246f390c, 0x9eab94274d9aea3a)
    virtual bool isMultiCellularSolid() = 0;
    virtual void markStale() = 0;
    // Takes the icon of a surface body from the update state of its object-model object.
    virtual void updateStaleState() = 0;
};

struct TypedIdList
{
    int typeId = 0; // registered type id
    QEFSequence<int> ids;
};

// Which faces, edges and vertices a region draws, by display category.
class QEFIGeomDisplayTessHelperInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeomDisplayTessHelperInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeomDisplayTessHelper", 0xc127d65965c13097, 0x8699c5a3b497c502)
    // The general face type and the general edge type give one list for each category.
    virtual QEFResult_22_3 getSubItemIds(int typeId, QEFSequence<TypedIdList>& lists) = 0;
    virtual QEFSmartPointer<appfw::IEntRefInterface> getEntityRef() = 0;
    // Sorts `ids` into the categories of a general type; those that belong to none go to `remainingIds`.
    virtual QEFResult_22_3 buildCategoryIdLists(int typeId, const QEFSequence<int>& ids,
                                                QEFSequence<TypedIdList>& lists, QEFSequence<int>& remainingIds) = 0;
    virtual QEFResult_22_3 appendVertexItemReferences(QEFSequence<EntityReference>& references) = 0;
};

} // namespace kvr::zolt::plugin::geometry
