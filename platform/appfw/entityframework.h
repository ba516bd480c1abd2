// The faces of the entity framework service: plug-ins register their managers with it, and everybody asks it for the
// entity behind a reference.
#pragma once

#include "eom/entityreference.h"
#include "qef/qef.h"

namespace QEF::PersistenceFW::CAEData {
class IEntityReferenceConstListInterface;
}

namespace kvr::zolt::appfw {

class IEntityInterface;
class IEntityListInterface;
class IEntityManagerInterface;
class IInterfaceProviderInterface;

class ITypeBufferInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(ITypeBufferInterface, QEFIServiceInterface, "kvr.zolt.appfw.ITypeBuffer")
    // Non-zero when the manager was registered. A key may be registered more than once.
    virtual int registerType(const UnicodeString& typeKey, const QEFSmartPointer<IEntityManagerInterface>& manager) = 0;
    // Drops the key's manager and its provider; an unknown key is no error.
    virtual void unregisterType(const UnicodeString& typeKey) = 0;
};

class IInterfaceAdapterManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IInterfaceAdapterManagerInterface, QEFIServiceInterface, "kvr.zolt.appfw.IInterfaceAdapterManager")
    // The provider will be asked for the entities of a type that the type buffer already knows.
    virtual QEFResult_22_3 registerProvider(const UnicodeString& typeKey,
                                            const QEFSmartPointer<IInterfaceProviderInterface>& provider) = 0;
};

class IRootManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IRootManagerInterface, QEFIServiceInterface, "kvr.zolt.appfw.IRootManager")
    // The entity that a reference names, from the provider of its registered type; empty when there is none.
    virtual QEFSmartPointer<IEntityInterface> getEntityForObject(const EntityReference& reference) = 0;
    // The entity that stands for an object, such as the owner of a reference; empty when there is none.
    virtual QEFSmartPointer<IEntityInterface> getEntityForObject(const QEFIService& object) = 0;
    // The entities of those references that resolve, in order. A type name that is not empty keeps only that type.
    virtual QEFSmartPointer<IEntityListInterface>
    getEntitiesForReferences(const QEFSmartPointer<CAEData::IEntityReferenceConstListInterface>& references,
                             const std::string& typeName) = 0;
    // "a/b/c" gives "a" and "b/c"; a leading separator is skipped and reported as `isAbsolute`.
    virtual void splitFullName(const UnicodeString& fullName, UnicodeString& first, UnicodeString& remainder,
                               bool& isAbsolute) = 0;
};

// Offered by entities whose recorded name is not simply their path.
class IEntityFullNameInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntityFullNameInterface, QEFIServiceInterface, "kvr.zolt.appfw.IEntityFullName", 0x1c6a727d8d463cb5,
                  0xbbf0a7ec014409f8)
    virtual UnicodeString getFullName(const UnicodeString& path) = 0;
};

} // namespace kvr::zolt::appfw
