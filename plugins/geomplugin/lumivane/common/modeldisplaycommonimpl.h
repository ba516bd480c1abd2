// The base of every display-object class: it answers the interfaces of the class's generated base from a DisplayObject,
// or with the answer that fits most classes. A class supplies initialize, getTypeId, getTypeTag and
// getTypeDisplayText, and overrides what is particular to it.
#pragma once

#include "appfw/measuring.h"
#include "appfw/transform.h"
#include "ddm/item.h"
#include "eom/extension.h"
#include "eom/geometry.h"
#include "lumivane/common/displayobject.h"
#include "lumivane/common/recording.h"
#include "lumivane/common/userattributes.h"
#include "lumivane/generated/bases.h"

#include <type_traits>

namespace kvr::zolt::plugin::geometry {

template <class Base>
class ModelDisplayCommonImpl : public Base, public DisplayObject
{
public:
    using Result = QEFResult_22_3;
    using EntityPtr = appfw::EntityPtr;
    using GeometryPtr = QEFSmartPointer<EOM::IEOMGeometryInterface>;

    ModelDisplayCommonImpl(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
        : Base(factoryAccess), DisplayObject(model, vtkId)
    {}

    appfw::IEntityInterface& entity() final { return *this; }
    QEFIGeometryDisplayEntityInterface& displayEntity() final { return *this; }
    QEFIObjectIdManagerInterface& idManager() final { return *this; }

    // QEFIGeometryDisplayEntityInterface
    void setModelAndId(const DisplayModelPtr& model, int vtkId) override
    {
        m_displayModel = model;
        m_vtkId = vtkId;
    }
    DisplayModelPtr getDisplayModel() override { return m_displayModel; }
    int getVTKId() override { return m_vtkId; }
    std::string getPersistentId() override { return DisplayObject::getPersistentId(); }
    DisplayEntityPtr findDisplayEntity(int vtkId) override { return DisplayObject::findDisplayEntity(vtkId); }
    Result removeEntity(int vtkId) override { return DisplayObject::removeEntity(vtkId); }
    Result refresh() override { return {}; }
    void buildDisplayIdLists() override {}
    Result setColor(int color) override
    {
        DisplayObject::setColor(color);
        return {};
    }
    void clear() override { DisplayObject::clear(); }
    Result reparent(const QEFIService&) override { return {}; }
    void notifyChanged() override {}
    void setInstance(const QEFIService& instance) override
    {
        m_instance = quietCast<baseplugin::IInstanceInterface>(instance);
    }
    bool hasPreviousEOMInfo() override { return false; }
    GeometryIdRecord takePreviousEOMInfo() override { return {}; }
    GeometryIdRecord getEOMInfo() override { return {}; }
    void unregisterFromModel() override { DisplayObject::unregisterFromModel(); }
    int getRegistrationId() override { return m_vtkId; }
    void setGeometryLoaded(bool) override {}
    bool isDeferred() override { return false; }

    // QEFIObjectIdManagerInterface
    Result getEntityById(const EntityReference& reference, PersistentObjectPtr& object) override
    {
        object = {};
        return askModel(&QEFIObjectIdManagerInterface::getEntityById, reference, object);
    }
    Result getEntityByReference(const EntityReference& reference, GeometryPtr& geometry) override
    {
        geometry = {};
        return askModel(&QEFIObjectIdManagerInterface::getEntityByReference, reference, geometry);
    }
    Result getEntityByPersistentId(const std::string& persistentId, GeometryPtr& geometry) override
    {
        geometry = {};
        return askModel(&QEFIObjectIdManagerInterface::getEntityByPersistentId, persistentId, geometry);
    }
    Result getPersistentIdByReference(const EntityReference& reference, std::string& persistentId) override
    {
        persistentId.clear();
        return askModel(&QEFIObjectIdManagerInterface::getPersistentIdByReference, reference, persistentId);
    }
    Result getPersistentIdById(int vtkId, std::string& persistentId) override
    {
        persistentId.clear();
        return askModel(&QEFIObjectIdManagerInterface::getPersistentIdById, vtkId, persistentId);
    }
    Result getIdByPersistentId(const std::string& persistentId, int& vtkId) override
    {
        return askModel(&QEFIObjectIdManagerInterface::getIdByPersistentId, persistentId, vtkId);
    }
    Result bindEntityToId(int vtkId, const EntityPtr& entity) override
    {
        return askModel(&QEFIObjectIdManagerInterface::bindEntityToId, vtkId, entity);
    }

    // IEntityInterface: identity and scripts
    UnicodeString getName() override { return m_name; }
    EntityReference getEntityReference() override { return referenceOwnedBy(getReferenceOwner()); }
    UnicodeString getEntityTypeName() override { return toUnicode(getTypeTag()); }
    UnicodeString getScriptTypeName() override { return {}; }
    UnicodeString getPropertyChangeScript(const appfw::NamedArguments&) override { return {}; }
    UnicodeString getScriptReference(UnicodeString& script) override
    {
        return DisplayObject::getScriptReference(script);
    }
    Result expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container) override
    {
        DisplayObject::expandToEntityRefList(container);
        return {};
    }
    std::string getInterfaceName() override { return "kvr.zolt.appfw.IEntity"; }
    QEFIService supportsInterface(const std::string& name) override
    {
        const bool supported =
            isCommonInterfaceName(name) ||
            (offers<appfw::IMeasurableDistanceInterface> && name == "kvr.zolt.appfw.IMeasurableDistance") ||
            (offers<appfw::IMeasurableAngleInterface> && name == "kvr.zolt.appfw.IMeasurableAngle") ||
            (offers<appfw::IMeasurableRadiusInterface> && name == "kvr.zolt.appfw.IMeasurableRadius") ||
            (offers<appfw::ITransformableInterface> && name == "kvr.zolt.appfw.ITransformable") ||
            (offers<appfw::IClonableInterface> && name == "kvr.zolt.appfw.IClonable");
        return supported ? EntityPtr(&entity()) : EntityPtr();
    }

