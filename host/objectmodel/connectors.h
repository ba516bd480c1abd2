// Seed points and ties.
#pragma once

#include "eom/connectors.h"
#include "host/objectmodel/geometry.h"

namespace kvr::zolt::host::objectmodel {

using InstancePtr = QEFSmartPointer<EOM::IEOMInstanceInterface>;
using CoordSystemPtr = QEFSmartPointer<EOM::IEOMCoordSystemInterface>;

class SeedConnector
    : public Extended<GeometryObject<EOM::IEOMVirtualConnectorInterface>, &ExtensionFactories::seedPoint>
{
public:
    using Extended::Extended;

    void setSource(const ObjectPtr& body) override { moveTo(body); }
    void setTargets(const EOM::IEOMObjectSequence& targets) override { changeUndoably(m_targets, targets); }
    EOM::IEOMObjectSequence getTargets() override { return m_targets; }
    void setSourceInstance(const InstancePtr& instance) override { changeUndoably(m_sourceInstance, instance); }
    InstancePtr getSourceInstance() override { return m_sourceInstance; }
    void setTargetInstance(const InstancePtr& instance) override { changeUndoably(m_targetInstance, instance); }
    InstancePtr getTargetInstance() override { return m_targetInstance; }
    void setTargetCoordSystem(const CoordSystemPtr& system) override { HOST_LOGGED(system ? 1 : 0); }
    void setTargetInstanceData(const CoordSystemPtr& placement) override { HOST_LOGGED(placement ? 1 : 0); }

private:
    NameScope* nameScope() override { return &project().seedPointNames; }

    void releaseLinks() override
    {
        m_targets = {};
        m_sourceInstance = {};
        m_targetInstance = {};
    }

    EOM::IEOMObjectSequence m_targets;
    InstancePtr m_sourceInstance;
    InstancePtr m_targetInstance;
};

// An object that is found by the persistent id of its partner in the geometry core.
template <typename Interface>
class Partner : public Object<Interface>
{
public:
    using Object<Interface>::Object;

    void setPersistentId(const std::string& persistentId) override { this->bindPersistentId(persistentId); }
    std::string getPersistentId() override { return this->binding().persistentId; }
};

class TieConnector : public Extended<Partner<EOM::IEOMGeomTieConnectorRepInterface>, &ExtensionFactories::tie>
{
public:
    using Extended::Extended;

    void setDescription(const UnicodeString& description) override { m_description = description; }
    UnicodeString getDescription() override { return m_description; }
    void setSearchDistance(const EOM::Quantity& distance) override { m_searchDistance = distance; }
    EOM::Quantity getSearchDistance() override { return m_searchDistance; }

private:
    NameScope* nameScope() override { return &project().tieNames; }

    UnicodeString m_description;
    EOM::Quantity m_searchDistance;
};

class Interaction : public Object<EOM::IEOMInteractionInterface>
{
public:
    using Object::Object;

    void setInstances(const EOM::IEOMInstanceSequence& instances) override { changeUndoably(m_instances, instances); }
    EOM::IEOMInstanceSequence getInstances() override { return m_instances; }

    void updateMemberInstance(const InstancePtr& instance, const InstancePtr& replacement) override
    {
        HOST_THROWING();
        EOM::IEOMInstanceSequence instances = m_instances;
        std::erase_if(instances.edit(),
                      [&](const InstancePtr& member) { return member == instance || member == replacement; });
        if (replacement)
            instances.append(replacement);
        setInstances(instances);
    }

private:
    void releaseLinks() override { m_instances = {}; }

    EOM::IEOMInstanceSequence m_instances;
};

} // namespace kvr::zolt::host::objectmodel
