// The face that every object of a model turns to the application: a node of the entity tree with a name and
// properties, and the small interfaces by which commands learn what else it can do.
#pragma once

#include "appfw/command.h"
#include "appfw/records.h"
#include "eom/entityreference.h"
#include "qef/qef.h"

#include <cstdint>
#include <string>

namespace QEF::PersistenceFW::CAEData {
class IPersistentObjectInterface;
}

namespace kvr::zolt::appfw {

class IEntityInterface;
class IEntityListInterface;

using EntityPtr = QEFSmartPointer<IEntityInterface>;
using EntityListPtr = QEFSmartPointer<IEntityListInterface>;

class IEntityInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntityInterface, QEFIServiceInterface, "kvr.zolt.appfw.IEntity", 0x6040592948cf3822,
                  0x9fdf71dd8aaf61e3)
    virtual UnicodeString getName() = 0;
    virtual EntityReference getEntityReference() = 0;
    // The type tag, such as "BODY".
    virtual UnicodeString getEntityTypeName() = 0;
    // The word for the type in recorded scripts, such as "Solid".
    virtual UnicodeString getScriptTypeName() = 0;
    // The script lines that replay a change of properties that has just been made.
    virtual UnicodeString getPropertyChangeScript(const NamedArguments& changes) = 0;
    // Answers the entity's script variable; `script` receives the lines that set it.
    virtual UnicodeString getScriptReference(UnicodeString& script) = 0;
    // A reference object for the entity's owner that holds the entity as its member.
    virtual QEFResult_22_3 expandToEntityRefList(QEFSmartPointer<IEntRefInterface>& container) = 0;
    virtual UnicodeString getTypeDisplayText() = 0;

    virtual EntityPtr getParent() = 0;
    virtual EntityListPtr getChildList() = 0;
    virtual EntityListPtr getChildListOfType(const std::string& typeName) = 0;
    // Descends one level for each component of the name.
    virtual EntityPtr findChildByName(const UnicodeString& fullName) = 0;
    virtual QEFResult_22_3 addChild(const EntityPtr& child, const UnicodeString& name) = 0;
    virtual QEFResult_22_3 removeChild(const EntityPtr& child) = 0;
    virtual QEFResult_22_3 setParent(const EntityPtr& parent) = 0;
    virtual QEFResult_22_3 deleteEntity(CommandPtr& command) = 0;
    virtual UnicodeString getPath() = 0;

    // Dotted name of the interface under which the entity is handed out.
    virtual std::string getInterfaceName() = 0;
    virtual QEFSequence<std::string> getChildTypeNames() = 0;
    // The entity itself when it offers the interface of that dotted name, else empty.
    virtual QEFIService supportsInterface(const std::string& name) = 0;

    virtual QEFResult_22_3 hasPropertyValue(const std::string& name, bool& hasValue) = 0;
    // As hasPropertyValue, but a value inherited from a parent does not count.
    virtual QEFResult_22_3 hasOwnPropertyValue(const std::string& name, bool& hasValue) = 0;
    virtual QEFResult_22_3 setProperty(const std::string& name, const QEFAny_22_3& value, CommandPtr& command) = 0;
    // Despite its name this *writes* the listed properties, in order, up to the first failure.
    virtual QEFResult_22_3 getProperty(const NamedArguments& properties, CommandPtr& command) = 0;
    // Reads one property.
    virtual QEFResult_22_3 getProperties(const std::string& name, QEFAny_22_3& value) = 0;

    virtual std::int64_t getChildCount() = 0;
    virtual std::int64_t getGrandchildCount() = 0;
    virtual bool hasChildren() = 0;
    virtual bool hasGrandchildren() = 0;
    virtual std::int64_t getChildCountOfType(const std::string& typeName) = 0;
    virtual std::int64_t getGrandchildCountOfType(const std::string& typeName) = 0;
    virtual bool hasChildrenOfType(const std::string& typeName) = 0;
    virtual bool hasGrandchildrenOfType(const std::string& typeName) = 0;
};

class IEntityIteratorInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntityIteratorInterface, QEFIServiceInterface, "kvr.zolt.appfw.IEntityIterator", 0x4ef205c79bad3835,
                  0xa11b746ecefc8e18)
    // False at the end.
    virtual bool next(EntityPtr& entity) = 0;
    // Moves to the entity `count` places after the *first*; false when there is none.
    virtual bool skip(int count) = 0;
};

class IEntityListInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntityListInterface, QEFIServiceInterface, "kvr.zolt.appfw.IEntityList", 0x75d3ea47af9735a9,
                  0xb5c460f63fbaf46a)
    virtual QEFSequence<std::string> getEntityTypeNames() = 0;
    virtual QEFSmartPointer<CAEData::IEntityReferenceConstListInterface> getReferenceList() = 0;
    virtual QEFSequence<EntityPtr> getEntities() = 0;
    virtual std::int64_t getCount() = 0;
    // An iterator that stands before the first entity.
    virtual QEFSmartPointer<IEntityIteratorInterface> first() = 0;
    virtual bool contains(const EntityPtr& entity) = 0;
};

class ICutableInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(ICutableInterface, QEFIServiceInterface, "kvr.zolt.appfw.ICutable", 0x8a30fdddd9893354,
                  0x8d3eb3d5bd7c37a5)
    virtual bool isCutable() = 0;
    virtual bool isCutAllowed(bool& needsConfirmation) = 0;
};

class IRemovableInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IRemovableInterface, QEFIServiceInterface, "kvr.zolt.appfw.IRemovable", 0xc8bbfb66af78381f,
                  0xaac823248f36c277)
    virtual bool isRemovable(bool& needsConfirmation) = 0;
};

class IShowHideInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IShowHideInterface, QEFIServiceInterface, "kvr.zolt.appfw.IShowHide", 0x94020040a20b34f7,
                  0x911a4816d5c07848)
    virtual bool isShowHideEnabled() = 0;
};

// Offered by the entities that make up the hierarchy of an assembly.
class IHAEntInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IHAEntInterface, QEFIServiceInterface, "kvr.zolt.appfw.IHAEnt", 0x760617534c5f3150,
                  0x8e44012befa8b34d)
    virtual bool isHierarchyEntity() = 0;
};

class IPFWSupportInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IPFWSupportInterface, QEFIServiceInterface, "kvr.zolt.appfw.IPFWSupport", 0xa9cde85852593fcb,
                  0xb998ad0a12832300)
    // The record under which the persistence framework stores the entity.
    virtual QEFSmartPointer<CAEData::IPersistentObjectInterface> getPFWObject() = 0;
};

class IRecordableInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IRecordableInterface, QEFIServiceInterface, "kvr.zolt.appfw.IRecordable", 0x3b44f68e2edc3e06,
                  0xb16ba5355f082c2a)
    // Empty when the entity cannot be named.
    virtual RecordableCall getRecordReference() = 0;
    virtual QEFResult_22_3 getRecordContent(QEFSmartPointer<IRecordableContentIteratorInterface>& content) = 0;
};

// Named values that users attach to an entity.
class IUserAttributesInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IUserAttributesInterface, QEFIServiceInterface, "kvr.zolt.appfw.IUserAttributes", 0x363120edb5073ff9,
                  0x83ba183662a1b700)
    virtual QEFResult_22_3 setUserAttribute(const UnicodeString& name, const QEFAny_22_3& value) = 0;
    virtual QEFResult_22_3 removeUserAttribute(const UnicodeString& name) = 0;
    // Reads the values of `names`; when `names` comes in empty it receives the names of all attributes.
    virtual QEFResult_22_3 getUserAttributes(QEFSequence<UnicodeString>& names, QEFSequence<QEFAny_22_3>& values) = 0;
    virtual bool supportsUserAttributes() = 0;
};

} // namespace kvr::zolt::appfw
