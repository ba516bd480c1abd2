// Families of registered types that the plug-in's utilities have no word for.
#pragma once

#include "geomutil/entitytypes.h"

namespace kvr::zolt::plugin::geometry {

// Solid, general, sheet, wire and point bodies. In several places the faceted ones do not count as bodies.
inline bool isUnfacetedBodyType(int typeId)
{
    return isOfTypeBetween(typeId, GeomPluginEntityType::Body, GeomPluginEntityType::AcornBody);
}

// Markers of every kind and their groups. Their private id is that of the entity that carries them.
inline bool isMarkerOrGroupType(int typeId)
{
    return isOfTypeBetween(typeId, GeomPluginEntityType::PointMarkerGroup, GeomPluginEntityType::MarkerOnAxisEnd);
}

inline bool isPartOrAssemblyType(int typeId)
{
    return isOfType(typeId, GeomPluginEntityType::Part) || isOfType(typeId, GeomPluginEntityType::Assembly);
}

} // namespace kvr::zolt::plugin::geometry
