#include "host/objectmodel/structure.h"

#include "host/objectmodel/factory.h"

namespace kvr::zolt::host::objectmodel {
namespace {

using plugin::geometry::GeomPluginEntityType;
using plugin::geometry::GeomUtilGetRegisteredTypeId;

class ProfileContainer : public Object<EOM::IEOMProfile1DContainerInterface>
{
public:
    ProfileContainer() : Object(ObjectType::named(u"Shared::Profile1DContainer")) {}

    QEFSequence<QEFSmartPointer<EOM::IEOMProfile1DInterface>> getProfiles() override
    {
        HOST_THROWING();
        return sequenceOf<EOM::IEOMProfile1DInterface>(children());
    }
};

} // namespace

Part::Part() : Master({u"Simulation.Part", GeomUtilGetRegisteredTypeId(GeomPluginEntityType::Part)}) {}

QEFSmartPointer<EOM::IEOMGeomBodyInterface> Part::createGeomBody(const UnicodeString& name)
{
    HOST_THROWING();
    return create<Body>(*this, name);
}

QEFSmartPointer<EOM::IEOMAssociationInterface> Part::createAssociation(const UnicodeString& name)
{
    HOST_THROWING();
    return strictCast<EOM::IEOMAssociationInterface>(createByTypeName(EOM::TypeName::Association, name, *this));
}

void Part::adoptGeomBodies(const QEFSequence<QEFSmartPointer<EOM::IEOMGeomBodyInterface>>& bodies)
{
    HOST_THROWING();
    for (const auto& body : bodies)
        requireNode(body).moveUnder(*this);
}

ObjectPtr Part::findChild(int typeId, const UnicodeString& name)
{
    HOST_THROWING();
    for (Node* child : children()) {
        if (child->type().id == typeId && child->name() == name)
            return objectOf(child);
    }
    return {};
}

bool Part::hasObjectOfType(const UnicodeString& typeName)
{
    HOST_THROWING();
    return !relativesOfType(typeName).empty();
}

void Part::setActiveRepresentation(const ObjectPtr& representation)
{
    HOST_THROWING();
    const Node& chosen = requireNode(representation);
    HOST_LOGGED(toUtf8(chosen.name()));
}

QEFResult_22_3 Part::getVTKId(int& vtkId, std::string& persistentId)
{
    HOST_FALLIBLE();
    vtkId = binding().vtkId;
    persistentId = binding().persistentId;
    return {};
}

QEFResult_22_3 Part::getInstances(QEFSequence<QEFSmartPointer<baseplugin::IInstanceInterface>>& instances)
{
    HOST_FALLIBLE();
    instances = sequenceOf<baseplugin::IInstanceInterface>(Master::instances());
    return {};
}

// A body's display object joins the tree when the display model gives it its parent.
Part::Entities Part::members()
{
    std::vector<Node*> nodes = children();
    std::erase_if(nodes, [](Node* child) { return !dynamic_cast<Body*>(child); });
    Entities bodies = sequenceOf<appfw::IEntityInterface>(nodes);
    std::erase_if(bodies.edit(), [](const EntityPtr& body) { return !body->getParent(); });
    return bodies;
}

Assembly::Assembly() : Master({u"Simulation.Assembly", GeomUtilGetRegisteredTypeId(GeomPluginEntityType::Assembly)}) {}

InstancePtr Assembly::addInstance(const UnicodeString& name, const ObjectPtr& master, const CoordSystemPtr& placement,
                                  const InstancePtr& parent)
{
    HOST_THROWING();
    Node& masterNode = requireNode(master);
    if (!nodeOf<Part>(master) && !nodeOf<Assembly>(master))
        refuse("Only parts and assemblies have instances.");
    if (parent && nodeOf(parent->getMaster()) != this)
        refuse("The parent is no instance of this assembly.");

    const auto instance = create<Instance>(placeInTree(), name.isEmpty() ? masterNode.name() : name, masterNode);
    instance->setCoordSystem(placement);
    return instance;
}

std::vector<Node*> Assembly::memberInstances()
{
    std::vector<Node*> nodes = placeInTree().Node::otherChildren();
    std::erase_if(nodes, [](const Node* node) { return node->type().name != EOM::TypeName::Instance; });
    return nodes;
}

Instance::Instance(Node& master)
    : Object({EOM::TypeName::Instance, GeomUtilGetRegisteredTypeId(GeomPluginEntityType::Instance)}), m_master(&master)
{
    master.addReferrer(*this);
}

void Instance::setCoordSystem(const CoordSystemPtr& placement)
{
    HOST_THROWING();
    m_placement = placement;
}

CoordSystemPtr Instance::getCoordSystem()
{
    HOST_THROWING();
    return m_placement;
}

ObjectPtr Instance::getMaster()
{
    HOST_THROWING();
    return objectOf(m_master);
}

void Instance::adoptInstances(const EOM::IEOMInstanceSequence& instances)
{
    HOST_THROWING();
    auto* assembly = dynamic_cast<Assembly*>(m_master);
    if (!assembly)
        refuse("Only an assembly holds instances.");
    for (const InstancePtr& instance : instances)
        requireNode(instance).moveUnder(assembly->placeInTree());
}

QEFResult_22_3 Instance::getMaster(appfw::EntityPtr& master)
{
    HOST_FALLIBLE();
    master = quietCast<appfw::IEntityInterface>(objectOf(m_master));
    return {};
}

std::vector<Node*> Instance::otherChildren() const
{
    std::vector<Node*> nodes = Node::otherChildren();
    if (auto* assembly = dynamic_cast<Assembly*>(m_master); assembly && &assembly->placeInTree() != this)
        std::ranges::copy(assembly->memberInstances(), std::back_inserter(nodes));
    return nodes;
}

Instance::Entities Instance::members()
{
    const auto master = quietCast<appfw::IEntityInterface>(objectOf(m_master));
    return master ? master->getChildList()->getEntities() : Entities();
}

void Instance::releaseLinks()
{
    releaseAddedChildren();
    m_placement = {};
    std::exchange(m_master, nullptr)->removeReferrer(*this);
}

void Model::open(Project& project)
{
    const auto model = makeObject<Model>();
    model->attach(project, nullptr, u"Model");
    model->m_rootAssembly = create<Assembly>(*model, u"Root Assembly");
    model->m_profiles = create<ProfileContainer>(*model, {});
    project.model = model.get();
}

Model::Model() : Object(ObjectType::named(u"Simulation.Model")) {}

InstancePtr Model::addPart(const UnicodeString& name)
{
    HOST_THROWING();
    return place(*create<Part>(*this, name.isEmpty() ? u"Part" : name));
}

InstancePtr Model::addAssembly(const UnicodeString& name)
{
    HOST_THROWING();
    return place(*create<Assembly>(*this, name.isEmpty() ? u"Assembly" : name));
}

InstancePtr Model::place(Node& master)
{
    return create<Instance>(*m_rootAssembly, master.name(), master);
}

EOM::IEOMInstanceSequence Model::getInstances()
{
    HOST_THROWING();
    return m_rootAssembly ? sequenceOf<EOM::IEOMInstanceInterface>(m_rootAssembly->memberInstances())
                          : EOM::IEOMInstanceSequence();
}

QEFSmartPointer<EOM::IEOMGeometryInterface> Model::findGeometryByPersistentId(const std::string& persistentId)
{
    HOST_THROWING();
    return Project::find<EOM::IEOMGeometryInterface>(project().byPersistentId, persistentId);
}

QEFSequence<QEFSmartPointer<EOM::IEOMGeomTieConnectorRepInterface>>
Model::findTieConnectors(const std::string& persistentId)
{
    HOST_THROWING();
    std::vector<Node*> nodes;
    project().byPersistentId.forEach(persistentId, [&](Node& node) {
        if (node.isLive())
            nodes.push_back(&node);
    });
    std::ranges::sort(nodes, {}, &Node::serial);
    return sequenceOf<EOM::IEOMGeomTieConnectorRepInterface>(nodes);
}

QEFSmartPointer<EOM::IEOMGeomTieInterface> Model::findGeomTie(const std::string& persistentId)
{
    HOST_THROWING();
    return Project::find<EOM::IEOMGeomTieInterface>(project().byPersistentId, persistentId);
}

EOM::IEOMObjectSequence Model::getDressupMappingList()
{
    HOST_THROWING();
    EOM::IEOMObjectSequence mappings = m_dressupMappings;
    std::erase_if(mappings.edit(), [](const ObjectPtr& mapping) { return mapping->isDeleted(); });
    return mappings;
}

QEFResult_22_3 Model::getEntityByPersistentId(const std::string& persistentId, appfw::EntityPtr& entity)
{
    HOST_FALLIBLE();
    entity = isLive() ? Project::find<baseplugin::IPartInterface>(project().byPersistentId, persistentId) : nullptr;
    return entity ? QEFResult_22_3() : QEFResult_22_3::notImplemented();
}

void Model::releaseLinks()
{
    project().model = nullptr;
    m_rootAssembly = {};
    m_profiles = {};
    m_dressupMappings = {};
}

} // namespace kvr::zolt::host::objectmodel
