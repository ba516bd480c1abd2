// The state that all objects of the object model share, and their tree of owners.
//
// A node keeps itself alive from `attach` to `discard`, so the tree's links are plain pointers. Afterwards it lives for
// as long as somebody holds it, but has no links and answers `isDeleted`.
#pragma once

#include "eom/object.h"
#include "host/objectmodel/history.h"

#include <cstdint>
#include <list>
#include <string_view>
#include <utility>
#include <vector>

namespace kvr::zolt::host::objectmodel {

class NameScope;
class Project;

using ObjectPtr = QEFSmartPointer<EOM::IEOMObjectInterface>;
using RecordPtr = QEFSmartPointer<CAEData::IPersistentObjectInterface>;

struct ObjectType
{
    std::u16string_view name; // a literal; empty for bodies and geometries, which nobody searches for by type
    int id = 0;

    // The type of that name, registered on first use.
    static ObjectType named(std::u16string_view name);
};

inline std::u16string_view viewOf(const UnicodeString& text)
{
    return {text.getBuffer(), static_cast<std::size_t>(text.length())};
}

// Fails an operation of the object model.
[[noreturn]] void refuse(const std::string& reason);

class Node
{
public:
    using Attribute = std::pair<UnicodeString, QEFAny_22_3>;

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual EOM::IEOMObjectInterface* object() = 0;

    void attach(Project& project, Node* parent, const UnicodeString& name);
    void discard();
    // Throws once the node is discarded.
    Project& project() const;

    const ObjectType& type() const { return m_type; }
    std::uint64_t serial() const { return m_serial; }
    const RecordPtr& record() const { return m_record; }
    const UnicodeString& name() const { return m_name; }
    void rename(const UnicodeString& name);

    Node* parent() const { return m_parent; }
    void moveUnder(Node& parent);
    // These leave the trashed ones out. Bodies and geometries come first.
    std::vector<Node*> children() const;
    virtual std::vector<Node*> otherChildren() const;
    std::vector<Node*> relativesOfType(const UnicodeString& typeName) const;
    void addReferrer(Node& referrer) { m_referrers.push_back(&referrer); }
    void removeReferrer(Node& referrer) { std::erase(m_referrers, &referrer); }

    // The entity of the geometry core that the node stands for, under which the project finds it.
    const GeometryIdRecord& binding() const { return m_binding; }
    void bind(const GeometryIdRecord& binding);
    void bindVtkId(int vtkId) { bind({vtkId, m_binding.persistentId}); }
    void bindPersistentId(const std::string& persistentId) { bind({m_binding.vtkId, persistentId}); }

    bool isLive() const;
    bool isTrashed() const { return m_trashed; }
    void setTrashed(bool trashed) { m_trashed = trashed; }

    const std::vector<Attribute>& attributes() const { return m_attributes; }
    const QEFAny_22_3* findAttribute(const UnicodeString& name) const;
    void setAttribute(const UnicodeString& name, const QEFAny_22_3& value);
    void removeAttribute(const UnicodeString& name);

    struct Status
    {
        std::uint64_t stamp = 0;
        bool tracked = false;
        bool upToDate = true;
        bool geometryLoaded = true;
    };
    Status& status() { return m_status; }

    // Count a change, or weigh an operation, together with the display extension if there is one.
    void markModified();
    void weighOperation(std::uint64_t changeStamp, std::uint64_t updateStamp);

protected:
    explicit Node(ObjectType type) : m_type(type) {}
    virtual ~Node() = default;

    virtual RecordPtr makeRecord();
    virtual void onAttached() {}
    // Where the node's name must be unique; null where it need not be.
    virtual NameScope* nameScope() { return nullptr; }
    // Lets go of every other object, which breaks the cycles among them.
    virtual void releaseLinks() {}

    // Changes a member so that undoing the running step changes it back.
    template <typename Value>
    void changeUndoably(Value& member, Value value)
    {
        std::swap(member, value);
        recordChange([&member, value = std::move(value)]() mutable { std::swap(member, value); });
    }
    // The exchange is not run once the node is discarded.
    void recordChange(History::Exchange exchange);

    const std::vector<Node*>& referrers() const { return m_referrers; }

private:
    std::list<Node*>& siblings() const;
    void link(Node* parent);
    void unlink();

    ObjectType m_type;
    std::uint64_t m_serial = 0;
    Project* m_project = nullptr;
    ObjectPtr m_self;
    RecordPtr m_record;

    Node* m_parent = nullptr;
    // Apart, so that a search by type does not wade through the bodies of a large part.
    std::list<Node*> m_geometricChildren;
    std::list<Node*> m_otherChildren;
    std::list<Node*>::iterator m_placeInParent;
    std::vector<Node*> m_referrers;

    UnicodeString m_name;
    GeometryIdRecord m_binding;
    std::vector<Attribute> m_attributes;
    Status m_status;
    bool m_trashed = false;
};

// The node behind an interface of the object model; null for an empty pointer, a foreign object or another class.
template <typename NodeClass = Node, typename Interface>
NodeClass* nodeOf(const QEFSmartPointer<Interface>& object)
{
    return dynamic_cast<NodeClass*>(object.get());
}

// As `nodeOf`, for an argument that the operation cannot do without.
template <typename NodeClass = Node, typename Interface>
NodeClass& requireNode(const QEFSmartPointer<Interface>& object)
{
    NodeClass* node = nodeOf<NodeClass>(object);
    if (!node)
        refuse("The object is missing or of the wrong type.");
    return *node;
}

inline ObjectPtr objectOf(Node* node)
{
    return node ? node->object() : nullptr;
}

// Those of the nodes that offer the interface.
template <typename Interface>
QEFSequence<QEFSmartPointer<Interface>> sequenceOf(const std::vector<Node*>& nodes)
{
    QEFSequence<QEFSmartPointer<Interface>> sequence;
    for (Node* node : nodes) {
        if (auto offered = quietCast<Interface>(objectOf(node)))
            sequence.append(std::move(offered));
    }
    return sequence;
}

} // namespace kvr::zolt::host::objectmodel
