#include "geomutil/serviceutility.h"

#include "appfw/entityframework.h"
#include "appfw/frameworkaccess.h"
#include "appfw/scriptnames.h"
#include "eom/model.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace kvr::zolt::plugin::geometry {
namespace {

QEFSmartPointer<QEFIServiceProviderInterface> serviceProvider;

QEFIService lookUp(std::string_view name)
{
    QEFResult_22_3 ignored;
    return serviceProvider ? serviceProvider->getService(std::string(name), {}, ignored) : nullptr;
}

// One service, looked up until it is found and then read without a lock.
class KeptService
{
public:
    explicit KeptService(std::string_view name) : m_name(name) { all().push_back(this); }

    static std::vector<KeptService*>& all()
    {
        static std::vector<KeptService*> services;
        return services;
    }

    QEFIService get()
    {
        if (QEFIServiceInterface* service = m_found.load(std::memory_order_acquire))
            return service;

        const std::lock_guard lock(m_mutex);
        if (!m_holder) {
            m_holder = lookUp(m_name);
            m_found.store(m_holder.get(), std::memory_order_release);
        }
        return m_holder;
    }

    void forget()
    {
        m_found = nullptr;
        m_holder.reset();
    }

private:
    const std::string_view m_name;
    std::atomic<QEFIServiceInterface*> m_found = nullptr;
    std::mutex m_mutex;
    QEFIService m_holder;
};

KeptService appExecutive(ServiceName::AppExecutive);
KeptService cmdProcessor(ServiceName::CmdProcessor);
KeptService colorManager(ServiceName::ColorManager);
KeptService entityFramework(ServiceName::EntityFW);
KeptService referenceLists(ServiceName::EntityReferenceList);
KeptService pluginManager(ServiceName::PluginManager);
KeptService transformFramework(ServiceName::TransformFW);
KeptService eventManager(ServiceName::EventManager);
KeptService objectModel(ServiceName::EOM);
KeptService persistenceFramework(ServiceName::PFW);
KeptService displayDataManager(ServiceName::Display3DDataManager);
KeptService baseEntities(ServiceName::BaseEntities);
KeptService shellViewport(ServiceName::ShellViewport);
KeptService commonService(ServiceName::GeomCommonService);
KeptService busLogic(ServiceName::GeomBusLogic);
KeptService initializer(ServiceName::GeomInitializer);
KeptService geomSession(ServiceName::GeomSession);
KeptService coreSession(ServiceName::GSCSession);
KeptService queryTool(ServiceName::GSCQueryTool);
KeptService modifyTool(ServiceName::GSCModifyTool);

} // namespace

QEFSmartPointer<appfw::IFrameworkAccessInterface> ServiceCacheAppFrame::frameworkAccess_;
QEFSmartPointer<EOM::IEOMObjectFactoryInterface> ServiceCacheAppFrame::eomObjectFactory_;
QEFSmartPointer<CAEData::IPFWInterface> ServiceCacheAppFrame::PFW_;
QEFSmartPointer<appfw::IFrameworkAccessInterface> ServiceCacheGeomPlugin::frameworkAccess_;
QEFSmartPointer<appfw::IRootManagerInterface> ServiceCacheGeomPlugin::rootManager_;
QEFSmartPointer<appfw::IScriptNameManagerInterface> ServiceCacheGeomPlugin::scriptNameManager_;

QEFIService GeomServiceUtility::getAppExecutive()
{
    return appExecutive.get();
}

QEFIService GeomServiceUtility::getCmdProcessor()
{
    return cmdProcessor.get();
}

QEFIService GeomServiceUtility::getColorMgr()
{
    return colorManager.get();
}

QEFIService GeomServiceUtility::getEntityFW()
{
    return entityFramework.get();
}

QEFIService GeomServiceUtility::getEntityRefListSvc()
{
    return referenceLists.get();
}

QEFIService GeomServiceUtility::getPluginMgr()
{
    return pluginManager.get();
}

QEFIService GeomServiceUtility::getTransformFW()
{
    return transformFramework.get();
}

QEFIService GeomServiceUtility::getEventMgr()
{
    return eventManager.get();
}

QEFIService GeomServiceUtility::getEOM()
{
    return objectModel.get();
}

QEFIService GeomServiceUtility::getPFW()
{
    return persistenceFramework.get();
}

QEFIService GeomServiceUtility::getD3DDMgr()
{
    return displayDataManager.get();
}

QEFIService GeomServiceUtility::getBaseEntities()
{
    return baseEntities.get();
}

QEFIService GeomServiceUtility::getShellViewport()
{
    return shellViewport.get();
}

QEFIService GeomServiceUtility::getGeomCommonSvc()
{
    return commonService.get();
}

QEFIService GeomServiceUtility::getGeomPluginBusLogic()
{
    return busLogic.get();
}

QEFIService GeomServiceUtility::getGeomInitializer()
{
    return initializer.get();
}

QEFIService GeomServiceUtility::getActiveGeomSession()
{
    return geomSession.get();
}

QEFIService GeomServiceUtility::getActiveGSCSession()
{
    return coreSession.get();
}

QEFIService GeomServiceUtility::getGSCQueryToolFromGeomSession()
{
    return queryTool.get();
}

QEFIService GeomServiceUtility::getGSCModifyToolFromGeomSession()
{
    return modifyTool.get();
}

QEFIService GeomServiceUtility::getEOMCurrentModel()
{
    const auto project = quietCast<EOM::IEOMProjectInterface>(getEOM());
    if (!project)
        return {};
    // The object model fails by throwing; for a getter that is the same as having no model.
    try {
        return project->getModel();
    } catch (const QEFException_22&) {
        return {};
    }
}

void GeomServiceUtility::releaseShellViewport()
{
    shellViewport.forget();
}

void GeomServiceUtility::connect(const QEFSmartPointer<QEFIServiceProviderInterface>& provider)
{
    serviceProvider = provider;
    for (KeptService* service : KeptService::all())
        service->forget();

    ServiceCacheAppFrame::frameworkAccess_ = quietCast<appfw::IFrameworkAccessInterface>(getAppExecutive());
    ServiceCacheAppFrame::eomObjectFactory_ = quietCast<EOM::IEOMObjectFactoryInterface>(getEOM());
    ServiceCacheAppFrame::PFW_ = quietCast<CAEData::IPFWInterface>(getPFW());
    ServiceCacheGeomPlugin::frameworkAccess_ = ServiceCacheAppFrame::frameworkAccess_;
    ServiceCacheGeomPlugin::rootManager_ = quietCast<appfw::IRootManagerInterface>(getEntityFW());
    ServiceCacheGeomPlugin::scriptNameManager_ =
        quietCast<appfw::IScriptNameManagerInterface>(lookUp(ServiceName::ScriptNameManager));
}

} // namespace kvr::zolt::plugin::geometry
