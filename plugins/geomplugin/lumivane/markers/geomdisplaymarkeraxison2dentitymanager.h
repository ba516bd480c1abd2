// The manager of the type "MARKERAXISON2DENTITY".
#pragma once

#include "lumivane/markers/markermanager.h"

namespace kvr::zolt::plugin::geometry {

// Hands its type tag to MarkerManager and adds no behaviour of its own; whatever it does comes
// from that template and the generated base.
class GeomDisplayMarkerAxisOn2DEntityManager final
    : public MarkerManager<generated::GeomDisplayMarkerAxisOn2DEntityManagerBase>
{
public:
    explicit GeomDisplayMarkerAxisOn2DEntityManager(QEFIFactoryAccess* factoryAccess)
        : MarkerManager(factoryAccess, "MARKERAXISON2DENTITY")
    {}
};

} // namespace kvr::zolt::plugin::geometry
