// The manager of the type "MARKERON2DENTITYCENTER".
#pragma once

#include "lumivane/markers/markermanager.h"

namespace kvr::zolt::plugin::geometry {

// Exists to bind one type tag to MarkerManager over its own generated base; it declares no members
// besides the constructor that does so.
class GeomDisplayMarkerOn2DEntityCenterManager final
    : public MarkerManager<generated::GeomDisplayMarkerOn2DEntityCenterManagerBase>
{
public:
    explicit GeomDisplayMarkerOn2DEntityCenterManager(QEFIFactoryAccess* factoryAccess)
        : MarkerManager(factoryAccess, "MARKERON2DENTITYCENTER")
    {}
};

} // namespace kvr::zolt::plugin::geometry
