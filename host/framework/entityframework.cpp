/*
 * Keeps a table from type id to the manager and provider registered for it, and turns references
 * and objects into entities. A type has to be registered before its provider, since the provider
 * is stored in the type's entry. Lookups by reference go to the provider first and fall back on
 * the owner.
 */
#include "host/framework/entityframework.h"

#include "eom/persistence.h"
#include "geomutil/entitytypes.h"
#include "host/framework/lists.h"
#include "host/support/callmonitor.h"

namespace kvr::zolt::host {

using namespace plugin::geometry;

EntityFramework::ManagerPtr EntityFramework::managerOf(int typeId) const
{
    const auto type = m_types.find(typeId);
    return type == m_types.end() ? ManagerPtr() : type->second.manager;
}

int EntityFramework::registerType(const UnicodeString& typeKey, const ManagerPtr& manager)
{
    if (CallMonitor::fails(__func__) || !manager)
        return 0;
    HOST_LOGGED(typeKey);
    const int typeId = GeomUtilRegisterTypeName(toUtf8(typeKey));
    // Replaces the whole entry: registering a type again also discards its provider, which then
    // has to be registered anew.
    m_types[typeId] = {.manager = manager};
    return typeId;
}

void EntityFramework::unregisterType(const UnicodeString& typeKey)
{
    HOST_LOGGED(typeKey);
    // Manager and provider go together, so references of this type are resolved through their
    // owner from then on.
    m_types.erase(GeomUtilGetTypeIdByName(toUtf8(typeKey)));
}

QEFResult_22_3 EntityFramework::registerProvider(const UnicodeString& typeKey,
                                                 const QEFSmartPointer<appfw::IInterfaceProviderInterface>& provider)
{
    HOST_FALLIBLE();
    const auto type = m_types.find(GeomUtilGetTypeIdByName(toUtf8(typeKey)));
    if (type == m_types.end())
        return QEFResult_22_3::notImplemented();
    type->second.provider = provider;
    return {};
}

appfw::EntityPtr EntityFramework::getEntityForObject(const EntityReference& reference)
{
    // Once a type has a provider its answer is final, even an empty one; the owner is not tried.
    if (const auto type = m_types.find(reference.typeId); type != m_types.end() && type->second.provider) {
        std::string interfaceName;
        return type->second.provider->getInterfaceForEntity(reference, interfaceName);
    }

    // Parts, instances and assemblies have no provider: each is the owner in its own reference.
    appfw::EntityPtr owner = getEntityForObject(reference.owner);
    // The owner counts only if it is of the type asked for. Otherwise a reference to something
    // inside a part would yield the part.
    return owner && owner->getEntityReference().typeId == reference.typeId ? owner : appfw::EntityPtr();
}

appfw::EntityPtr EntityFramework::getEntityForObject(const QEFIService& object)
{
    QEFIService stored;
    if (const auto record = quietCast<CAEData::IPersistentObjectInterface>(object))
        record->getObject(stored);
    // A record that yields no stored object is taken as the object itself.
    return quietCast<appfw::IEntityInterface>(stored ? stored : object);
}

appfw::EntityListPtr EntityFramework::getEntitiesForReferences(
    const QEFSmartPointer<CAEData::IEntityReferenceConstListInterface>& references, const std::string& typeName)
{
    // An empty type name lets all types through. References without an entity are skipped, so
    // positions in the result need not match those in the input.
    const int wantedTypeId = GeomUtilGetTypeIdByName(typeName);
    QEFSequence<appfw::EntityPtr> entities;
    for (const EntityReference& reference : referencesIn(references)) {
        if (!typeName.empty() && reference.typeId != wantedTypeId)
            continue;
        if (const appfw::EntityPtr entity = getEntityForObject(reference))
            entities.append(entity);
    }
    return makeEntityList(entities);
}

void EntityFramework::splitFullName(const UnicodeString& fullName, UnicodeString& first, UnicodeString& remainder,
                                    bool& isAbsolute)
{
    // "/a/b/c" is absolute and splits into "a" and "b/c"; "a" is not, and leaves an empty
    // remainder. Only the first separator after the leading one counts, so callers can take a path
    // apart step by step.
    isAbsolute = fullName.charAt(0) == u'/';
    const UnicodeString name(fullName, isAbsolute ? 1 : 0);
    const int separator = name.indexOf(u'/');
    first = separator < 0 ? name : UnicodeString(name, 0, separator);
    remainder = separator < 0 ? UnicodeString() : UnicodeString(name, separator + 1);
}

} // namespace kvr::zolt::host
