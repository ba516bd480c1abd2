// Joins a node with the interfaces under which it is handed out.
#pragma once

#include "eom/extension.h"
#include "host/objectmodel/node.h"
#include "host/objectmodel/project.h"
#include "host/support/callmonitor.h"

namespace kvr::zolt::host::objectmodel {

// The operations of IEOMObjectInterface for an interface that extends it. They stand apart from `Object` because the
// application's entities have operations of the same names.
template <typename Interface>
class ObjectFace : public Interface
{
public:
    UnicodeString getName() override { return node().name(); }
    QEFUUID getGuid() override { return guidOfSerial(node().serial()); }
    int getTypeId() override { return node().type().id; }
    RecordPtr getPersistentObject() override { return node().record(); }
    ObjectPtr getParent() override { return objectOf(node().parent()); }
    bool isSameObject(const QEFSmartPointer<EOM::IEOMCoreObjectInterface>& other) override
    {
        return nodeOf(other) == &node();
    }
    bool isDeleted() override { return !node().isLive(); }

    void setName(const UnicodeString& name) override
    {
        HOST_THROWING();
        node().rename(name);
    }

    std::uint64_t getModificationStamp() override { return node().status().stamp; }
    void propagateOperation(std::uint64_t changeStamp, std::uint64_t updateStamp) override
    {
        node().weighOperation(changeStamp, updateStamp);
    }
    void prepare() override { HOST_THROWING(); }
    void notifyModified() override { node().markModified(); }
    EOM::UpdateState getUpdateState() override
    {
        return node().status().tracked ? EOM::UpdateState::Tracked : EOM::UpdateState::Independent;
    }
    void markStale() override { node().status().tracked = true; }
    void clearStale() override { node().status().tracked = false; }
    bool isUpToDate() override { return node().status().upToDate; }
    void setUpToDate(bool upToDate) override { node().status().upToDate = upToDate; }
    bool isGeometryLoaded() override { return node().status().geometryLoaded; }

    EOM::IEOMObjectSequence getChildren() override
    {
        HOST_THROWING();
        return sequenceOf<EOM::IEOMObjectInterface>(node().children());
    }

    EOM::IEOMObjectSequence getChildrenOfType(const UnicodeString& typeName) override
    {
        HOST_THROWING();
        return sequenceOf<EOM::IEOMObjectInterface>(node().relativesOfType(typeName));
    }

    void moveTo(const ObjectPtr& parent) override
    {
        HOST_THROWING();
        node().moveUnder(requireNode(parent));
    }

    void setUserAttribute(const UnicodeString& name, const QEFAny_22_3& value) override
    {
        HOST_THROWING();
        node().setAttribute(name, value);
    }

    QEFAny_22_3 getUserAttribute(const UnicodeString& name) override
    {
        HOST_THROWING();
        const QEFAny_22_3* value = node().findAttribute(name);
        return value ? *value : QEFAny_22_3();
    }

    void removeUserAttribute(const UnicodeString& name) override
    {
        HOST_THROWING();
        node().removeAttribute(name);
    }

    void getUserAttributeNames(QEFSequence<UnicodeString>& names, QEFSequence<QEFAny_22_3>& values) override
    {
        HOST_THROWING();
        names = {};
        values = {};
        for (const auto& [name, value] : node().attributes()) {
            names.append(name);
            values.append(value);
        }
    }

protected:
    ~ObjectFace() = default;
    virtual Node& node() = 0;
};

template <typename Interface, typename... OtherFaces>
class Object : public QEFObject<ObjectFace<Interface>, OtherFaces...>, public Node
{
public:
    explicit Object(ObjectType type) : Node(type) {}

    EOM::IEOMObjectInterface* object() final { return static_cast<Interface*>(this); }

private:
    Node& node() final { return *this; }
};

// An object that aggregates its display object, which one of the project's extension factories makes.
template <typename Base, auto factory>
class Extended : public Base
{
public:
    using Base::Base;

    int getInterface(const QEFUUID& id, void** part) override
    {
        return Base::getInterface(id, part) == InterfaceFound ? InterfaceFound : m_extension.getInterface(id, part);
    }

private:
    void onAttached() override
    {
        const auto& maker = this->project().extensionFactories.*factory;
        if (!maker)
            return;
        QEFSmartPointer<EOM::IEOMExtensionInterface> extension;
        maker->createExtension(extension);
        if (!m_extension.attach(this->object(), std::move(extension)).isOk())
            refuse("The display object cannot be aggregated.");
    }

    QEF::Framework::QEFAggregate m_extension;
};

// A new object, owned by `parent`.
template <typename Class, typename... Arguments>
QEFSmartPointer<Class> create(Node& parent, const UnicodeString& name, Arguments&&... arguments)
{
    Project& project = parent.project();
    const auto object = makeObject<Class>(std::forward<Arguments>(arguments)...);
    object->attach(project, &parent, name);
    return object;
}

} // namespace kvr::zolt::host::objectmodel
