// The manager of the type "POINTMARKERALL". Markers of every kind record themselves as a call on it.
#pragma once

#include "lumivane/markers/markermanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerManager final : public MarkerManager<generated::GeomDisplayMarkerManagerBase>
{
public:
    explicit GeomDisplayMarkerManager(QEFIFactoryAccess* factoryAccess) : MarkerManager(factoryAccess, "POINTMARKERALL")
    {}

    // The caller alone holds this marker. A session that comes with a failed result serves all the same.
    appfw::EntityPtr getMarkerEntityByLabeling(const std::string& labeling, const UnicodeString& typeName,
                                               int subId) override
    {
        const GeomSessionPtr session = anyGeomSessionOf(getGeomCommonSvc());
        const int carrierId = findIdByLabeling(session, labeling);
        return carrierId > 0 ? makeMarker(*this, session, {{}, markerTypeIdFromName(typeName), carrierId, subId})
                             : nullptr;
    }
};

} // namespace kvr::zolt::plugin::geometry
