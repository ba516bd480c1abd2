// The state and behaviour that all display objects share: a VTK id in a display model, a place in the entity tree,
// a name and a colour. ModelDisplayCommonImpl connects it to the interfaces of each class.
//
// Operations named after an interface operation implement it. Where a class may have replaced one, they call it
// through entity() or displayEntity().
#pragma once

#include "appfw/baseplugin.h"
#include "appfw/entity.h"
#include "ddm/displayrecords.h"
#include "lumivane/interfaces/displaymodel.h"
#include "lumivane/interfaces/idmanager.h"

#include <functional>
#include <map>
#include <string>

namespace kvr::zolt::plugin::geometry {

using PersistentObjectPtr = QEFSmartPointer<CAEData::IPersistentObjectInterface>;

// What becomes of the caller's container when the factory makes no new one.
enum class WhenNoContainerIsMade
{
    EmptyIt,
    KeepTheOld,
};

class DisplayObject
{
public:
    static constexpr int noColor = -1;

    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    virtual appfw::IEntityInterface& entity() = 0;
    virtual QEFIGeometryDisplayEntityInterface& displayEntity() = 0;
    virtual QEFIObjectIdManagerInterface& idManager() = 0;

    // The first load from the geometry, once model and id are set.
    virtual QEFResult_22_3 initialize() = 0;
    virtual int getTypeId() = 0;
    virtual int getSubId() { return 0; }
    virtual std::string getTypeTag() = 0;
    virtual int getColor() { return m_color; }
    virtual appfw::EntityPtr getParentEntity() { return m_parent; }

    // The owning part, and that part's first instance. The viewport knows entities under the second.
    virtual PersistentObjectPtr getReferenceOwner();
    virtual PersistentObjectPtr getInstanceReferenceOwner();

    // How a property sheet shows the primitives of a profile.
    virtual QEFResult_22_3 getPropertSheetByProfile(int /*typeId*/, int /*subId*/, ddm::DisplayAttributeValue&)
    {
        return {};
    }

    // Kept free for the application.
    virtual appfw::EntityPtr reservedEntityQuery() { return {}; }
    virtual QEFResult_22_3 reservedOperation() { return {}; }

protected:
    DisplayObject(DisplayModelPtr model, int vtkId);
    virtual ~DisplayObject();

    // Lifecycle
    DisplayEntityPtr findDisplayEntity(int vtkId);
    QEFResult_22_3 removeEntity(int vtkId);
    QEFResult_22_3 deleteEntity();
    // deleteEntity for what is no topology. The object stays as it is, for its manager to delete if that can.
    QEFResult_22_3 refuseDeletion();
    void unregisterFromModel();
    void unregisterChildren();
    void clear();
    QEFResult_22_3 registerDisplayProperties();

    // Tree
    void addChild(const appfw::EntityPtr& child, const UnicodeString& name);
    void removeChild(const appfw::EntityPtr& child);
    bool eraseChild(const UnicodeString& name);
    void removeAllChildren();
    appfw::EntityPtr findChildByName(const UnicodeString& fullName);
    UnicodeString getPath();
    std::int64_t getGrandchildCount();
    QEFSequence<appfw::EntityPtr> getEntities();
    bool next(appfw::EntityPtr& child);
    bool skip(int count);
    // setParent for objects that take their parent once; an instance stands for its master.
    QEFResult_22_3 adoptParentOnce(const appfw::EntityPtr& parent);
    // Bodies and regions let go of children of this one type only.
    static bool isDetachableChild(const appfw::EntityPtr& child);

    // Properties and scripts
    void setColor(int color);
    QEFResult_22_3 hasPropertyValue(const std::string& name, bool& hasValue);
    QEFResult_22_3 setProperty(const std::string& name, const QEFAny_22_3& value);
    QEFResult_22_3 setProperties(const appfw::NamedArguments& properties);
    QEFResult_22_3 getProperties(const std::string& name, QEFAny_22_3& value);
    UnicodeString getScriptReference(UnicodeString& script);
    // What the model calls the type tag, and a kind of the core; empty without a model.
    UnicodeString typeTagDisplayText();
    UnicodeString kindDisplayText(gsc::VTKEntityType kind);
    static bool isCommonInterfaceName(const std::string& name);

    // References
    EntityReference referenceOwnedBy(QEFIService owner);
    void expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container);
    // The same for an owner that is no entity of the object model, and for an object that its parent holds.
    void expandWithoutContainer(QEFSmartPointer<appfw::IEntRefInterface>& container,
                                WhenNoContainerIsMade whenNoneIsMade = WhenNoContainerIsMade::EmptyIt);
    void expandUnderParent(QEFSmartPointer<appfw::IEntRefInterface>& container);
    void expandUnderParentInstance(QEFSmartPointer<appfw::IEntRefInterface>& container);
    // Whether the platform offers the service that makes containers.
    static bool canMakeContainers();
    QEFSmartPointer<appfw::IEntRefInterface> getEntityRef();
    PersistentObjectPtr getPFWObject();
    std::string getPersistentId();
    // The parent when it is a part, or without a parent the part that the core names.
    PersistentObjectPtr parentPartOwner();
    // The parent when it is an instance.
    PersistentObjectPtr parentInstanceOwner();
    // The instance that was set, else the first one of the parent part; and the owner that prefers it.
    QEFSmartPointer<baseplugin::IInstanceInterface> getInstance();
    PersistentObjectPtr ownInstanceOwner();

    // The model's id manager answers for every display object.
    template <class... Parameters, class... Arguments>
    QEFResult_22_3 askModel(QEFResult_22_3 (QEFIObjectIdManagerInterface::*operation)(Parameters...),
                            Arguments&... arguments)
    {
        const auto manager = quietCast<QEFIObjectIdManagerInterface>(m_displayModel);
        return manager ? (manager.get()->*operation)(arguments...) : noDelegate();
    }
    QEFResult_22_3 forwardIdListToModel(const QEFSequence<int>& vtkIds, std::int64_t argument);

    // Children are walked in descending order of their names.
    using Children = std::map<UnicodeString, appfw::EntityPtr, std::greater<>>;

    DisplayModelPtr m_displayModel;
    int m_vtkId; // 0 once detached from the geometry
    Children m_children;
    Children::iterator m_childCursor = m_children.end(); // one for all who iterate
    appfw::EntityPtr m_parent;
    UnicodeString m_name;
    int m_color = noColor;         // 0xRRGGBB
    int m_originalColor = noColor; // the first that was set
    QEFSmartPointer<baseplugin::IInstanceInterface> m_instance;

private:
    void discardRegistrations();
    Children takeChildren();
    bool removeDescendant(int vtkId);
    QEFResult_22_3 removeEveryChild();
    QEFSmartPointer<EOM::IEOMPartInterface> findPartInCore();
    static QEFResult_22_3 noDelegate();
};

} // namespace kvr::zolt::plugin::geometry