    // IEntityInterface: the tree. Children are not told apart by type.
    EntityPtr getParent() override { return m_parent; }
    appfw::EntityListPtr getChildList() override { return static_cast<appfw::IEntityListInterface*>(this); }
    appfw::EntityListPtr getChildListOfType(const std::string&) override { return getChildList(); }
    EntityPtr findChildByName(const UnicodeString& fullName) override
    {
        return DisplayObject::findChildByName(fullName);
    }
    Result addChild(const EntityPtr& child, const UnicodeString& name) override
    {
        DisplayObject::addChild(child, name);
        return {};
    }
    Result removeChild(const EntityPtr& child) override
    {
        DisplayObject::removeChild(child);
        return {};
    }
    Result setParent(const EntityPtr& parent) override
    {
        m_parent = parent;
        return {};
    }
    Result deleteEntity(appfw::CommandPtr&) override { return DisplayObject::deleteEntity(); }
    UnicodeString getPath() override { return DisplayObject::getPath(); }
    QEFSequence<std::string> getChildTypeNames() override { return {}; }
    std::int64_t getChildCount() override { return getChildCountOfType({}); }
    std::int64_t getGrandchildCount() override { return DisplayObject::getGrandchildCount(); }
    bool hasChildren() override { return hasChildrenOfType({}); }
    bool hasGrandchildren() override { return getGrandchildCount() != 0; }
    std::int64_t getChildCountOfType(const std::string&) override { return getCount(); }
    std::int64_t getGrandchildCountOfType(const std::string&) override { return 0; }
    bool hasChildrenOfType(const std::string&) override { return getCount() != 0; }
    bool hasGrandchildrenOfType(const std::string&) override { return false; }

    // IEntityInterface: properties
    Result hasPropertyValue(const std::string& name, bool& hasValue) override
    {
        return DisplayObject::hasPropertyValue(name, hasValue);
    }
    Result hasOwnPropertyValue(const std::string& name, bool& hasValue) override
    {
        return DisplayObject::hasPropertyValue(name, hasValue);
    }
    Result setProperty(const std::string& name, const QEFAny_22_3& value, appfw::CommandPtr&) override
    {
        return DisplayObject::setProperty(name, value);
    }
    Result getProperty(const appfw::NamedArguments& properties, appfw::CommandPtr& command) override
    {
        command = {};
        return setProperties(properties);
    }
    Result getProperties(const std::string& name, QEFAny_22_3& value) override
    {
        return DisplayObject::getProperties(name, value);
    }

