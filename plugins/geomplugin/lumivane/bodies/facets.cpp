/*
 * Fetches the facets of faces from the core and turns them into flat index lists, three entries
 * for each facet. Normal indices are either copied as they are, after a range check, or translated
 * through a PointIndexMap, which numbers only the points or normals in use. The map can be
 * extended by further calls and keeps the places it has already given out.
 */
#include "lumivane/bodies/facets.h"

#include "geomutil/errors.h"
#include "gsc/topology.h"
#include "lumivane/common/coreaccess.h"

#include <algorithm>
#include <limits>

namespace kvr::zolt::plugin::geometry {

QEFResult_22_3 appendFacets(const gsc::GSCLongList& faceIds, const FacetCallSite& site, FacetLists& facetLists,
                            std::vector<int>* fetchedIds)
{
    const auto queryTool = getQueryTool();
    QEFResult_22_3 result;
    for (const int faceId : faceIds) {
        const auto face = getGSCEntity<gsc::QEFIVTKFaceInterface>(faceId, queryTool);
        // A face that is not found leaves the result as the face before it set it. If the first of
        // two faces fails and the second succeeds, the answer is success.
        if (!face)
            continue;
        QEFSmartPointer<gsc::QEFIGSCTessellationFaceInterface> tessellation;
        result = ShowGSCError(face->GetTessellationFaceInterface(tessellation),
                              "spVTKFace->GetTessellationFaceInterface(spFaceTessellation)", site.file,
                              site.tessellationLine);
        if (!result.isOk() || !tessellation)
            continue;
        QEFSequence<gsc::GSCFacetStruct> facets;
        result = ShowGSCError(tessellation->GetGSCFacetStructList(facets),
                              "spFaceTessellation->GetGSCFacetStructList(vtkFacetList)", site.file, site.facetsLine);
        if (!result.isOk() || facets.empty())
            continue;
        // Ids are added only together with a facet list, so lists that start out empty match index
        // by index.
        facetLists.push_back(std::move(facets));
        if (fetchedIds)
            fetchedIds->push_back(faceId);
    }
    return result;
}

int* growByFacets(QEFSequence<int>& indices, const FacetLists& facetLists)
{
    std::size_t facetCount = 0;
    for (const auto& facets : facetLists)
        facetCount += facets.size();

    std::vector<int>& items = indices.edit();
    const std::size_t oldSize = items.size();
    items.resize(oldSize + 3 * facetCount);
    // With 4 indices and 2 facets the list grows to 10, and the pointer stands at item 4. It holds
    // only until the list is resized or cleared.
    return items.data() + oldSize;
}

QEFResult_22_3 appendNormalIndices(const FacetLists& facetLists, std::size_t normalCount, QEFSequence<int>& indices)
{
    int* next = growByFacets(indices, facetLists);
    for (const auto& facets : facetLists) {
        for (const gsc::GSCFacetStruct& facet : facets) {
            for (const std::uint32_t index : facet.normals) {
                // The list has already been lengthened, so stopping here would leave unfilled
                // entries; rejecting clears it whole, including what it held before the call.
                if (index >= normalCount)
                    return rejectNormalIndices(indices);
                *next++ = static_cast<int>(index);
            }
        }
    }
    return {};
}

QEFResult_22_3 rejectNormalIndices(QEFSequence<int>& indices)
{
    indices.clear();
    return geomError(GEOM_ERR_NORMAL_INDEX_OUT_OF_RANGE);
}

void PointIndexMap::takeUsed(const FacetLists& facetLists, FacetCorners gsc::GSCFacetStruct::*corners,
                             const gsc::GSCFloatPointList& source, gsc::GSCFloatPointList& used)
{
    // Both passes below skip the same out-of-range indices, so the second meets no index outside
    // the range that the first measured.
    const auto forEachIndex = [&, sourceSize = source.size()](auto act) {
        for (const auto& facets : facetLists)
            for (const gsc::GSCFacetStruct& facet : facets)
                for (const std::uint32_t index : facet.*corners)
                    if (index < sourceSize)
                        act(index);
    };

    std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t highest = 0;
    forEachIndex([&](std::uint32_t index) {
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
    });
    // The bounds start out crossed and stay so when no index was valid; there is then nothing to
    // cover.
    if (lowest > highest)
        return;
    // The table must span the range before the second pass, which indexes it without a check.
    cover(lowest, highest);

    std::vector<QEFFloat3>& items = used.edit();
    forEachIndex([&](std::uint32_t index) {
        if (int& place = m_places[index - m_firstIndex]; place == absent) {
            // The size before the push is the new item's position. A corner met again finds its
            // place set and adds nothing.
            place = static_cast<int>(items.size());
            items.push_back(source[index]);
        }
    });
}

void PointIndexMap::cover(std::uint32_t first, std::uint32_t last)
{
    // An empty table starts at the first index in use, not at zero.
    if (m_places.empty())
        m_firstIndex = first;
    // If the table holds 10 to 12, covering 8 to 15 puts 2 absent slots in front and moves the
    // start to 8; the resize below then makes 8 slots.
    if (first < m_firstIndex)
        m_places.insert(m_places.begin(), std::exchange(m_firstIndex, first) - first, absent);
    if (last - m_firstIndex >= m_places.size())
        m_places.resize(std::size_t{last - m_firstIndex} + 1, absent);
}

} // namespace kvr::zolt::plugin::geometry
