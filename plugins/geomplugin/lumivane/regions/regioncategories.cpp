/*
 * Turns registered type ids into positions in two small tables, one for edges and one for faces,
 * and positions back into ids, by a linear search one way and a modulo the other.
 */
#include "lumivane/regions/regioncategories.h"

#include <algorithm>
#include <array>
#include <span>

namespace kvr::zolt::plugin::geometry {

namespace {

using enum GeomPluginEntityType;

// The order must follow EdgeList, since the position found is the category index.
constexpr std::array edgeTypes{EdgeUnknown, EdgeWireFrame, EdgeLaminar, EdgeNormal,
                               EdgeGeneral, EdgeSuppress,  EdgeShared};
constexpr std::array faceTypes{Face, FaceShared};

int categoryIndexOf(int typeId, std::span<const GeomPluginEntityType> types)
{
    const auto found = std::ranges::find(types, typeId, GeomUtilGetRegisteredTypeId);
    return found == types.end() ? 0 : static_cast<int>(found - types.begin());
}

} // namespace

int edgeCategoryIndexFromType(int typeId)
{
    return categoryIndexOf(typeId, edgeTypes);
}

int edgeTypeFromCategoryIndex(unsigned index)
{
    // SubLaminar is 8, and 8 % 7 is 1, so it answers the id of EdgeWireFrame.
    return GeomUtilGetRegisteredTypeId(edgeTypes[index % edgeTypes.size()]);
}

int faceCategoryIndexFromType(int typeId)
{
    return categoryIndexOf(typeId, faceTypes);
}

int faceTypeFromCategoryIndex(unsigned index)
{
    return GeomUtilGetRegisteredTypeId(faceTypes[index % faceTypes.size()]);
}

bool isFaceCategoryType(int typeId)
{
    // faceCategoryIndexFromType() answers 0 for Face and for foreign types alike, so it cannot
    // replace this test.
    return isOfType(typeId, Face) || isOfType(typeId, FaceShared);
}

} // namespace kvr::zolt::plugin::geometry
