// The nine kinds of body, and what each is called outside the geometry core.
#pragma once

#include "geomutil/entitytypes.h"
#include "gsc/types.h"

#include <string>

namespace kvr::zolt::plugin::geometry {

struct BodyKind
{
    gsc::VTKEntityType coreType;
    GeomPluginEntityType entityType;
    const char* tag;
    const char16_t* scriptTypeName;
    const char* iconName;

    // Null for a type that is none of the nine.
    static const BodyKind* find(gsc::VTKEntityType type);
    // A body that has not been loaded passes for a solid.
    static const BodyKind& findOrSolid(gsc::VTKEntityType type);
};

enum class IconState : int
{
    Plain = 0,
    Deferred = 1,
    Stale = 2
};

// Empty for an unknown state or kind.
std::string getIconURI(IconState state, gsc::VTKEntityType type);

} // namespace kvr::zolt::plugin::geometry
