// The lists into which a region or a virtual region sorts its faces, edges and vertices. Each list is one item of the
// display, named by a registered type and by a key that holds the region's VTK id and the list's sub-index.
#pragma once

#include "geomutil/entitytypes.h"

#include <cstdint>

namespace kvr::zolt::plugin::geometry {

// Indices of the edge lists. The first seven are the categories; the others hold sub-edges while those are shown.
namespace EdgeList {
enum : int
{
    Unknown,
    WireFrame,
    Laminar,
    Normal,
    General,
    Suppressed,
    Shared,
    SubWireFrame,
    SubLaminar,
    SubNormal,
    SubGeneral,
    SubShared,
};
inline constexpr int categoryCount = SubWireFrame;
inline constexpr int count = SubShared + 1;
} // namespace EdgeList

namespace FaceList {
enum : int
{
    Plain,
    Shared,
};
inline constexpr int count = Shared + 1;
} // namespace FaceList

// Each takes or answers a registered type id. A type that no category has belongs to the first; an index beyond the
// categories wraps round, so a list of sub-edges has the type of a category that is not its own.
int edgeCategoryIndexFromType(int typeId);
int edgeTypeFromCategoryIndex(unsigned index);
int faceCategoryIndexFromType(int typeId);
int faceTypeFromCategoryIndex(unsigned index);
bool isFaceCategoryType(int typeId);

constexpr int edgeCategorySubIndex(unsigned index)
{
    return static_cast<int>(index % EdgeList::categoryCount);
}

constexpr int faceCategorySubIndex(unsigned index)
{
    return static_cast<int>(index % FaceList::count) + EdgeList::categoryCount;
}

inline constexpr int vertexSubIndex = 9;
inline constexpr int suppressedVertexSubIndex = 10;
inline constexpr int subIndexBits = 5;

constexpr int subIndexOfKey(int key)
{
    return key & ((1 << subIndexBits) - 1);
}

constexpr int faceListOfKey(int key)
{
    return (subIndexOfKey(key) + EdgeList::categoryCount) % FaceList::count;
}

// The top bits of a very large id are lost.
constexpr int displayDataKey(int vtkId, int subIndex)
{
    return static_cast<int>(static_cast<std::uint32_t>(vtkId) << subIndexBits) | subIndexOfKey(subIndex);
}

} // namespace kvr::zolt::plugin::geometry
