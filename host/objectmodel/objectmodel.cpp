#include "host/objectmodel/objectmodel.h"

#include "geomutil/operationid.h"
#include "host/objectmodel/factory.h"
#include "host/objectmodel/structure.h"

namespace kvr::zolt::host {
namespace objectmodel {

// The published services. They outlive the project when somebody still holds them, and then have no model.
class Services
{
public:
    explicit Services(Project& project);
    ~Services() { *m_project = nullptr; }

    QEFIService eom;
    QEFIService pfw;
    QEFIService baseManagers;

private:
    std::shared_ptr<Project*> m_project;
};

namespace {

using Operation = plugin::geometry::GeomOperationIdentifierManager;

template <typename... Interfaces>
class Service : public QEFObject<Interfaces...>
{
public:
    explicit Service(std::shared_ptr<Project*> project) : m_project(std::move(project)) {}

protected:
    Model* model() const { return *m_project ? (*m_project)->model : nullptr; }

private:
    std::shared_ptr<Project*> m_project;
};

class EomService
    : public Service<EOM::IEOMObjectFactoryInterface, EOM::IEOMProjectInterface, EOM::IEOMUndoRedoInterface>
{
public:
    using Service::Service;

    ObjectPtr createObject(const UnicodeString& typeName, const UnicodeString& name, const ObjectPtr& parent) override
    {
        HOST_THROWING();
        return createByTypeName(typeName, name, requireNode(parent));
    }

    ObjectPtr getObject(const QEFIService& persistentObject) override
    {
        HOST_THROWING();
        return objectOf(nodeOfRecord(quietCast<CAEData::IPersistentObjectInterface>(persistentObject)));
    }

    ObjectPtr getObject(const EntityReference& reference) override { return getObject(reference.owner); }

    ObjectPtr openObjectByGUID(const QEFUUID& guid) override
    {
        HOST_THROWING();
        const auto hasGuid = [&](const Node& node) { return node.isLive() && guidOfSerial(node.serial()) == guid; };
        const ObjectPtr object =
            model() ? Project::find<EOM::IEOMObjectInterface>(model()->project().bySerial, guid.second, hasGuid)
                    : nullptr;
        if (!object)
            refuse("No object has this id.");
        return object;
    }

    QEFSmartPointer<EOM::IEOMModelInterface> getModel() override
    {
        HOST_THROWING();
        return model();
    }

    void setUndoSetting(std::int64_t setting) override { m_undoSetting = setting; }
    std::int64_t getUndoSetting() override { return m_undoSetting; }
    bool getUndoRedoFlag() override { return Operation::isUndo() || Operation::isRedo(); }

    void getUndoRedoState(bool& undoing, bool& redoing) override
    {
        undoing = Operation::isUndo();
        redoing = Operation::isRedo();
    }

private:
    std::int64_t m_undoSetting = 0;
};

class PersistenceService : public Service<CAEData::IPFWInterface, CAEData::IPersistenceSessionInterface>
{
public:
    using Service::Service;

    QEFResult_22_3 getPersistenceSession(QEFSmartPointer<CAEData::IPersistenceSessionInterface>& session) override
    {
        HOST_FALLIBLE();
        session = this;
        return {};
    }

    QEFResult_22_3 getCurrentModel(QEFSmartPointer<CAEData::IModelInterface>& current) override
    {
        HOST_FALLIBLE();
        current = model() ? quietCast<CAEData::IModelInterface>(model()->record()) : nullptr;
        return {};
    }

    QEFResult_22_3 registerTypeDisplayName(const UnicodeString& typeName, const UnicodeString& contextType,
                                           const UnicodeString& displayText, int firstNumber, bool unique) override
    {
        HOST_FALLIBLE();
        HOST_LOGGED(toUtf8(typeName), toUtf8(contextType), toUtf8(displayText), firstNumber, unique);
        return {};
    }

    QEFResult_22_3 registerOwnerType(const UnicodeString& typeName, const UnicodeString& ownerType) override
    {
        HOST_FALLIBLE();
        HOST_LOGGED(toUtf8(typeName), toUtf8(ownerType));
        return {};
    }
};

class BaseManagers : public Service<baseplugin::IGetManagersInterface, baseplugin::IModelManagerInterface>
{
public:
    using Service::Service;

    QEFSmartPointer<baseplugin::IModelManagerInterface> getModelManager() override { return this; }
    QEFSmartPointer<baseplugin::IModelInterface> getModel() override { return model(); }
};

} // namespace

Services::Services(Project& project) : m_project(std::make_shared<Project*>(&project))
{
    eom = asService(makeObject<EomService>(m_project));
    pfw = asService(makeObject<PersistenceService>(m_project));
    baseManagers = asService(makeObject<BaseManagers>(m_project));
}

} // namespace objectmodel

using namespace objectmodel;

ObjectModel::ObjectModel() : m_project(std::make_unique<Project>()), m_services(std::make_unique<Services>(*m_project))
{
    open();
}

ObjectModel::~ObjectModel()
{
    close();
}

QEFIService ObjectModel::eom() const
{
    return m_services->eom;
}

QEFIService ObjectModel::pfw() const
{
    return m_services->pfw;
}

QEFIService ObjectModel::baseManagers() const
{
    return m_services->baseManagers;
}

void ObjectModel::setExtensionFactories(ExtensionFactories factories)
{
    m_project->extensionFactories = std::move(factories);
}

void ObjectModel::open()
{
    close();
    Model::open(*m_project);
}

void ObjectModel::close()
{
    m_project->history.clear();
    if (m_project->model)
        m_project->model->discard();
}

QEFSmartPointer<EOM::IEOMModelInterface> ObjectModel::model() const
{
    return m_project->model;
}

appfw::EntityPtr ObjectModel::rootEntity() const
{
    return m_project->model ? quietCast<appfw::IEntityInterface>(m_project->model->getRootAssembly()) : nullptr;
}

QEFSmartPointer<EOM::IEOMObjectInterface> ObjectModel::findByVtkId(int vtkId) const
{
    // A body shares its id with its own geometry object.
    if (auto body = Project::find<EOM::IEOMGeomBodyInterface>(m_project->byVtkId, vtkId))
        return body;
    return Project::find<EOM::IEOMObjectInterface>(m_project->byVtkId, vtkId);
}

QEFSmartPointer<EOM::IEOMGeometryInterface> ObjectModel::findGeometry(int vtkId) const
{
    return Project::find<EOM::IEOMGeometryInterface>(m_project->byVtkId, vtkId);
}

void ObjectModel::setGeometryLoaded(const QEFSmartPointer<EOM::IEOMGeomBodyInterface>& body, bool loaded)
{
    requireNode(body).status().geometryLoaded = loaded;
}

History& ObjectModel::history()
{
    return m_project->history;
}

} // namespace kvr::zolt::host
