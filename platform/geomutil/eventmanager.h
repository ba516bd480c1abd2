// Publishes the plug-in's events through the application's event manager.
#pragma once

#include "geomutil/forward.h"

#include <cstdint>
#include <string>

namespace kvr::zolt::plugin::geometry {

class GeomEventManager
{
public:
    // The flag would allow a later delivery; this event manager always delivers at once.
    static QEFResult_22_3 publishEvent(const QEFEvent& event, bool mayDefer = false);

    // Looks a domain up by name, and registers it when it is not there yet.
    static QEFResult_22_3 findOrRegisterDomain(QEFIEventManagerInterface& manager, const std::string& name,
                                               std::int64_t& domainId);
};

} // namespace kvr::zolt::plugin::geometry
