// The manager of the type "MARKERONAXISEND".
#pragma once

#include "lumivane/markers/markermanager.h"

namespace kvr::zolt::plugin::geometry {

// Gives MarkerManager its type tag at construction and otherwise relies on inherited behaviour,
// with no overrides or fields of its own.
class GeomDisplayMarkerOnAxisEndManager final : public MarkerManager<generated::GeomDisplayMarkerOnAxisEndManagerBase>
{
public:
    explicit GeomDisplayMarkerOnAxisEndManager(QEFIFactoryAccess* factoryAccess)
        : MarkerManager(factoryAccess, "MARKERONAXISEND")
    {}
};

} // namespace kvr::zolt::plugin::geometry
