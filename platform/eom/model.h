// The way into the object model. One service is object factory, project and undo/redo state; the project holds the
// open model.
#pragma once

#include "eom/entityreference.h"
#include "eom/object.h"

#include <cstdint>
#include <string>

namespace QEF::EOM {

class IEOMAssemblyInterface;
class IEOMGeometryInterface;
class IEOMGeomTieConnectorRepInterface;
class IEOMGeomTieInterface;
class IEOMInstanceInterface;

// The partner of a one-dimensional profile of the geometry core.
class IEOMProfile1DInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMProfile1DInterface, IEOMObjectInterface, "QEF.EOM.IEOMProfile1D")

    virtual void setPersistentId(const std::string& persistentId) = 0;
    virtual std::string getPersistentId() = 0;
};

class IEOMProfile1DContainerInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMProfile1DContainerInterface, IEOMObjectInterface, "QEF.EOM.IEOMProfile1DContainer")

    virtual QEFSequence<QEFSmartPointer<IEOMProfile1DInterface>> getProfiles() = 0;
};

class IEOMModelInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMModelInterface, IEOMObjectInterface, "QEF.EOM.IEOMModel")

    // A new part or assembly, placed in the root assembly. The answer is that first instance.
    virtual QEFSmartPointer<IEOMInstanceInterface> addPart(const UnicodeString& name) = 0;
    virtual QEFSmartPointer<IEOMInstanceInterface> addAssembly(const UnicodeString& name) = 0;
    virtual QEFSmartPointer<IEOMAssemblyInterface> getRootAssembly() = 0;
    // The instances directly in the root assembly.
    virtual QEFSequence<QEFSmartPointer<IEOMInstanceInterface>> getInstances() = 0;

    // The lookups by persistent id pass over deleted objects.
    virtual QEFSmartPointer<IEOMGeometryInterface> findGeometryByPersistentId(const std::string& persistentId) = 0;
    virtual QEFSequence<QEFSmartPointer<IEOMGeomTieConnectorRepInterface>>
    findTieConnectors(const std::string& persistentId) = 0;
    virtual QEFSmartPointer<IEOMGeomTieInterface> findGeomTie(const std::string& persistentId) = 0;

    virtual IEOMObjectSequence getDressupMappingList() = 0;
    virtual QEFSmartPointer<IEOMProfile1DContainerInterface> getProfile1DContainer() = 0;
};

class IEOMObjectFactoryInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEOMObjectFactoryInterface, QEFIServiceInterface, "QEF.EOM.IEOMObjectFactory")

    // A new object of a type of `TypeName`. Parts, assemblies, instances, bodies and geometries are made by their
    // owners.
    virtual QEFSmartPointer<IEOMObjectInterface> createObject(const UnicodeString& typeName, const UnicodeString& name,
                                                              const QEFSmartPointer<IEOMObjectInterface>& parent) = 0;
    // The object that a persistent object stores, deleted or not; empty for anything else.
    virtual QEFSmartPointer<IEOMObjectInterface> getObject(const QEFIService& persistentObject) = 0;
    // The object that owns the reference.
    virtual QEFSmartPointer<IEOMObjectInterface> getObject(const CAEData::EntityReference& reference) = 0;
    // Throws when no object has the id.
    virtual QEFSmartPointer<IEOMObjectInterface> openObjectByGUID(const QEFUUID& guid) = 0;
};

class IEOMProjectInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEOMProjectInterface, QEFIServiceInterface, "QEF.EOM.IEOMProject")

    // Empty while no model is open.
    virtual QEFSmartPointer<IEOMModelInterface> getModel() = 0;
};

class IEOMUndoRedoInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEOMUndoRedoInterface, QEFIServiceInterface, "QEF.EOM.IEOMUndoRedo")

    // The application's undo setting, as last copied here.
    virtual void setUndoSetting(std::int64_t setting) = 0;
    virtual std::int64_t getUndoSetting() = 0;
    virtual void getUndoRedoState(bool& undoing, bool& redoing) = 0;
    // Whether a step is being undone or redone.
    virtual bool getUndoRedoFlag() = 0;
};

} // namespace QEF::EOM
