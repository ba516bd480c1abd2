// The points and normals of a whole body, shared with the core and lent to the regions.
#include "lumivane/bodies/geomdisplaybody.h"

#include "geomutil/errors.h"
#include "lumivane/common/coreaccess.h"

namespace kvr::zolt::plugin::geometry {

// Clears the output first, so that a failure leaves it empty and not with the normals of an
// earlier load. A missing body and a missing tessellation have different error codes, and a failed
// GetNormals is reported as the latter.
QEFResult_22_3 GeomDisplayBody::loadBodyNormals(const CoreBodyPtr& body, Vectors& normals)
{
    normals.clear();
    if (!body)
        return geomError(GEOM_ERR_GEOMETRY_MISSING);
    QEFSmartPointer<gsc::QEFIGSCTessellationBodyInterface> tessellation;
    ShowGSCError(body->GetTessellationBodyInterface(tessellation),
                 "body->GetTessellationBodyInterface(spTessBodyEntity)", sourceFile, noLine);
    if (tessellation &&
        ShowGSCError(tessellation->GetNormals(normals), "spTessellationBody->GetNormals(normals)", sourceFile, noLine)
            .isOk())
        return {};
    return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
}

// Follows the same steps as loadBodyNormals, but passes on the core's own result when reading the
// points fails.
QEFResult_22_3 GeomDisplayBody::loadBodyPoints(const CoreBodyPtr& body, Vectors& points)
{
    points.clear();
    if (!body)
        return geomError(GEOM_ERR_GEOMETRY_MISSING);
    QEFSmartPointer<gsc::QEFIGSCTessellationBodyInterface> tessellation;
    ShowGSCError(body->GetTessellationBodyInterface(tessellation),
                 "body->GetTessellationBodyInterface(tessellationBody)", sourceFile, noLine);
    if (!tessellation)
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
    return ShowGSCError(tessellation->GetPoints(points), "bodyTess->GetPoints(verticesSeq)", sourceFile, noLine);
}

// The flag is cleared whatever the two loads answered. A body without a tessellation then has
// empty sequences and is not asked again on each access until the next release.
void GeomDisplayBody::loadTessellation(const CoreBodyPtr& body)
{
    loadBodyNormals(body, m_normals);
    loadBodyPoints(body, m_verticesSeq);
    m_tessellationReleased = false;
}

// Without a core body the flag stays as it is, so after a release the next access tries again.
void GeomDisplayBody::refreshTessellationCache()
{
    if (const auto body = getGSCEntity<gsc::QEFIVTKBodyInterface>(m_vtkId))
        loadTessellation(body);
}

// The flag tells the getters that the sequences are empty because they were released, and not
// because the body has no points.
void GeomDisplayBody::releaseTessellation()
{
    m_normals.clear();
    m_verticesSeq.clear();
    m_tessellationReleased = true;
}

// Loads on demand, and then the normals as well. The caller gets a reference to the member, so its
// content changes with the next release or refresh.
const QEFSequence<QEFFloat3>& GeomDisplayBody::getBodyPoints()
{
    if (m_tessellationReleased)
        refreshTessellationCache();
    return m_verticesSeq;
}

const QEFSequence<QEFFloat3>& GeomDisplayBody::getBodyNormals()
{
    if (m_tessellationReleased)
        refreshTessellationCache();
    return m_normals;
}

// Copies the normals of the whole body, so the core's facet indices fit without renumbering. Their
// count goes along with the facets for the indices to be made, and a failure there takes
// precedence over one in fetching the facets.
QEFResult_22_3 GeomDisplayBody::tessellateFaces(Vectors& normals, Ids& indices, const Ids& faceIds)
{
    normals = getBodyNormals();
    FacetLists facetLists;
    const Result fetched = appendFacets(faceIds, {sourceFile}, facetLists);
    const Result appended = appendNormalIndices(facetLists, normals.size(), indices);
    return appended.isOk() ? fetched : appended;
}

// Copies only the normals that these faces use and renumbers the indices to match: if the facets
// use only normals 7 and 40, the output needs two entries, not forty-one. For other bodies it
// succeeds and leaves the outputs alone.
QEFResult_22_3 GeomDisplayBody::tessellateMultiCellularFaces(Vectors& normals, Ids& indices, const Ids& faceIds,
                                                             const PointIndexMap* drawnPoints)
{
    if (!m_multiCellularSolid)
        return {};
    FacetLists facetLists;
    const Result result = appendFacets(faceIds, {sourceFile}, facetLists);
    PointIndexMap places;
    places.takeUsed(facetLists, &gsc::GSCFacetStruct::normals, getBodyNormals(), normals);

    // Points into the storage of indices, which therefore must not be resized before the loop is
    // done.
    int* next = growByFacets(indices, facetLists);
    for (const auto& facets : facetLists) {
        for (const gsc::GSCFacetStruct& facet : facets) {
            // One facet with a normal outside the map rejects the indices as a whole.
            if (!places.contains(facet.normals))
                return rejectNormalIndices(indices);
            // A facet whose points were left out is skipped here too, so that normals and points
            // stay in step. Without a map every facet is taken.
            if (!drawnPoints || drawnPoints->contains(facet.points))
                for (const std::uint32_t index : facet.normals)
                    *next++ = places.find(index);
        }
    }
    // Cuts off the room of skipped facets: with room for ten and two skipped, that of eight
    // remains.
    indices.resize(next - indices.data());
    return result;
}

// An index beyond the body's points stays out of the map, by which the region knows to drop its facet.
QEFResult_22_3 GeomDisplayBody::appendMultiCellularFaceTessellation(Vectors& points, PointIndexMap& pointIndices,
                                                                    std::span<const Ids> faceIdLists)
{
    if (!m_multiCellularSolid)
        return {};
    if (!getQueryTool())
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);

    FacetLists facetLists;
    Result result;
    // The facets of all lists are gathered before the points are taken, so a single map serves
    // them all.
    for (const Ids& faceIds : faceIdLists)
        if (!faceIds.empty())
            result = appendFacets(faceIds, {sourceFile}, facetLists);
    pointIndices.takeUsed(facetLists, &gsc::GSCFacetStruct::points, getBodyPoints(), points);
    return result;
}

} // namespace kvr::zolt::plugin::geometry
