// The manager of the type "MARKERON1DENTITY".
#pragma once

#include "lumivane/markers/markermanager.h"

namespace kvr::zolt::plugin::geometry {

// Only the type tag passed to MarkerManager sets this class apart; it overrides nothing and keeps
// no state of its own.
class GeomDisplayMarkerOn1DEntityManager final : public MarkerManager<generated::GeomDisplayMarkerOn1DEntityManagerBase>
{
public:
    explicit GeomDisplayMarkerOn1DEntityManager(QEFIFactoryAccess* factoryAccess)
        : MarkerManager(factoryAccess, "MARKERON1DENTITY")
    {}
};

} // namespace kvr::zolt::plugin::geometry
