// The services of the geometry plug-in that outlive a document.
#pragma once

#include "eom/entityreference.h"
#include "geomutil/forward.h"

#include <string>

namespace kvr::zolt::plugin::geometry {

class QEFIGeomCommonServiceInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeomCommonServiceInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeomCommonService")
    virtual QEFResult_22_3 getGeomSession(QEFSmartPointer<QEFIGeomSessionInterface>& session) = 0;

    // The geometry object of a reference's private id, made on first request. It holds the user attributes.
    virtual QEFResult_22_3 getEOMObject(const EntityReference& reference,
                                        QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry) = 0;

    // The display object registered under an id.
    virtual QEFResult_22_3 getEntityById(int vtkId, QEFSmartPointer<appfw::IEntityInterface>& entity) = 0;

    // The entity that the geometry core knows by this name; empty when there is none.
    virtual QEFSmartPointer<appfw::IEntityInterface> getEntityByName(const std::string& name) = 0;

    // Each call gives a new object. Once it has done its work it is the undo command of that step.
    virtual QEFIService getBulkTransformService() = 0;
    virtual QEFIService getBulkCloneService() = 0;
};

class QEFIGeomBulkCloneInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeomBulkCloneInterface, QEFIServiceInterface, "kvr.zolt.plugin.geometry.QEFIGeomBulkClone")
    virtual QEFResult_22_3 cloneEntities(const QEFSmartPointer<appfw::IEntityListInterface>& bodies,
                                         QEFSequence<EntityReference>& copies) = 0;
};

class QEFIGeomBulkTransformInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeomBulkTransformInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeomBulkTransform")

    // `matrix` is 4x4, row by row, with the translation in the last column.
    virtual QEFResult_22_3 transformEntities(const QEFSmartPointer<appfw::IEntityListInterface>& bodies,
                                             const QEFSequence<double>& matrix) = 0;
};

// Takes back or repeats the latest step of the geometry core, whatever made it.
class QEFIGeomPluginBusLogicInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeomPluginBusLogicInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeomPluginBusLogic")
    virtual QEFResult_22_3 undo() = 0;
    virtual QEFResult_22_3 redo() = 0;
};

class QEFIGeomInitiliazerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeomInitiliazerInterface, QEFIServiceInterface, "kvr.zolt.plugin.geometry.QEFIGeomInitiliazer")

    // The type name of a registered type id, such as "Simulation.FEM.Node" for a mesh node. Fails for an unknown id.
    virtual QEFResult_22_3 getRegisteredTypeName(int typeId, std::string& name) = 0;
};

} // namespace kvr::zolt::plugin::geometry
