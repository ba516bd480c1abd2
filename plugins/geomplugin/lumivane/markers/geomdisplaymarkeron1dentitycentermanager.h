// The manager of the type "MARKERON1DENTITYCENTER".
#pragma once

#include "lumivane/markers/markermanager.h"

namespace kvr::zolt::plugin::geometry {

// Supplies MarkerManager with the type tag and nothing more, so a change to shared marker handling
// belongs in that template, not here.
class GeomDisplayMarkerOn1DEntityCenterManager final
    : public MarkerManager<generated::GeomDisplayMarkerOn1DEntityCenterManagerBase>
{
public:
    explicit GeomDisplayMarkerOn1DEntityCenterManager(QEFIFactoryAccess* factoryAccess)
        : MarkerManager(factoryAccess, "MARKERON1DENTITYCENTER")
    {}
};

} // namespace kvr::zolt::plugin::geometry
