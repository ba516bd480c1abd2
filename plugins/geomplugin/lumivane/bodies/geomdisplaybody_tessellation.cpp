// The points and normals of a whole body, shared with the core and lent to the regions.
#include "lumivane/bodies/geomdisplaybody.h"

#include "geomutil/errors.h"
#include "lumivane/common/coreaccess.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {

namespace {

// Lengthens `indices` by three for each facet, in one allocation, and answers where the new ones go.
int* growByFacets(QEFSequence<int>& indices, std::span<const QEFSequence<gsc::GSCFacetStruct>> facetLists)
{
    std::size_t facetCount = 0;
    for (const auto& facets : facetLists)
        facetCount += facets.size();

    std::vector<int>& items = indices.edit();
    const std::size_t oldSize = items.size();
    items.resize(oldSize + 3 * facetCount);
    return items.data() + oldSize;
}

// The place in `used` of source[index], which is appended on first use.
int compactIndex(std::uint32_t index, const QEFSequence<QEFFloat3>& source, std::vector<QEFFloat3>& used,
                 GeomDisplayBody::PointIndexMap& places)
{
    const auto [entry, isNew] = places.try_emplace(index, static_cast<int>(used.size()));
    if (isNew)
        used.push_back(source[index]);
    return entry->second;
}

QEFResult_22_3 rejectIndices(QEFSequence<int>& indices)
{
    indices.clear();
    return geomError(GEOM_ERR_NORMAL_INDEX_OUT_OF_RANGE);
}

} // namespace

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

void GeomDisplayBody::loadTessellation(const CoreBodyPtr& body)
{
    loadBodyNormals(body, m_normals);
    loadBodyPoints(body, m_verticesSeq);
    m_tessellationReleased = false;
}

void GeomDisplayBody::refreshTessellationCache()
{
    if (const auto body = getGSCEntity<gsc::QEFIVTKBodyInterface>(m_vtkId))
        loadTessellation(body);
}

void GeomDisplayBody::releaseTessellation()
{
    m_normals.clear();
    m_verticesSeq.clear();
    m_tessellationReleased = true;
}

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

// A face that fails is reported and left out. The lists share the core's data.
QEFResult_22_3 GeomDisplayBody::appendFacets(const Ids& faceIds, FacetLists& facetLists)
{
    const auto queryTool = getQueryTool();
    Result result;
    for (const int faceId : faceIds) {
        const auto face = getGSCEntity<gsc::QEFIVTKFaceInterface>(faceId, queryTool);
        if (!face)
            continue;
        QEFSmartPointer<gsc::QEFIGSCTessellationFaceInterface> tessellation;
        result = ShowGSCError(face->GetTessellationFaceInterface(tessellation),
                              "spVTKFace->GetTessellationFaceInterface(spFaceTessellation)", sourceFile, noLine);
        if (!result.isOk() || !tessellation)
            continue;
        QEFSequence<gsc::GSCFacetStruct> facets;
        result = ShowGSCError(tessellation->GetGSCFacetStructList(facets),
                              "spFaceTessellation->GetGSCFacetStructList(vtkFacetList)", sourceFile, noLine);
        if (result.isOk())
            facetLists.push_back(std::move(facets));
    }
    return result;
}

QEFResult_22_3 GeomDisplayBody::tessellateFaces(Vectors& normals, Ids& indices, const Ids& faceIds)
{
    normals = getBodyNormals();
    FacetLists facetLists;
    const Result result = appendFacets(faceIds, facetLists);

    const std::size_t normalCount = normals.size();
    int* next = growByFacets(indices, facetLists);
    for (const auto& facets : facetLists) {
        for (const gsc::GSCFacetStruct& facet : facets) {
            if (std::ranges::max(facet.normals) >= normalCount)
                return rejectIndices(indices);
            next = std::ranges::copy(facet.normals, next).out;
        }
    }
    return result;
}

QEFResult_22_3 GeomDisplayBody::tessellateMultiCellularFaces(Vectors& normals, Ids& indices, const Ids& faceIds)
{
    if (!m_multiCellularSolid)
        return {};
    const Vectors bodyNormals = getBodyNormals();
    FacetLists facetLists;
    const Result result = appendFacets(faceIds, facetLists);

    PointIndexMap places;
    std::vector<QEFFloat3>& used = normals.edit();
    int* next = growByFacets(indices, facetLists);
    for (const auto& facets : facetLists) {
        for (const gsc::GSCFacetStruct& facet : facets) {
            if (std::ranges::max(facet.normals) >= bodyNormals.size())
                return rejectIndices(indices);
            for (const std::uint32_t index : facet.normals)
                *next++ = compactIndex(index, bodyNormals, used, places);
        }
    }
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

    const Vectors bodyPoints = getBodyPoints();
    FacetLists facetLists;
    Result result;
    for (const Ids& faceIds : faceIdLists)
        if (!faceIds.empty())
            result = appendFacets(faceIds, facetLists);

    std::vector<QEFFloat3>& used = points.edit();
    for (const auto& facets : facetLists)
        for (const gsc::GSCFacetStruct& facet : facets)
            for (const std::uint32_t index : facet.points)
                if (index < bodyPoints.size())
                    compactIndex(index, bodyPoints, used, pointIndices);
    return result;
}

} // namespace kvr::zolt::plugin::geometry