    // IEntityListInterface and IEntityIteratorInterface: an object is the list of its children, and its own iterator.
    QEFSequence<std::string> getEntityTypeNames() override { return {}; }
    QEFSmartPointer<CAEData::IEntityReferenceConstListInterface> getReferenceList() override { return {}; }
    QEFSequence<EntityPtr> getEntities() override { return DisplayObject::getEntities(); }
    std::int64_t getCount() override { return std::ssize(m_children); }
    QEFSmartPointer<appfw::IEntityIteratorInterface> first() override
    {
        m_childCursor = m_children.begin();
        return static_cast<appfw::IEntityIteratorInterface*>(this);
    }
    bool contains(const EntityPtr& entity) override { return entity && m_children.contains(entity->getName()); }
    bool next(EntityPtr& child) override { return DisplayObject::next(child); }
    bool skip(int count) override { return DisplayObject::skip(count); }

    // IRecordableInterface
    appfw::RecordableCall getRecordReference() override { return makeGetByFullNameCommand(&entity()); }
    Result getRecordContent(QEFSmartPointer<appfw::IRecordableContentIteratorInterface>&) override
    {
        return Result::notImplemented();
    }

    // I3DItemInterface: nothing to draw
    ddm::ItemKind getItemKind() override { return ddm::ItemKind::Undrawn; }
    Result getDisplayAttributes(QEFSequence<ddm::AttributeKind>&, QEFSequence<ddm::DisplayAttributeValue>&) override
    {
        return {};
    }
    void takeUpdateState(ddm::UpdateState&) override {}
    Result getDisplayProfiles(QEFSequence<EntityReference>&, QEFSequence<ddm::DisplayProfileRecord>&) override
    {
        return {};
    }
    Result getTessellation(QEFSequence<QEFFloat3>&) override { return {}; }
    Result getItemNormals(QEFSequence<int>&, QEFSequence<QEFFloat3>&) override { return {}; }
    Result getPointPrimitives(const EntityReference&, int&, int&, QEFSequence<int>&,
                              ddm::DisplayAttributeValue&) override
    {
        return {};
    }
    Result getPrimitives(const EntityReference&, int&, QEFSequence<int>&, QEFSequence<int>&,
                         ddm::DisplayAttributeValue&) override
    {
        return {};
    }
    Result appendItemReferences(QEFSequence<EntityReference>&) override { return {}; }
    EntityReference getPickEntity(const EntityReference& picked, int) override { return picked; }
    Result registerDisplayProperties() override { return DisplayObject::registerDisplayProperties(); }

    // The interfaces from here on are ones that only some classes have. Their operations are not marked `override`:
    // each overrides where Base has the interface, and is a plain member elsewhere.

    // ICutableInterface, IRemovableInterface, IShowHideInterface
    bool isCutable() { return false; }
    bool isCutAllowed(bool& needsConfirmation)
    {
        needsConfirmation = false;
        return true;
    }
    bool isRemovable(bool& needsConfirmation)
    {
        needsConfirmation = false;
        return m_displayModel && m_displayModel->isEntityRemovable(m_vtkId);
    }
    bool isShowHideEnabled() { return false; }

    // QEFIGeometryIdHandlerInterface, for an object without sub-items
    Result getVTKIdFromReference(const EntityReference& reference, int& vtkId)
    {
        vtkId = reference.privateId;
        return {};
    }
    Result resolveReference(const EntityReference&, EntityReference& resolved)
    {
        resolved = {};
        return {};
    }
    Result applyIdList(const QEFSequence<int>&, std::int64_t) { return Result::notImplemented(); }
    Result reservedIdOperation() { return Result::notImplemented(); }

    // QEFIGeomDisplayTessHelperInterface, IPFWSupportInterface
    QEFSmartPointer<appfw::IEntRefInterface> getEntityRef() { return DisplayObject::getEntityRef(); }
    Result appendVertexItemReferences(QEFSequence<EntityReference>&) { return {}; }
    PersistentObjectPtr getPFWObject() { return DisplayObject::getPFWObject(); }

    // IUserAttributesInterface
    Result setUserAttribute(const UnicodeString& name, const QEFAny_22_3& value)
    {
        return userAttributes().set(name, value);
    }
    Result removeUserAttribute(const UnicodeString& name) { return userAttributes().remove(name); }
    Result getUserAttributes(QEFSequence<UnicodeString>& names, QEFSequence<QEFAny_22_3>& values)
    {
        return userAttributes().get(names, values);
    }
    bool supportsUserAttributes() { return true; }

private:
    template <class Interface>
    static constexpr bool offers = std::is_base_of_v<Interface, Base>;

    UserAttributes userAttributes()
    {
        return {entity(), offers<EOM::IEOMExtensionInterface> ? UserAttributes::Holder::Aggregator
                                                              : UserAttributes::Holder::GeometryObject};
    }
};

} // namespace kvr::zolt::plugin::geometry
