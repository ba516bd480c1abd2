// A part, an assembly or an instance as an entity of the application's tree.
#pragma once

#include "appfw/entity.h"
#include "geomutil/entitytypes.h"
#include "host/framework/lists.h"
#include "host/objectmodel/node.h"
#include "host/support/callmonitor.h"

#include <algorithm>
#include <vector>

namespace kvr::zolt::host::objectmodel {

// Properties are kept as attributes of the node. These entities are neither recorded nor deleted here.
template <typename Interface>
class TreeEntity : public Interface
{
public:
    using EntityPtr = appfw::EntityPtr;
    using Entities = QEFSequence<EntityPtr>;

    UnicodeString getName() override { return node().name(); }
    // Only the record and the type id identify the entity; the other two parts are always zero.
    EntityReference getEntityReference() override { return {node().record(), node().type().id, 0, 0}; }
    UnicodeString getEntityTypeName() override
    {
        return toUnicode(plugin::geometry::GeomUtilGetTypeNameById(node().type().id));
    }
    UnicodeString getTypeDisplayText() override { return getEntityTypeName(); }
    std::string getInterfaceName() override { return "kvr.zolt.appfw.IEntity"; }
    // The entity answers for its own interface name with itself, and for any other name with an
    // empty pointer.
    QEFIService supportsInterface(const std::string& name) override
    {
        return name == getInterfaceName() ? EntityPtr(this) : nullptr;
    }

    UnicodeString getScriptTypeName() override { return {}; }
    UnicodeString getPropertyChangeScript(const appfw::NamedArguments&) override { return {}; }
    UnicodeString getScriptReference(UnicodeString&) override { return {}; }
    QEFResult_22_3 expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    QEFResult_22_3 setParent(const EntityPtr&) override { return QEFResult_22_3::notImplemented(); }
    QEFResult_22_3 deleteEntity(appfw::CommandPtr&) override { return QEFResult_22_3::notImplemented(); }

    // Asks placeInTree() and not node(), so a class that overrides the former moves its entity in
    // the tree. The result is empty at the top, and getPath() relies on that.
    EntityPtr getParent() override { return quietCast<appfw::IEntityInterface>(objectOf(placeInTree().parent())); }

    // Builds the path from the top down by recursion. An entity Frame without a parent gives
    // "/Model Files/Frame", and Bolt below it gives "/Model Files/Frame/Bolt". The last part is
    // the name of placeInTree(), which can differ from getName().
    UnicodeString getPath() override
    {
        const EntityPtr parent = getParent();
        return (parent ? parent->getPath() : UnicodeString(u"/Model Files")) + u'/' + placeInTree().name();
    }

    appfw::EntityListPtr getChildList() override { return makeEntityList(childrenOfType({})); }
    appfw::EntityListPtr getChildListOfType(const std::string& typeName) override
    {
        return makeEntityList(childrenOfType(typeName));
    }
    std::int64_t getChildCount() override { return getChildCountOfType({}); }
    std::int64_t getGrandchildCount() override { return getGrandchildCountOfType({}); }
    bool hasChildren() override { return getChildCount() != 0; }
    bool hasGrandchildren() override { return getGrandchildCount() != 0; }
    // Every count builds the filtered list anew, so its cost grows with the number of children.
    std::int64_t getChildCountOfType(const std::string& typeName) override { return childrenOfType(typeName).size(); }
    bool hasChildrenOfType(const std::string& typeName) override { return getChildCountOfType(typeName) != 0; }
    bool hasGrandchildrenOfType(const std::string& typeName) override
    {
        return getGrandchildCountOfType(typeName) != 0;
    }

    // The type filters the grandchildren only; children of every type are walked. Two children
    // with three and one matching children of their own give 4.
    std::int64_t getGrandchildCountOfType(const std::string& typeName) override
    {
        std::int64_t count = 0;
        for (const EntityPtr& child : childrenOfType({}))
            count += child->getChildCountOfType(typeName);
        return count;
    }

    QEFSequence<std::string> getChildTypeNames() override { return getChildList()->getEntityTypeNames(); }

