#include "geomutil/eventmanager.h"

#include "geomutil/errors.h"
#include "geomutil/serviceutility.h"

namespace kvr::zolt::plugin::geometry {

QEFResult_22_3 GeomEventManager::publishEvent(const QEFEvent& event, bool)
{
    const auto manager = quietCast<QEFIEventManagerInterface>(GeomServiceUtility::getEventMgr());
    return manager ? manager->sendEvent(event) : geomError(GEOM_ERR_NO_EVENT_MANAGER);
}

QEFResult_22_3 GeomEventManager::findOrRegisterDomain(QEFIEventManagerInterface& manager, const std::string& name,
                                                      std::int64_t& domainId)
{
    const QEFResult_22_3 found = manager.getEventDomain(name, domainId);
    return found.isOk() ? found : manager.registerEventDomain(name, domainId);
}

} // namespace kvr::zolt::plugin::geometry
