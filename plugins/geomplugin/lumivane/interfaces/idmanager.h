// Conversions between the names of a piece of geometry: entity reference, VTK id, persistent id and object-model
// object. The display model answers them, and so does every display object.
#pragma once

#include "appfw/entity.h"

#include <cstdint>
#include <string>

namespace QEF::EOM {
class IEOMGeometryInterface;
}

namespace kvr::zolt::plugin::geometry {

class QEFIObjectIdManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIObjectIdManagerInterface, QEFIServiceInterface, "kvr.zolt.plugin.geometry.QEFIObjectIdManager",
                  0xb0fddd7eabec3161, 0x9c5774ec1aaff40e)
    // The persistence record of what getEntityByReference finds.
    virtual QEFResult_22_3 getEntityById(const EntityReference& reference,
                                         QEFSmartPointer<CAEData::IPersistentObjectInterface>& object) = 0;
    // The owning body makes the geometry object when it does not exist yet.
    virtual QEFResult_22_3 getEntityByReference(const EntityReference& reference,
                                                QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry) = 0;
    virtual QEFResult_22_3 getEntityByPersistentId(const std::string& persistentId,
                                                   QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry) = 0;
    virtual QEFResult_22_3 getPersistentIdByReference(const EntityReference& reference, std::string& persistentId) = 0;
    virtual QEFResult_22_3 getPersistentIdById(int vtkId, std::string& persistentId) = 0;
    virtual QEFResult_22_3 getIdByPersistentId(const std::string& persistentId, int& vtkId) = 0;
    virtual QEFResult_22_3 bindEntityToId(int vtkId, const appfw::EntityPtr& entity) = 0;
};

class QEFIGeometryIdHandlerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeometryIdHandlerInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeometryIdHandler", 0x1af27590449430dc, 0xac565b62937bc39e)
    virtual QEFResult_22_3 getVTKIdFromReference(const EntityReference& reference, int& vtkId) = 0;
    // Turns the reference of a picked primitive into that of the entity behind it.
    virtual QEFResult_22_3 resolveReference(const EntityReference& reference, EntityReference& resolved) = 0;
    // Handed on to the geometry session unread.
    virtual QEFResult_22_3 applyIdList(const QEFSequence<int>& vtkIds, std::int64_t argument) = 0;
    virtual QEFResult_22_3 reservedIdOperation() = 0;
};

} // namespace kvr::zolt::plugin::geometry
