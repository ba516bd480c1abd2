// The facets of a list of faces, and the index lists that a body and its regions make of them. These loops run once
// for every triangle of a model.
#pragma once

#include "gsc/types.h"

#include <array>
#include <string_view>
#include <vector>

namespace kvr::zolt::plugin::geometry {

// One list for each face. The lists share the core's data.
using FacetLists = std::vector<QEFSequence<gsc::GSCFacetStruct>>;
using FacetCorners = std::array<std::uint32_t, 3>;

// Where the two calls that lead to a face's facets are reported to have failed.
struct FacetCallSite
{
    std::string_view file;
    int tessellationLine = 0;
    int facetsLine = 0;
};

// A face that fails is reported and left out; `fetchedIds` gets the others. Answers the result of the last call into
// the core.
QEFResult_22_3 appendFacets(const gsc::GSCLongList& faceIds, const FacetCallSite& site, FacetLists& facetLists,
                            std::vector<int>* fetchedIds = nullptr);

// Lengthens `indices` by three for each facet, in one allocation, and answers where the new ones go.
int* growByFacets(QEFSequence<int>& indices, const FacetLists& facetLists);

// An index that is not below `normalCount` empties the list, and is a failure.
QEFResult_22_3 appendNormalIndices(const FacetLists& facetLists, std::size_t normalCount, QEFSequence<int>& indices);
QEFResult_22_3 rejectNormalIndices(QEFSequence<int>& indices);

// From an index into a body's points or normals to one into those of a region. It is a flat table, over no more of
// the body's indices than lie between the lowest and the highest that the region uses.
class PointIndexMap
{
public:
    static constexpr int absent = -1;

    int find(std::uint32_t index) const
    {
        const std::uint32_t slot = index - m_firstIndex; // wraps round below the first
        return slot < m_places.size() ? m_places[slot] : absent;
    }
    bool contains(const FacetCorners& corners) const
    {
        return find(corners[0]) != absent && find(corners[1]) != absent && find(corners[2]) != absent;
    }

    // Appends to `used` what the corners name of `source` and the map does not hold yet, in order of first use.
    // An index beyond `source` stays absent.
    void takeUsed(const FacetLists& facetLists, FacetCorners gsc::GSCFacetStruct::*corners,
                  const gsc::GSCFloatPointList& source, gsc::GSCFloatPointList& used);

private:
    void cover(std::uint32_t first, std::uint32_t last);

    std::uint32_t m_firstIndex = 0;
    std::vector<int> m_places;
};

} // namespace kvr::zolt::plugin::geometry
