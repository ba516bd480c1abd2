// How the plug-in reaches the application's services. A service is looked up by name once and then kept, so the
// getters cost no lock and may be called from any thread. Each answers an empty handle when there is no service.
#pragma once

#include "geomutil/forward.h"

#include <string_view>

namespace kvr::zolt::plugin::geometry {

// The names under which a host publishes what the getters look for.
namespace ServiceName {
inline constexpr std::string_view AppExecutive = "kvr.zolt.appfw.AppExecutive";
inline constexpr std::string_view CmdProcessor = "kvr.zolt.appfw.CmdProcessor";
inline constexpr std::string_view ColorManager = "kvr.zolt.appfw.ColorManager";
inline constexpr std::string_view EntityFW = "kvr.zolt.appfw.EntityFW";
inline constexpr std::string_view EntityReferenceList = "kvr.zolt.appfw.EntityReferenceList";
inline constexpr std::string_view PluginManager = "kvr.zolt.appfw.PluginManager";
inline constexpr std::string_view ScriptNameManager = "kvr.zolt.appfw.ScriptNameManager";
inline constexpr std::string_view TransformFW = "kvr.zolt.appfw.TransformFW";
inline constexpr std::string_view EventManager = "QEF.Framework.EventManager";
inline constexpr std::string_view EOM = "QEF.EOM";
inline constexpr std::string_view PFW = "QEF.PersistenceFW";
inline constexpr std::string_view Display3DDataManager = "KVR.Services.Display3DDataManager";
inline constexpr std::string_view BaseEntities = "kvr.zolt.plugin.baseplugin.BaseEntities";
inline constexpr std::string_view ShellViewport = "kvr.zolt.plugin.shell.Viewport";
inline constexpr std::string_view GeomCommonService = "kvr.zolt.plugin.geometry.CommonService";
inline constexpr std::string_view GeomBusLogic = "kvr.zolt.plugin.geometry.BusLogic";
inline constexpr std::string_view GeomInitializer = "kvr.zolt.plugin.geometry.Initializer";
inline constexpr std::string_view GeomSession = "kvr.zolt.plugin.geometry.Session";
inline constexpr std::string_view GSCSession = "kvr.zolt.gsc.Session";
inline constexpr std::string_view GSCQueryTool = "kvr.zolt.gsc.QueryTool";
inline constexpr std::string_view GSCModifyTool = "kvr.zolt.gsc.ModifyTool";
} // namespace ServiceName

class GeomServiceUtility
{
public:
    static QEFIService getAppExecutive();       // appfw::IFrameworkAccessInterface
    static QEFIService getCmdProcessor();       // appfw::ICmdProcessorInterface
    static QEFIService getColorMgr();           // appfw::QEFIColorManagerInterface
    static QEFIService getEntityFW();           // type buffer, interface adapter manager and root manager
    static QEFIService getEntityRefListSvc();   // the factory of reference lists and of reference objects
    static QEFIService getPluginMgr();          // appfw::QEFIPluginMgrInterface
    static QEFIService getTransformFW();        // appfw::ITransformMathInterface
    static QEFIService getEventMgr();           // QEFIEventManagerInterface
    static QEFIService getEOM();                // the object model's factory and project
    static QEFIService getEOMCurrentModel();    // EOM::IEOMModelInterface
    static QEFIService getPFW();                // CAEData::IPFWInterface
    static QEFIService getD3DDMgr();            // ddm::QEFIDisplay3DDataManagerInterface
    static QEFIService getBaseEntities();       // baseplugin::IGetManagersInterface
    static QEFIService getShellViewport();      // shell::IViewportInterface
    static QEFIService getGeomCommonSvc();      // QEFIGeomCommonServiceInterface
    static QEFIService getGeomPluginBusLogic(); // QEFIGeomPluginBusLogicInterface
    static QEFIService getGeomInitializer();    // QEFIGeomInitiliazerInterface

    // The active geometry session, its core session and its two tools.
    static QEFIService getActiveGeomSession();
    static QEFIService getActiveGSCSession();
    static QEFIService getGSCQueryToolFromGeomSession();
    static QEFIService getGSCModifyToolFromGeomSession();

    // Lets go of the kept viewport; the next request looks it up again. Not while another thread uses the getters.
    static void releaseShellViewport();

    // For the host, whenever what it publishes has changed: forgets every kept service and fills the two service
    // caches from `provider` anew. An empty provider disconnects.
    static void connect(const QEFSmartPointer<QEFIServiceProviderInterface>& provider);
};

struct ServiceCacheAppFrame
{
    static QEFSmartPointer<appfw::IFrameworkAccessInterface> frameworkAccess_;
    static QEFSmartPointer<EOM::IEOMObjectFactoryInterface> eomObjectFactory_;
    static QEFSmartPointer<CAEData::IPFWInterface> PFW_;
};

struct ServiceCacheGeomPlugin
{
    static QEFSmartPointer<appfw::IFrameworkAccessInterface> frameworkAccess_;
    static QEFSmartPointer<appfw::IRootManagerInterface> rootManager_;
    static QEFSmartPointer<appfw::IScriptNameManagerInterface> scriptNameManager_;
};

} // namespace kvr::zolt::plugin::geometry