    // Takes a path relative to this entity. "Frame/Bolt" splits at index 5: the child named
    // "Frame" is asked for "Bolt". A leading slash would make the first name empty, so a result of
    // getPath() does not fit here.
    EntityPtr findChildByName(const UnicodeString& fullName) override
    {
        const int separator = fullName.indexOf(u'/');
        const UnicodeString name = separator < 0 ? fullName : fullName.tempSubString(0, separator);
        for (const EntityPtr& child : childrenOfType({})) {
            // The first child with the name settles the search. If the rest of the path is not
            // found below it, later namesakes are not tried.
            if (child->getName() == name)
                return separator < 0 ? child : child->findChildByName(UnicodeString(fullName, separator + 1));
        }
        return {};
    }

    // A folder that is made anew takes the place of its namesake.
    QEFResult_22_3 addChild(const EntityPtr& child, const UnicodeString& name) override
    {
        HOST_FALLIBLE();
        // Tested before the erasure, so a null child leaves an existing namesake in place.
        if (!child)
            return QEFResult_22_3::notImplemented();
        // Compares the names given to addChild(), not what the entities call themselves, and does
        // not reach the children from members().
        std::erase_if(m_added, [&](const AddedChild& added) { return added.name == name; });
        m_added.push_back({name, child});
        return {};
    }

    QEFResult_22_3 removeChild(const EntityPtr& child) override
    {
        HOST_FALLIBLE();
        // Only added children can go this way. A child from members() stays, and the result is the
        // same whether or not anything matched.
        std::erase_if(m_added, [&](const AddedChild& added) { return added.entity == child; });
        return {};
    }

    QEFResult_22_3 hasPropertyValue(const std::string& name, bool& hasValue) override
    {
        // Nothing is inherited from a parent, so both questions have the same answer.
        return hasOwnPropertyValue(name, hasValue);
    }

    QEFResult_22_3 hasOwnPropertyValue(const std::string& name, bool& hasValue) override
    {
        hasValue = node().findAttribute(toUnicode(name)) != nullptr;
        return {};
    }

    // Leaves the command argument untouched, so the caller gets nothing to undo the change with.
    QEFResult_22_3 setProperty(const std::string& name, const QEFAny_22_3& value, appfw::CommandPtr&) override
    {
        HOST_FALLIBLE();
        node().setAttribute(toUnicode(name), value);
        return {};
    }

    // Writes the given properties, in spite of its name. It stops at the first failure, and the
    // pairs before that one stay written.
    QEFResult_22_3 getProperty(const appfw::NamedArguments& properties, appfw::CommandPtr& command) override
    {
        for (const auto& [name, value] : properties) {
            if (const QEFResult_22_3 result = setProperty(name, value, command); !result.isOk())
                return result;
        }
        return {};
    }

    // Reads the single attribute of that name. When there is none, the value argument keeps what
    // the caller had in it.
    QEFResult_22_3 getProperties(const std::string& name, QEFAny_22_3& value) override
    {
        HOST_FALLIBLE();
        const QEFAny_22_3* stored = node().findAttribute(toUnicode(name));
        if (!stored)
            return QEFResult_22_3::notImplemented();
        value = *stored;
        return {};
    }

protected:
    // Protected, so that an object cannot be deleted from outside through a pointer to this base.
    ~TreeEntity() = default;

    virtual Node& node() = 0;
    // The node whose name and parent give the entity's path: a master stands where its first instance does.
    virtual Node& placeInTree() { return node(); }
    // The children that follow from the object model, as opposed to those that were added.
    virtual Entities members() { return {}; }

    // Drops only what addChild() stored; children from members() follow the object model and
    // remain.
    void releaseAddedChildren() { m_added.clear(); }

private:
    struct AddedChild
    {
        // The key by which addChild() replaces an entry. findChildByName() does not use it, but
        // compares getName() of the entity.
        UnicodeString name;
        EntityPtr entity;
    };

    // An empty type name takes every child.
    Entities childrenOfType(const std::string& typeName)
    {
        // Children of the model come first and added ones follow in the order of their adding;
        // findChildByName() prefers the former among namesakes for that reason.
        Entities children = members();
        for (const AddedChild& added : m_added)
            children.append(added.entity);
        if (!typeName.empty())
            std::erase_if(children.edit(), [tag = toUnicode(typeName)](const EntityPtr& child) {
                // The tag is compared with the type's name as text, so it has to match exactly,
                // including case.
                return child->getEntityTypeName() != tag;
            });
        return children;
    }

    std::vector<AddedChild> m_added;
};

} // namespace kvr::zolt::host::objectmodel
