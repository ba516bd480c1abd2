// The manager of the type "MARKERON2DENTITYCENTROID".
#pragma once

#include "lumivane/markers/markermanager.h"

namespace kvr::zolt::plugin::geometry {

// Leaves all work to MarkerManager and the generated base, and contributes just the type tag that
// its constructor passes on to them.
class GeomDisplayMarkerOn2DEntityCentroidManager final
    : public MarkerManager<generated::GeomDisplayMarkerOn2DEntityCentroidManagerBase>
{
public:
    explicit GeomDisplayMarkerOn2DEntityCentroidManager(QEFIFactoryAccess* factoryAccess)
        : MarkerManager(factoryAccess, "MARKERON2DENTITYCENTROID")
    {}
};

} // namespace kvr::zolt::plugin::geometry
