/*
 * Stores view property values by entity in shards that each have a lock of their own. A call first
 * turns its reference into a key, picks the shard by the key's hash, and then searches a short
 * list of names and values there. Setting and getting must both go through keyOf, or a value would
 * be written under one owner and looked for under another.
 */
#include "host/framework/viewport.h"

#include "eom/persistence.h"
#include "eom/structure.h"
#include "host/support/callmonitor.h"

namespace kvr::zolt::host {
namespace {

namespace ViewProperty = plugin::shell::ViewProperty;

// Throws what the object model throws.
EntityReference keyOf(EntityReference reference)
{
    QEFIService object;
    if (auto* record = queryInterface<CAEData::IPartInterface>(reference.owner)) {
        if (const QEFResult_22_3 result = record->getObject(object); !result.isOk())
            throw QEFUserException_22(result.code(), "The owner of the reference is gone.");
    }
    if (auto* part = queryInterface<EOM::IEOMPartInterface>(object)) {
        // A part without instances keeps its own reference as the key.
        if (const EOM::IEOMInstanceSequence instances = part->getInstances(); !instances.empty())
            reference.owner = instances.front()->getPersistentObject();
    }
    return reference;
}

// A name without a default gives an empty value.
QEFAny_22_3 defaultOf(const std::string& name)
{
    if (name == ViewProperty::visibility)
        return QEFAny_22_3(true);
    if (name == ViewProperty::renderMode)
        return QEFAny_22_3(0);
    if (name == ViewProperty::transparency)
        return QEFAny_22_3(-1.0);
    return {};
}

} // namespace

bool Viewport::isVisible(const EntityReference& entity)
{
    // Without a stored bool the entity counts as visible, in agreement with defaultOf.
    return read(ViewProperty::visibility, keyOf(entity)).get<bool>().value_or(true);
}

void Viewport::clear()
{
    for (Shard& shard : m_shards)
        shard.properties.clear();
}

QEFResult_22_3 Viewport::setViewProperty(const std::string& name, const EntityReference& entity,
                                         const QEFAny_22_3& value, bool)
try {
    HOST_FALLIBLE();
    write(name, keyOf(entity), value);
    // By now write has released the shard's lock, so the observer may read this viewport. It is
    // handed the caller's reference, not the key.
    if (m_observer && name == ViewProperty::visibility)
        m_observer(entity);
    return {};
} catch (...) {
    return currentExceptionResult();
}

QEFResult_22_3 Viewport::getViewProperty(const std::string& name, const EntityReference& entity, QEFAny_22_3& value,
                                         bool& notSet)
try {
    HOST_FALLIBLE();
    value = read(name, keyOf(entity));
    // A stored empty value reads like a missing one, so writing an empty value brings the default
    // back.
    notSet = value.empty();
    if (notSet)
        value = defaultOf(name);
    return {};
} catch (...) {
    return currentExceptionResult();
}

Viewport::Shard& Viewport::shardOf(const EntityReference& entity)
{
    return m_shards[ReferenceHash()(entity) % m_shards.size()];
}

void Viewport::write(const std::string& name, const EntityReference& entity, const QEFAny_22_3& value)
{
    Shard& shard = shardOf(entity);
    const std::scoped_lock lock(shard.mutex);
    Properties& properties = shard.properties[entity];
    // The old value goes first, so that a name occurs once at most; read stops at the first match.
    std::erase_if(properties, [&](const auto& property) { return property.first == name; });
    properties.emplace_back(name, value);
}

QEFAny_22_3 Viewport::read(const std::string& name, const EntityReference& entity)
{
    Shard& shard = shardOf(entity);
    const std::scoped_lock lock(shard.mutex);
    if (const auto properties = shard.properties.find(entity); properties != shard.properties.end()) {
        for (const auto& [propertyName, value] : properties->second) {
            // The value is copied out while the lock is still held, since another thread may
            // change the list right after.
            if (propertyName == name)
                return value;
        }
    }
    return {};
}

} // namespace kvr::zolt::host
