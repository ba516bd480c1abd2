#include "host/objectmodel/node.h"

#include "eom/extension.h"
#include "geomutil/entitytypes.h"
#include "host/objectmodel/project.h"
#include "host/objectmodel/records.h"

#include <algorithm>
#include <iterator>

namespace kvr::zolt::host::objectmodel {

ObjectType ObjectType::named(std::u16string_view name)
{
    return {name, plugin::geometry::GeomUtilRegisterTypeName(std::string(name.begin(), name.end()))};
}

void refuse(const std::string& reason)
{
    throw QEFUserException_22(QEFResult_22_3::NotImplemented, reason);
}

void Node::attach(Project& project, Node* parent, const UnicodeString& name)
{
    m_project = &project;
    m_serial = project.nextSerial();
    m_self = object();
    m_record = makeRecord();
    m_name = name;
    project.bySerial.insert(m_serial, *this);
    link(parent);
    onAttached();
}

void Node::discard()
{
    if (!m_project)
        return;
    for (const auto* children : {&m_otherChildren, &m_geometricChildren}) {
        while (!children->empty())
            children->back()->discard();
    }

    releaseLinks();
    bind({});
    unlink();
    m_project->bySerial.erase(m_serial, *this);
    m_project = nullptr;
    m_attributes.clear();
    detachRecord(m_record);

    // This may be the last reference.
    const ObjectPtr self = std::exchange(m_self, {});
}

Project& Node::project() const
{
    if (!m_project)
        refuse("The object has been deleted.");
    return *m_project;
}

RecordPtr Node::makeRecord()
{
    return makePlainRecord(*this);
}

void Node::rename(const UnicodeString& name)
{
    NameScope* scope = m_project ? nameScope() : nullptr;
    if (scope)
        scope->release(m_name);
    m_name = scope ? scope->claim(name) : name;
}

std::list<Node*>& Node::siblings() const
{
    return m_type.name.empty() ? m_parent->m_geometricChildren : m_parent->m_otherChildren;
}

void Node::link(Node* parent)
{
    m_parent = parent;
    if (parent)
        m_placeInParent = siblings().insert(siblings().end(), this);
    if (NameScope* scope = nameScope())
        m_name = scope->claim(m_name);
}

void Node::unlink()
{
    if (NameScope* scope = nameScope())
        scope->release(m_name);
    if (m_parent)
        siblings().erase(m_placeInParent);
    m_parent = nullptr;
}

void Node::moveUnder(Node& parent)
{
    if (&parent == m_parent)
        return;
    if (&parent.project() != &project() || !m_parent)
        refuse("The object cannot be moved there.");
    for (const Node* above = &parent; above; above = above->m_parent) {
        if (above == this)
            refuse("An object cannot own itself.");
    }

    auto exchange = [this, other = objectOf(&parent)]() mutable {
        Node* destination = nodeOf(other);
        if (!destination->m_project)
            return;
        other = objectOf(m_parent);
        unlink();
        link(destination);
    };
    exchange();
    recordChange(std::move(exchange));
}

std::vector<Node*> Node::children() const
{
    std::vector<Node*> nodes;
    std::ranges::remove_copy_if(m_geometricChildren, std::back_inserter(nodes), &Node::isTrashed);
    std::ranges::copy(otherChildren(), std::back_inserter(nodes));
    return nodes;
}

std::vector<Node*> Node::otherChildren() const
{
    std::vector<Node*> nodes;
    std::ranges::remove_copy_if(m_otherChildren, std::back_inserter(nodes), &Node::isTrashed);
    return nodes;
}

std::vector<Node*> Node::relativesOfType(const UnicodeString& typeName) const
{
    std::vector<Node*> nodes = otherChildren();
    std::ranges::copy_if(m_referrers, std::back_inserter(nodes),
                         [this](const Node* referrer) { return referrer->m_parent != this && referrer->isLive(); });
    std::erase_if(nodes, [&](const Node* node) { return node->m_type.name != viewOf(typeName); });
    return nodes;
}

void Node::bind(const GeometryIdRecord& binding)
{
    const auto refile = [this]<typename Key>(Index<Key>& index, Key& key, const Key& newKey) {
        if (key == newKey)
            return;
        if (key != Key{})
            index.erase(key, *this);
        key = newKey;
        if (key != Key{})
            index.insert(key, *this);
    };
    refile(project().byVtkId, m_binding.vtkId, binding.vtkId);
    refile(project().byPersistentId, m_binding.persistentId, binding.persistentId);
}

bool Node::isLive() const
{
    return m_project && !m_trashed && (!m_parent || m_parent->isLive());
}

const QEFAny_22_3* Node::findAttribute(const UnicodeString& name) const
{
    const auto found = std::ranges::find(m_attributes, name, &Attribute::first);
    return found == m_attributes.end() ? nullptr : &found->second;
}

void Node::setAttribute(const UnicodeString& name, const QEFAny_22_3& value)
{
    const auto found = std::ranges::find(m_attributes, name, &Attribute::first);
    if (found == m_attributes.end())
        m_attributes.emplace_back(name, value);
    else
        found->second = value;
}

void Node::removeAttribute(const UnicodeString& name)
{
    std::erase_if(m_attributes, [&](const Attribute& attribute) { return attribute.first == name; });
}

void Node::markModified()
{
    const auto extension =
        m_status.tracked ? quietCast<EOM::IEOMObjectOperationNotifyInterface>(objectOf(this)) : nullptr;
    if (extension)
        extension->objectChanging();
    ++m_status.stamp;
    if (extension)
        extension->objectChanged();
}

void Node::weighOperation(std::uint64_t changeStamp, std::uint64_t updateStamp)
{
    if (const auto extension = quietCast<EOM::IEOMObjectOperationInterface>(objectOf(this)))
        m_status.upToDate = extension->getOperationState(changeStamp, updateStamp) != 0;
}

void Node::recordChange(History::Exchange exchange)
{
    History& history = project().history;
    if (!history.isRecording())
        return;
    history.recordChange([this, keptAlive = m_self, exchange = std::move(exchange)] {
        if (m_project)
            exchange();
    });
}

} // namespace kvr::zolt::host::objectmodel
