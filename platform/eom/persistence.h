// The persistence framework: the stored record behind each object of the object model.
// A record is an object of its own and owns entity references. Unlike the object model, it fails by result.
#pragma once

#include "eom/entityreference.h"
#include "qef/qef.h"

#include <string>

namespace QEF::PersistenceFW::CAEData {

// Binds a stored part, body or geometry to its entity in the geometry core.
struct GeometryIdRecord
{
    int vtkId = 0;
    std::string persistentId;

    bool operator==(const GeometryIdRecord&) const = default;
};

class IPersistentObjectInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IPersistentObjectInterface, QEFIServiceInterface, "QEF.PersistenceFW.CAEData.IPersistentObject")

    // The registered type id.
    virtual QEFResult_22_3 getTypeId(int& typeId) = 0;
    virtual QEFResult_22_3 getParent(QEFSmartPointer<IPersistentObjectInterface>& parent) = 0;
    virtual QEFResult_22_3 setParent(const QEFSmartPointer<IPersistentObjectInterface>& parent, bool notify) = 0;
    // The object of the object model that this record stores.
    virtual QEFResult_22_3 getObject(QEFIService& object) = 0;
    // Deletes the object and all it owns for good, bypassing the trash bin.
    virtual QEFResult_22_3 deleteObject() = 0;
    virtual QEFResult_22_3 isSame(const QEFSmartPointer<IPersistentObjectInterface>& other, bool& same) = 0;
};

class IGeometryInterface : public IPersistentObjectInterface
{
    QEF_INTERFACE(IGeometryInterface, IPersistentObjectInterface, "QEF.PersistenceFW.CAEData.IGeometry")

    virtual QEFResult_22_3 getGeometryId(GeometryIdRecord& record) = 0;
};

class IGeomBodyInterface : public IPersistentObjectInterface
{
    QEF_INTERFACE(IGeomBodyInterface, IPersistentObjectInterface, "QEF.PersistenceFW.CAEData.IGeomBody")

    // Changes the VTK id of the body's record alone.
    virtual QEFResult_22_3 setVTKId(int vtkId) = 0;
    virtual QEFResult_22_3 setGeometryId(const GeometryIdRecord& record) = 0;
    virtual QEFResult_22_3 getGeometryId(GeometryIdRecord& record) = 0;
};

class IPartInterface : public IPersistentObjectInterface
{
    QEF_INTERFACE(IPartInterface, IPersistentObjectInterface, "QEF.PersistenceFW.CAEData.IPart")

    virtual QEFResult_22_3 getGeomBodies(QEFSequence<QEFSmartPointer<IGeomBodyInterface>>& bodies) = 0;
    virtual QEFResult_22_3 setGeometryId(const GeometryIdRecord& record) = 0;
    virtual QEFResult_22_3 getGeometryId(GeometryIdRecord& record) = 0;
};

class IModelInterface : public IPersistentObjectInterface
{
    QEF_INTERFACE(IModelInterface, IPersistentObjectInterface, "QEF.PersistenceFW.CAEData.IModel")
};

class IPersistenceSessionInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IPersistenceSessionInterface, QEFIServiceInterface, "QEF.PersistenceFW.CAEData.IPersistenceSession")

    // Succeeds with an empty pointer while no model is open.
    virtual QEFResult_22_3 getCurrentModel(QEFSmartPointer<IModelInterface>& model) = 0;
};

class IPFWInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IPFWInterface, QEFIServiceInterface, "QEF.PersistenceFW.CAEData.IPFW")

    virtual QEFResult_22_3 getPersistenceSession(QEFSmartPointer<IPersistenceSessionInterface>& session) = 0;
    // Offers `displayText` as a default name for objects of the type, numbered within `contextType` from `firstNumber`.
    virtual QEFResult_22_3 registerTypeDisplayName(const UnicodeString& typeName, const UnicodeString& contextType,
                                                   const UnicodeString& displayText, int firstNumber, bool unique) = 0;
    // Declares that objects of the type live under objects of `ownerType`.
    virtual QEFResult_22_3 registerOwnerType(const UnicodeString& typeName, const UnicodeString& ownerType) = 0;
};

using IGeometrySequence = QEFSequence<QEFSmartPointer<IGeometryInterface>>;

} // namespace QEF::PersistenceFW::CAEData

namespace kvr::zolt {
using CAEData::GeometryIdRecord;
}
