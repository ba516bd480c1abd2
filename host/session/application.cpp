/*
 * Starts the component over a registry of published services and takes one document from opening
 * through changes to closing. startSession() makes the session and the display model that loading
 * and showing depend on, and endSession() takes both down again. Commands reach the core through
 * an entity's manager or through the session, and then put a command on the framework's undo
 * stack. That stack and the core's own undo steps have to advance together, or an undo would hit
 * the wrong step.
 */
#include "host/session/application.h"

#include "appfw/transform.h"
#include "geomutil/options.h"
#include "geomutil/serviceutility.h"
#include "gsc/assembly.h"
#include "host/session/commonservice.h"
#include "host/session/stepcommand.h"

namespace kvr::zolt::host {

using namespace plugin::geometry;
using gsc::VTKEntityType;

namespace {

// startService() looks the started component up under this name, so it has to equal the one that
// the component registers.
const std::string componentName = "kvr.zolt.plugin.geometry.Lumivane";

// Any value but 0 arms the model's release.
constexpr std::int64_t documentHandle = 1;

// For these modes an empty id list is passed on as it is; for the others partsToLoad() fills it.
bool loadsWholeModel(LoadMode mode)
{
    return mode == LoadMode::ImportAll || mode == LoadMode::RestoreAll;
}

} // namespace

Application::Application(QEFComponentInit startComponent, GeomPluginErrorHandler::Sink messageSink)
{
    // State and error handler are reached through static calls and outlive an Application, so both
    // are set afresh before the component can use them.
    GeomPluginState::current() = {};
    GeomPluginErrorHandler::GetErrorHanlder()->setSink(std::move(messageSink));
    // A constructor that throws gets no destructor call, so this guard does the cleaning up when
    // the component fails to start.
    ScopeExit giveUp([this] { stopService(); });
    publishServices();
    startService(startComponent);
    giveUp.dismiss();
}

Application::~Application()
{
    // Closing comes first because endSession() still needs the display model and the registry,
    // which stopService() strips of its services.
    close();
    stopService();
}

void Application::publishServices()
{
    // One object serves three names below, so state kept in it is shared between them.
    const QEFIService commonService = makeCommonService(*this);
    const std::pair<std::string_view, QEFIService> services[] = {
        {ServiceName::EOM, m_objectModel.eom()},
        {ServiceName::PFW, m_objectModel.pfw()},
        {ServiceName::BaseEntities, m_objectModel.baseManagers()},
        {ServiceName::GeomCommonService, commonService},
        {ServiceName::GeomBusLogic, commonService},
        {ServiceName::GeomInitializer, commonService},
        {ServiceName::GSCSession, m_core.session()},
        {ServiceName::GSCQueryTool, m_core.queryTool()},
        {ServiceName::GSCModifyTool, m_core.modifyTool()},
    };
    for (const auto& [name, service] : services)
        m_registry->publishService(std::string(name), service);
    // Connected once all names are in place, and before the component starts.
    GeomServiceUtility::connect(m_registry);
}

void Application::startService(QEFComponentInit startComponent)
{
    // A result other than 0 skips the lookup. Failure to start and a missing or unsuitable service
    // thus end in the same exception.
    if (startComponent(m_registry) == 0)
        m_service = quietCast<QEFIGeometryDisplayServiceInterface>(m_registry->find(componentName));
    if (!m_service)
        throw std::runtime_error("The component " + componentName + " did not start");

    using Factory = EOM::IEOMExtensionFactoryInterface;
    // The factories come from the component, so the object model can only get them now;
    // stopService() takes them away again.
    m_objectModel.setExtensionFactories({.body = quietCast<Factory>(m_service->getBodyManagerService()),
                                         .seedPoint = quietCast<Factory>(m_service->getSeedPointManagerService()),
                                         .tie = quietCast<Factory>(m_service->getTieEdgeManagerService())});
}

// Gives up the factories and the service before the registry is emptied. It also runs after a
// failed start, when m_service may still be empty.
void Application::stopService()
{
    m_objectModel.setExtensionFactories({});
    m_service.reset();
    m_registry->unpublishAll();
    GeomServiceUtility::connect({});
    GeomPluginErrorHandler::GetErrorHanlder()->setSink({});
}

// The former service is handed back so that a caller can restore it with a second call; an empty
// one then withdraws the name again.
QEFIService Application::replaceService(std::string_view name, const QEFIService& service)
{
    QEFIService previous = m_registry->find(name);
    if (service)
        m_registry->publishService(std::string(name), service);
    else
        m_registry->unpublish(std::string(name));
    GeomServiceUtility::connect(m_registry);
    return previous;
}

QEFResult_22_3 Application::open()
{
    QEFResult_22_3 result = startSession();
    if (result.isOk())
        result = mirrorStructure();
    // A failure in mirrorStructure() returns with the session still open, whereas startSession()
    // cleans up after its own failures.
    if (!result.isOk())
        return result;

    QEFSequence<int> partIds;
    result = loadParts(LoadMode::ImportAll, partIds);
    // Runs even if loading failed, so what did load is shown; the caller still gets the load's
    // result.
    showContents();
    return result;
}

QEFResult_22_3 Application::reopen(LoadMode mode, const Ids& partIds)
{
    // There is no mirrorStructure() here, because the object model still has the structure from
    // before and would receive it twice.
    if (QEFResult_22_3 started = startSession(); !started.isOk())
        return started;

    // Set here as well as in loadParts(), whose own scope ends before showContents() runs.
    const ScopedValue opening(GeomPluginState::current().fileOpening, mode == LoadMode::RestoreAll);
    QEFSequence<int> parts = partsToLoad(mode, partIds);
    const QEFResult_22_3 result = loadParts(mode, parts);
    showContents();
    return result;
}

QEFSequence<int> Application::partsToLoad(LoadMode mode, const Ids& partIds) const
{
    // Ids 4 and 7 pass unchanged in any mode. An empty list stays empty for ImportAll and
    // RestoreAll, and otherwise becomes all parts below the root assembly.
    if (!partIds.empty() || loadsWholeModel(mode))
        return partIds;
    return m_core.below(m_core.rootAssembly(), VTKEntityType::Part);
}

void Application::close()
{
    // The session goes first, while the core and the object model that its display model works on
    // are still filled.
    endSession();
    m_framework.closeDocument();
    m_facePairs.clear();
    m_objectModel.open();
    m_core.clear();
}

QEFResult_22_3 Application::startSession()
{
    endSession();
    // Whatever changed in the core before this session is taken and dropped, so the new display
    // model does not get it as news.
    m_core.takeChanges();
    m_session = makeObject<GeomSession>(*this);
    // The session is published before the display model is made, so it can already be found by
    // name during that call.
    replaceService(ServiceName::GeomSession, asService(m_session));

    // Covers both failures below: a display model that cannot be created and one that does not
    // initialize. Either way no half-open session remains.
    ScopeExit giveUp([this] { endSession(); });
    if (QEFResult_22_3 created = m_service->createDisplayModel(m_session, m_model); !created.isOk())
        return created;
    m_session->setDisplayModel(m_model);
    m_model->setDocumentHandle(documentHandle);
    const QEFResult_22_3 initialized = m_model->initialize();
    if (initialized.isOk())
        giveUp.dismiss();
    return initialized;
}

void Application::endSession()
{
    // Makes a call without a session harmless, which startSession(), close() and the destructor
    // count on.
    if (!m_session)
        return;
    // Undo commands and displayed entities go while the display model still exists; only then is
    // it closed and released.
    m_framework.undoStack().clear();
    m_display.clear();
    // Empty when createDisplayModel() failed and the guard in startSession() led here.
    if (m_model)
        m_model->closeDocument();
    m_session->setDisplayModel({});
    m_model.reset();
    replaceService(ServiceName::GeomSession, {});
    m_session.reset();
}

GeomSession& Application::session()
{
    if (!m_session)
        throw std::logic_error("No document is open");
    return *m_session;
}

QEFResult_22_3 Application::mirrorStructure()
{
    gsc::GSCLongList children;
    QEFResult_22_3 result =
        strictCast<gsc::QEFIVTKTopologyEntityInterface>(m_core.entity(m_core.rootAssembly()))->GetChildren(children);
    QEFSequence<QEFSmartPointer<EOM::IEOMInstanceInterface>> instances;
    for (const int id : children) {
        // Only an instance has a placement of its own; any other child of the root assembly is
        // built at the identity.
        const gsc::GSCMatrix placement =
            gsc::isInstance(m_core.typeOf(id)) ? m_core.placementOf(id) : gsc::identityMatrix;
        // After the first failure the loop runs on without building anything, so that failure is
        // what the caller sees.
        if (result.isOk())
            result = m_model->buildObjectModelForGSCEntity(id, {}, placement, instances);
    }
    return result;
}

QEFResult_22_3 Application::loadParts(LoadMode mode, QEFSequence<int>& partIds)
{
    const ScopedValue opening(GeomPluginState::current().fileOpening, mode == LoadMode::RestoreAll);
    const QEFResult_22_3 result = m_model->loadRootAssemblyParts(m_core.rootAssembly(), mode, partIds);
    // Loading writes names and colours back into the core, which is no news to the display model.
    m_core.takeChanges();
    return result;
}

void Application::showContents()
{
    // The root entity is added before ties, seed points and datums.
    m_display.add(m_objectModel.rootEntity());
    QEFSequence<int> remainingIds;
    m_model->updateGeomTies(m_core.all(VTKEntityType::Tie), {}, {}, remainingIds);
    m_model->updateHardPoints({}, m_core.all(VTKEntityType::HardPoint), {});

    QEFSequence<int> datumIds;
    for (const VTKEntityType kind : {VTKEntityType::DatumPoint, VTKEntityType::DatumAxis, VTKEntityType::DatumPlane})
        datumIds.appendAll(m_core.all(kind));
    m_model->addDisplayEntities(datumIds);
    // Comes last, so that a document just shown counts as unmodified whatever the calls above did.
    m_session->setModified(false);
}

appfw::EntityPtr Application::entity(int vtkId)
{
    EntityReference reference;
    // Without a session there is nothing to turn the id into a reference, so the answer is empty
    // instead of the exception that session() throws.
    if (!m_session || !m_session->getEntityReferenceById(vtkId, reference).isOk())
        return {};
    return m_framework.entities().getEntityForObject(reference);
}

EntityFramework::ManagerPtr Application::managerOf(const appfw::EntityPtr& entity)
{
    return entity ? m_framework.entities().managerOf(entity->getEntityReference().typeId) : nullptr;
}

// A manager hands out a command when it has done a step, whatever else its result says. The shared-face manager
// cannot; its step still needs a place on the stack, or the commands below would undo the wrong steps of the core.
template <class Manager, class Call>
QEFResult_22_3 Application::runOnManager(const Entities& entities, Call call)
{
    // An empty list has no first entity and so no manager, and ends in notImplemented. The same
    // happens when the manager lacks the wanted interface.
    const auto manager = quietCast<Manager>(managerOf(entities.empty() ? nullptr : entities.front()));
    if (!manager)
        return QEFResult_22_3::notImplemented();
    appfw::CommandPtr command;
    const std::size_t earlierSteps = m_core.undoStepCount();
    const QEFResult_22_3 result = call(*manager, makeEntityList(entities), command);
    // Compares the core's step count around the call. If it went from 3 to 4 and no command came
    // back, a step command is made for the fourth; if it stayed at 3, none is.
    if (!command && m_core.undoStepCount() > earlierSteps)
        command = makeStepCommand(*this, OperationId::Delete);
    m_framework.undoStack().push(command);
    // Set whatever the result says, since a call that reports a failure may still have changed
    // something.
    m_model->setChangeFlags(ChangeFlag::All);
    return result;
}

QEFResult_22_3 Application::remove(const Entities& entities)
{
    return runOnManager<appfw::IEntityManagerInterface>(
        entities, [](auto& manager, const auto& list, auto& command) { return manager.removeBulk(list, command); });
}

QEFResult_22_3 Application::clone(const Entities& bodies, QEFSequence<EntityReference>& copies)
{
    return runOnManager<appfw::ICloneManagerInterface>(
        bodies, [&](auto& manager, const auto& list, auto& command) { return manager.clone(list, copies, command); });
}

QEFResult_22_3 Application::transform(const Entities& bodies, const appfw::Transform& transform)
{
    return runOnManager<appfw::ITransformManagerInterface>(bodies, [&](auto& manager, const auto& list, auto& command) {
        return manager.transform(list, transform, command);
    });
}

// The change itself reports no failure, so a bad result can only come from runOperation(). In that
// case nothing is pushed.
QEFResult_22_3 Application::edit(const std::function<void(Modeler&)>& change, OperationId operation)
{
    const QEFResult_22_3 result = session().runOperation(operation, gsc::OperationMarkKind::Edit, [&] {
        change(m_core.modeler());
        return QEFResult_22_3();
    });
    if (result.isOk())
        m_framework.undoStack().push(makeStepCommand(*this, operation));
    return result;
}

QEFResult_22_3 Application::deleteEntity(const appfw::EntityPtr& entity)
{
    appfw::CommandPtr unused;
    const QEFResult_22_3 result = entity->deleteEntity(unused);
    // With neither undo nor redo steps left in the core, the commands on the framework's stack
    // have nothing to act on, so they are dropped too.
    if (m_core.undoStepCount() + m_core.redoStepCount() == 0)
        m_framework.undoStack().clear();
    // The deletion did not pass through runOnManager() or edit(), so the display model is brought
    // up to date here.
    session().updateDisplayModel();
    return result;
}

QEFResult_22_3 Application::setVisible(const appfw::EntityPtr& entity, bool visible)
{
    return m_framework.viewport().setViewProperty(plugin::shell::ViewProperty::visibility, entity->getEntityReference(),
                                                  QEFAny_22_3(visible), false);
}

} // namespace kvr::zolt::host
