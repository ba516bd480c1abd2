// The model and its product structure.
//
// Masters belong to the model. An instance belongs to the root assembly, or to the first instance of the assembly that
// holds it; further instances of that assembly list the same members.
#pragma once

#include "appfw/baseplugin.h"
#include "eom/model.h"
#include "eom/structure.h"
#include "host/objectmodel/connectors.h"
#include "host/objectmodel/treeentity.h"

namespace kvr::zolt::host::objectmodel {

namespace baseplugin = plugin::baseplugin;

// What parts and assemblies share. Their instances are their referrers.
template <typename Interface, typename EntityInterface>
class Master : public Object<Interface, TreeEntity<EntityInterface>>
{
public:
    using Object<Interface, TreeEntity<EntityInterface>>::Object;

    EOM::IEOMInstanceSequence getInstances() override
    {
        HOST_THROWING();
        return sequenceOf<EOM::IEOMInstanceInterface>(instances());
    }

    Node& placeInTree() override { return this->referrers().empty() ? *this : *this->referrers().front(); }

protected:
    std::vector<Node*> instances() const
    {
        std::vector<Node*> nodes = this->referrers();
        std::erase_if(nodes, [](const Node* instance) { return !instance->isLive(); });
        return nodes;
    }

    NameScope* nameScope() override { return &this->project().masterNames; }

    void releaseLinks() override
    {
        this->releaseAddedChildren();
        while (!this->referrers().empty())
            this->referrers().back()->discard();
    }
};

class Part : public Master<EOM::IEOMPartInterface, baseplugin::IPartInterface>
{
public:
    Part();

    NameScope& bodyNames() { return m_bodyNames; }

    QEFSmartPointer<EOM::IEOMGeomBodyInterface> createGeomBody(const UnicodeString& name) override;
    QEFSmartPointer<EOM::IEOMAssociationInterface> createAssociation(const UnicodeString& name) override;
    void adoptGeomBodies(const QEFSequence<QEFSmartPointer<EOM::IEOMGeomBodyInterface>>& bodies) override;
    ObjectPtr findChild(int typeId, const UnicodeString& name) override;
    bool hasObjectOfType(const UnicodeString& typeName) override;
    void setActiveRepresentation(const ObjectPtr& representation) override;

    using Master::getInstances;
    QEFResult_22_3 getVTKId(int& vtkId, std::string& persistentId) override;
    QEFResult_22_3 getInstances(QEFSequence<QEFSmartPointer<baseplugin::IInstanceInterface>>& instances) override;

private:
    RecordPtr makeRecord() override { return makePartRecord(*this); }
    Entities members() override;

    NameScope m_bodyNames;
};

class Assembly : public Master<EOM::IEOMAssemblyInterface, appfw::IEntityInterface>
{
public:
    Assembly();

    InstancePtr addInstance(const UnicodeString& name, const ObjectPtr& master, const CoordSystemPtr& placement,
                            const InstancePtr& parent) override;

    std::vector<Node*> memberInstances();

private:
    Entities members() override { return sequenceOf<appfw::IEntityInterface>(memberInstances()); }
};

class Instance : public Object<EOM::IEOMInstanceInterface, TreeEntity<baseplugin::IInstanceInterface>>
{
public:
    explicit Instance(Node& master);

    void setCoordSystem(const CoordSystemPtr& placement) override;
    CoordSystemPtr getCoordSystem() override;
    ObjectPtr getMaster() override;
    void adoptInstances(const EOM::IEOMInstanceSequence& instances) override;

    QEFResult_22_3 getMaster(appfw::EntityPtr& master) override;
    QEFResult_22_3 getAttribute(const std::string& name, QEFAny_22_3& value) override
    {
        return getProperties(name, value);
    }

    std::vector<Node*> otherChildren() const override;

private:
    Entities members() override;
    void releaseLinks() override;

    Node* m_master;
    CoordSystemPtr m_placement;
};

class Model : public Object<EOM::IEOMModelInterface, baseplugin::IModelInterface>
{
public:
    // A new, empty model, which becomes the project's.
    static void open(Project& project);

    Model();

    InstancePtr addPart(const UnicodeString& name) override;
    InstancePtr addAssembly(const UnicodeString& name) override;
    QEFSmartPointer<EOM::IEOMAssemblyInterface> getRootAssembly() override { return m_rootAssembly; }
    EOM::IEOMInstanceSequence getInstances() override;
    QEFSmartPointer<EOM::IEOMGeometryInterface> findGeometryByPersistentId(const std::string& persistentId) override;
    QEFSequence<QEFSmartPointer<EOM::IEOMGeomTieConnectorRepInterface>>
    findTieConnectors(const std::string& persistentId) override;
    QEFSmartPointer<EOM::IEOMGeomTieInterface> findGeomTie(const std::string& persistentId) override;
    EOM::IEOMObjectSequence getDressupMappingList() override;
    QEFSmartPointer<EOM::IEOMProfile1DContainerInterface> getProfile1DContainer() override { return m_profiles; }

    QEFResult_22_3 getEntityByPersistentId(const std::string& persistentId, appfw::EntityPtr& entity) override;

    // Lists a dress-up mapping, whichever object owns it.
    void addDressupMapping(const ObjectPtr& mapping) { m_dressupMappings.append(mapping); }

private:
    RecordPtr makeRecord() override { return makeModelRecord(*this); }
    void releaseLinks() override;
    InstancePtr place(Node& master);

    QEFSmartPointer<Assembly> m_rootAssembly;
    QEFSmartPointer<EOM::IEOMProfile1DContainerInterface> m_profiles;
    EOM::IEOMObjectSequence m_dressupMappings;
};

} // namespace kvr::zolt::host::objectmodel
