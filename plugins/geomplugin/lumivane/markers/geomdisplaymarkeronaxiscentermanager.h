// The manager of the type "MARKERONAXISCENTER".
#pragma once

#include "lumivane/markers/markermanager.h"

namespace kvr::zolt::plugin::geometry {

// Specialises MarkerManager by generated base and type tag alone; requests are handled by
// inherited code, as nothing is overridden in this class.
class GeomDisplayMarkerOnAxisCenterManager final
    : public MarkerManager<generated::GeomDisplayMarkerOnAxisCenterManagerBase>
{
public:
    explicit GeomDisplayMarkerOnAxisCenterManager(QEFIFactoryAccess* factoryAccess)
        : MarkerManager(factoryAccess, "MARKERONAXISCENTER")
    {}
};

} // namespace kvr::zolt::plugin::geometry
