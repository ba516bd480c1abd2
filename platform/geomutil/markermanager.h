// Maps the plug-in's point markers to the marker numbers of the 3D display.
#pragma once

namespace kvr::zolt::plugin::geometry {

enum class GeomMarkersEnum : unsigned
{
    Dot = 5,
};

class GeomMarkerManager
{
public:
    // The plug-in numbers its markers as the display does.
    unsigned getDDMarkerIndex(GeomMarkersEnum marker) const { return static_cast<unsigned>(marker); }
};

} // namespace kvr::zolt::plugin::geometry
