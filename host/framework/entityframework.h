// Type buffer, interface adapter manager and root manager in one. It routes a reference by its registered type id to
// the provider of that type.
#pragma once

#include "appfw/entityframework.h"
#include "appfw/entitymanager.h"

#include <unordered_map>

namespace kvr::zolt::host {

// Types come and go only while a plug-in starts or stops, so lookups take no lock.
class EntityFramework final : public QEFObject<appfw::ITypeBufferInterface, appfw::IInterfaceAdapterManagerInterface,
                                               appfw::IRootManagerInterface>
{
public:
    using ManagerPtr = QEFSmartPointer<appfw::IEntityManagerInterface>;

    // The manager last registered for a registered type id; empty when there is none.
    ManagerPtr managerOf(int typeId) const;
    std::size_t typeCount() const { return m_types.size(); }

    int registerType(const UnicodeString& typeKey, const ManagerPtr& manager) override;
    void unregisterType(const UnicodeString& typeKey) override;
    QEFResult_22_3 registerProvider(const UnicodeString& typeKey,
                                    const QEFSmartPointer<appfw::IInterfaceProviderInterface>& provider) override;

    appfw::EntityPtr getEntityForObject(const EntityReference& reference) override;
    appfw::EntityPtr getEntityForObject(const QEFIService& object) override;
    appfw::EntityListPtr
    getEntitiesForReferences(const QEFSmartPointer<CAEData::IEntityReferenceConstListInterface>& references,
                             const std::string& typeName) override;
    void splitFullName(const UnicodeString& fullName, UnicodeString& first, UnicodeString& remainder,
                       bool& isAbsolute) override;

private:
    struct Type
    {
        ManagerPtr manager;
        QEFSmartPointer<appfw::IInterfaceProviderInterface> provider;
    };

    std::unordered_map<int, Type> m_types;
};

} // namespace kvr::zolt::host
