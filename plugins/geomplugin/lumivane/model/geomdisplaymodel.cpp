// The life of a display model, from its construction to the closing of its document, and the services it keeps.
#include "lumivane/model/geomdisplaymodel.h"

#include "geomutil/eventmanager.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/model/modelsupport.h"

namespace kvr::zolt::plugin::geometry {
namespace {

constexpr int resetSelectFilterEvent = 100;
constexpr int descriptionMessage = 84601;

void clearDisplayObject(const appfw::EntityPtr& entity)
{
    if (const auto displayEntity = quietCast<QEFIGeometryDisplayEntityInterface>(entity))
        displayEntity->clear();
}

template <class Entries>
void clearEach(const Entries& entries)
{
    for (const auto& [key, entity] : entries)
        clearDisplayObject(entity);
}

} // namespace

GeomDisplayModel::GeomDisplayModel(QEFIFactoryAccess* factoryAccess,
                                   const QEFSmartPointer<QEFIGeomSessionInterface>& session)
    : generated::GeomDisplayModelBase(factoryAccess), m_geomSession(session)
{
    const auto pin = pinReferences();
    listenToDisplay();
}

GeomDisplayModel::~GeomDisplayModel()
{
    releaseDisplayState();
}

QEFResult_22_3 GeomDisplayModel::initialize()
{
    showResult(registerTypeDisplayNames(), Severity::Trace);
    const Result result = connectEomModel();
    m_multiInstanceEnabled = GeomMacro::isEnableMultiInstance();
    m_faceShowHideEnabled = GeomMacro::isEnableFaceShowHide();
    m_createIGeometryEnabled = GeomMacro::isEnableCreateIGeometry();
    return result;
}

QEFResult_22_3 GeomDisplayModel::connectEomModel()
{
    m_eomModel.reset();
    if (!m_eomObjectFactory)
        m_eomObjectFactory = quietCast<EOM::IEOMObjectFactoryInterface>(GeomServiceUtility::getEOM());
    try {
        if (const auto project = strictCast<EOM::IEOMProjectInterface>(m_eomObjectFactory))
            m_eomModel = project->getModel();
    } catch (const QEFUserException_22&) {
        // The same as a project without a model.
    }
    return m_eomModel ? Result() : geomError(GEOM_ERR_EOM_UNAVAILABLE);
}

QEFSmartPointer<EOM::IEOMModelInterface> GeomDisplayModel::getEOMModel()
{
    if (!m_eomModel)
        showResult(initialize(), Severity::Error);
    return m_eomModel;
}

QEFResult_22_3 GeomDisplayModel::getDocumentRootVTKId(int& vtkId)
{
    vtkId = m_documentRootVTKId;
    return {};
}

QEFResult_22_3 GeomDisplayModel::getDocumentHandle(std::int64_t& handle)
{
    handle = m_documentHandle;
    return {};
}

QEFResult_22_3 GeomDisplayModel::setDocumentHandle(std::int64_t handle)
{
    m_documentHandle = handle;
    return {};
}

std::int64_t GeomDisplayModel::forwardSessionRequest(std::int64_t first, std::int64_t second, std::int64_t third)
{
    return m_geomSession ? m_geomSession->getPackedColor(first, second, third) : 0;
}

QEFResult_22_3 GeomDisplayModel::redo()
try {
    const auto busLogic = getGeomPluginBusLogic();
    return busLogic ? showResult(busLogic->redo(), Severity::Trace) : Result::notImplemented();
} catch (...) {
    return currentExceptionResult();
}

QEFResult_22_3 GeomDisplayModel::undo()
try {
    const auto busLogic = getGeomPluginBusLogic();
    return busLogic ? showResult(busLogic->undo(), Severity::Trace) : Result::notImplemented();
} catch (...) {
    return currentExceptionResult();
}

UnicodeString GeomDisplayModel::getDescription()
{
    return GeomPluginErrorHandler::GetErrorHanlder()->getGeomPluginMessageText(descriptionMessage);
}

QEFSmartPointer<CAEData::IEntityReferenceListFactoryInterface> GeomDisplayModel::getEntityRefListSvc()
{
    auto factory = m_entityRefListFactory.get();
    if (!factory)
        showResult(geomError(GEOM_ERR_SERVICE_UNAVAILABLE, "kvr.zolt.appfw.EntityReferenceList"), Severity::Trace);
    return factory;
}

QEFSmartPointer<ddm::QEFIDisplay3DDataManagerInterface> GeomDisplayModel::getD3DDMgr()
{
    return appDataManager();
}

QEFSmartPointer<QEFIGeomVTKId2HighlightIdxMapServiceInterface> GeomDisplayModel::getHighlightMap()
{
    QEFSmartPointer<QEFIGeomVTKId2HighlightIdxMapServiceInterface> map;
    if (m_geomSession)
        m_geomSession->getHighlightIdxMapService(map);
    return map;
}

QEFResult_22_3 GeomDisplayModel::getGSCBBEvents(QEFSequence<gsc::GSCBBEvent>& events)
{
    if (!m_geomSession)
        return geomError(GEOM_ERR_NO_GEOM_SESSION);
    const auto coreSession = getActiveCoreSession();
    if (!coreSession)
        return geomError(GEOM_ERR_VTK_ENTITY_NOT_FOUND);
    const Result result = coreSession->getBBEvents(events);
    return result.isOk() && events.empty() ? Result::notImplemented() : result;
}

QEFSmartPointer<QEFIEventManagerInterface> GeomDisplayModel::getEventMgr()
{
    const std::scoped_lock lock(m_eventManagerMutex);
    if (m_eventManager)
        return m_eventManager;

    m_eventManager = appEventManager();
    if (!showResult(findEventDomains(), Severity::Trace).isOk())
        m_eventManager.reset();
    return m_eventManager;
}

QEFResult_22_3 GeomDisplayModel::findEventDomains()
{
    m_entityEventDomain = m_pluginEventDomain = m_componentEventDomain = 0;
    if (!m_eventManager)
        return geomError(GEOM_ERR_NO_EVENT_MANAGER);

    // The entity domain is the application's to register.
    Result result = m_eventManager->getEventDomain(appfw::entityEventDomain, m_entityEventDomain);
    if (result.isOk())
        result = GeomEventManager::findOrRegisterDomain(*m_eventManager, "kvr.zolt.plugin.geometry.Lumivane",
                                                        m_componentEventDomain);
    if (result.isOk())
        result = GeomEventManager::findOrRegisterDomain(*m_eventManager, "GeomPluginEventDomain", m_pluginEventDomain);
    return result;
}

QEFResult_22_3 GeomDisplayModel::ensureEventManager()
{
    return getEventMgr() ? Result() : geomError(GEOM_ERR_NO_EVENT_MANAGER);
}

void GeomDisplayModel::listenToDisplay()
{
    const auto events = getEventMgr();
    if (events &&
        GeomEventManager::findOrRegisterDomain(*events, "KVR.Services.Display3DDataManager", m_displayDataEventDomain)
            .isOk())
        events->addEventListener(m_displayDataEventDomain, this, ListenMode::ListedEvents, {resetSelectFilterEvent});
}

void GeomDisplayModel::stopListeningToDisplay()
{
    if (m_eventManager && m_displayDataEventDomain > 0)
        m_eventManager->removeEventListener(m_displayDataEventDomain, this);
}

bool GeomDisplayModel::handleEvent(const QEFEvent& event)
{
    if (event.domain == m_displayDataEventDomain && event.number == resetSelectFilterEvent)
        withoutThrowing([this] { resetCurSelectFilter(); });
    return false;
}

QEFResult_22_3 GeomDisplayModel::closeDocument()
{
    // The event manager and the display objects may hold the last references.
    const DisplayModelPtr self(this);
    stopListeningToDisplay();
    const Result result = destroyDocumentRoot();
    m_tieGlyphsRegistered = false;
    return result;
}

QEFResult_22_3 GeomDisplayModel::destroyDocumentRoot()
{
    if (!m_geomSession)
        return geomError(GEOM_ERR_NO_GEOM_SESSION);

    const int rootId = m_documentRootVTKId;
    const auto coreSession = getActiveCoreSession();
    releaseDisplayState();
    if (!coreSession)
        return {};

    if (rootId > 0)
        showResult(checkCoreCall(coreSession->DestroyVTKEntity(rootId),
                                 "spGSCSession->DestroyVTKEntity(documentRootVTKId)", 4148),
                   Severity::Error);
    return showResult(
        checkCoreCall(coreSession->ClearRerenderEntities(), "spGSCSession->ClearRerenderEntities()", 4152),
        Severity::Error);
}

void GeomDisplayModel::releaseDisplayState()
{
    if (m_documentRootVTKId == 0 && m_documentHandle == 0)
        return;

    stopListeningToDisplay();
    const ScopedValue releasing(m_releasing, true);
    if (const auto highlightMap = getHighlightMap())
        highlightMap->clearMap();
    clearDisplayObjects();

    m_documentRootVTKId = 0;
    m_documentHandle = 0;
    m_currentSketchId = 0;
    m_count = 0;
    m_alternateEdgeKinds = false;
    m_bbEvents.clear();
    m_assemblyIdByMaster.clear();
    m_pendingParentLinks.clear();
    m_trashListFirst.clear();
    m_trashListSecond.clear();
    m_auxIGeometries.clear();
    m_createdBodies.clear();
    m_eomInstance.reset();
    m_instanceMasterManager->clear();
    releaseServices();
}

// Display objects hold the model, and folders and their children hold each other: dropping them would free nothing.
void GeomDisplayModel::clearDisplayObjects()
{
    clearEach(m_vtkIdRegistry.takeAll());
    clearEach(m_savedVtkIdRegistry.takeAll());
    m_registrySetAside = false;
    for (const auto& [instanceKey, bodies] : std::exchange(m_instanceBodies, {}))
        clearEach(bodies);
    clearEach(std::exchange(m_seedPointById, {}));
    clearEach(std::exchange(m_tieEdgeById, {}));
    clearEach(std::exchange(m_entityByGuid, {}));
    for (EntityPtr* folder : {&m_sketchRoot, &m_datumRoot, &m_secondDatumRoot, &m_seedPointRoot})
        clearDisplayObject(std::exchange(*folder, {}));
    m_seedPointIdsByOwner.clear();
    m_pendingDeleteEntities.clear();
}

void GeomDisplayModel::releaseServices()
{
    m_geomSession.reset();
    m_gscSession.reset();
    m_queryTool.reset();
    m_modifyTool.reset();
    m_busLogic.reset();
    m_eventManager.reset();
    m_rootManager.reset();
    m_getManagers.reset();
    m_entityRefListFactory.reset();
    m_colorManager.reset();
    m_viewport.reset();
    m_sketchLayer.reset();
    m_datumLayer.reset();
    m_secondDatumLayer.reset();
    m_eomObjectFactory.reset();
    m_eomModel.reset();
    GeomServiceUtility::releaseShellViewport();
}

} // namespace kvr::zolt::plugin::geometry
