// The points of a region, and the triangles, segments and single points that index them.
#include "lumivane/regions/regionitem.h"

#include "geomutil/errors.h"
#include "lumivane/bodies/geomdisplaybody.h"

namespace kvr::zolt::plugin::geometry {

namespace {

using Type = GeomPluginEntityType;

// Adds one count for each face and three indices for each facet, behind whatever `indices` holds.
// Faces of 2 and 1 facets give the counts 2, 1 and 9 indices.
void writeTriangles(const FacetLists& facetLists, QEFSequence<int>& facetCounts, QEFSequence<int>& indices)
{
    int* next = growByFacets(indices, facetLists);
    for (const auto& facets : facetLists) {
        for (const gsc::GSCFacetStruct& facet : facets)
            for (const std::uint32_t index : facet.points)
                *next++ = static_cast<int>(index);
        facetCounts.append(static_cast<int>(facets.size()));
    }
}

// A facet with a point that the map lacks is dropped.
void writeMappedTriangles(const FacetLists& facetLists, const PointIndexMap& places, QEFSequence<int>& facetCounts,
                          QEFSequence<int>& indices)
{
    // Space is made for all facets, including those that will be dropped; the resize at the end
    // gives back the rest.
    int* next = growByFacets(indices, facetLists);
    for (const auto& facets : facetLists) {
        const int* first = next;
        for (const gsc::GSCFacetStruct& facet : facets)
            if (places.contains(facet.points))
                for (const std::uint32_t index : facet.points)
                    *next++ = places.find(index);
        // The count is taken from what was written, not from the size of `facets`. Of 4 facets
        // with one dropped, 9 indices were written, and 9 / 3 gives 3. A face that loses all its
        // facets still gets a count, of 0, so the counts stay in step with the faces.
        facetCounts.append(static_cast<int>((next - first) / 3));
    }
    indices.resize(next - indices.data());
}

// Nearly always all are drawn, and then the two lists share their data.
QEFSequence<int> drawnOf(const QEFSequence<int>& ids, std::vector<int> drawnIds)
{
    // Comparing sizes is enough because drawnIds holds ids taken from `ids` in the same order;
    // equal size then means equal content.
    return drawnIds.size() == ids.size() ? ids : QEFSequence<int>(std::move(drawnIds));
}

// The category whose colour a list of sub-edges has.
int categoryOfSubEdges(int list)
{
    // Apart from SubShared, a sub-edge list lies as far from SubWireFrame as its category lies
    // from WireFrame. The list two after SubWireFrame thus has the colour of the one two after
    // WireFrame.
    return list == EdgeList::SubShared ? EdgeList::Shared : list - EdgeList::SubWireFrame + EdgeList::WireFrame;
}

} // namespace

// The points that follow those of the faces. They are gathered apart, so that the face points, which are many and
// shared with the body, are copied once only.
class RegionItem::ExtraPoints
{
public:
    explicit ExtraPoints(VectorList facePoints) : m_facePoints(std::move(facePoints)) {}

    // The index that the next point will have in the joined sequence. With 100 face points and 5
    // points gathered, it is 105.
    int nextIndex() const { return static_cast<int>(m_facePoints.size() + m_points.size()); }
    void append(const QEFFloat3& point) { m_points.push_back(point); }
    PointRange append(const VectorList& polyline)
    {
        // The range must be taken before the insertion, which moves nextIndex past the polyline.
        const PointRange range{nextIndex(), static_cast<int>(polyline.size())};
        m_points.insert(m_points.end(), polyline.begin(), polyline.end());
        return range;
    }

    VectorList afterFacePoints() const
    {
        // Without extra points the face points are handed back as they are, and nothing is
        // rebuilt.
        if (m_points.empty())
            return m_facePoints;
        std::vector<QEFFloat3> all;
        all.reserve(nextIndex());
        all.insert(all.end(), m_facePoints.begin(), m_facePoints.end());
        all.insert(all.end(), m_points.data(), m_points.data() + m_points.size());
        return all;
    }

private:
    VectorList m_facePoints;
    std::vector<QEFFloat3> m_points;
};

// Lays out the points and remembers where each group begins, so it has to run before
// getEdgePrimitives and getPointPrimitives, which answer from what is stored here. With 100 face
// points, 30 polyline points and 8 drawn vertices, m_firstVertexPoint is 130 and
// m_firstSuppressedVertexPoint 138. A deferred body delivers its own points, and nothing is stored
// for its edges or vertices.
QEFResult_22_3 RegionItem::getTessellation(VectorList& points)
{
    m_firstVertexPoint = 0;
    if (GeomDisplayBody* body = deferredBody()) {
        body->getTessellation(points);
        return {};
    }
    if (auto result = buildFacePoints(points); !result.isOk())
        return result;

    const auto queryTool = getQueryTool();
    ExtraPoints extraPoints(points);
    // The order of these calls is the order of the points. Each start index is read just before
    // its group is appended, so moving a call would shift the indices of what follows.
    appendEdgeLists(queryTool, extraPoints);
    m_firstVertexPoint = extraPoints.nextIndex();
    m_drawnVertexIds = appendVertexPoints(m_vertexIds, queryTool, extraPoints);
    m_firstSuppressedVertexPoint = extraPoints.nextIndex();
    m_drawnSuppressedVertexIds = appendVertexPoints(m_suppressedVertexIds, queryTool, extraPoints);
    points = extraPoints.afterFacePoints();
    return {};
}

// An edge that fails leaves its own entries out.
void RegionItem::appendEdgeLists(const QueryToolPtr& queryTool, ExtraPoints& points)
{
    // Emptied first because appendEdgeSegments only adds to them. Without a display model they
    // stay empty, and getEdgePrimitives then reports no edges to draw.
    m_edgeSegmentIndices = {};
    m_edgeSegmentCounts = {};
    if (!displayModel())
        return;
    for (int list = 0; list < EdgeList::count; ++list)
        for (const int edgeId : m_edgeIdLists[list])
            appendEdgeSegments(edgeId, queryTool, m_edgeSegmentIndices[list], m_edgeSegmentCounts[list], points);
}

// Adds one segment count if the edge gives a polyline, and nothing at all on an early return. The
// missing count is how getEdgePrimitives notices that an edge has failed.
void RegionItem::appendEdgeSegments(int edgeId, const QueryToolPtr& queryTool, IdList& segmentIndices,
                                    IdList& segmentCounts, ExtraPoints& points) const
{
    const auto edge = getGSCEntity<gsc::QEFIVTKEdgeInterface>(edgeId, queryTool);
    if (!edge)
        return;
    QEFSmartPointer<gsc::QEFIGSCTessellationEdgeInterface> tessellation;
    auto result = report(edge->GetTessellationEdgeInterface(tessellation),
                         "spVTKEdge->GetTessellationEdgeInterface(spEdgeTess)", m_traits.lines.edgeTessellation);
    // For a sub-edge the second request decides: its result and its tessellation take the place of
    // the first. The cast is tried only while the region is known to have sub-edges.
    if (const auto subEdge = m_alternateEdgeKinds ? quietCast<gsc::QEFIVTKSubEdgeInterface>(edge) : nullptr)
        result = report(subEdge->GetTessellationEdgeInterface(tessellation),
                        "spVTKSubEdge->GetTessellationEdgeInterface(spEdgeTess)", m_traits.lines.subEdgeTessellation);
    if (!result.isOk() || !tessellation)
        return;

    QEFSequence<VectorList> polylines;
    result = report(tessellation->GetGSCEdgePointList(polylines), "spEdgeTess->GetGSCEdgePointList(edgePointList)",
                    m_traits.lines.edgePoints);
    if (!result.isOk() || polylines.empty())
        return;
    // An edge may consist of several polylines but gets a single count, since a count stands for
    // one edge. Each polyline has its own range, so no segment joins the end of one to the start
    // of the next. Polylines of 4 and 3 points give 3 + 2 = 5 segments and 10 indices.
    int segmentCount = 0;
    for (const VectorList& polyline : polylines)
        segmentCount += appendSegments(segmentIndices, points.append(polyline));
    segmentCounts.append(segmentCount);
}

// Answers the ids that gave a point.
QEFSequence<int> RegionItem::appendVertexPoints(const IdList& vertexIds, const QueryToolPtr& queryTool,
                                                ExtraPoints& points) const
{
    // Ids are gathered in the order of their points, so the n-th id belongs to the n-th point of
    // the group.
    std::vector<int> drawnIds;
    drawnIds.reserve(vertexIds.size());
    for (const int vertexId : vertexIds)
        if (appendVertexPoint(vertexId, queryTool, points))
            drawnIds.push_back(vertexId);
    return drawnOf(vertexIds, std::move(drawnIds));
}

// Appends exactly one point when it answers true and none when it answers false; the pairing of
// ids and points rests on that.
bool RegionItem::appendVertexPoint(int vertexId, const QueryToolPtr& queryTool, ExtraPoints& points) const
{
    const auto vertex = getGSCEntity<gsc::QEFIVTKVertexInterface>(vertexId, queryTool);
    gsc::GSCPointStruct position;
    if (!vertex ||
        !report(vertex->GetPointStruct(position), "spVertex->GetPointStruct(gscVertex)", m_traits.lines.vertexPoint)
             .isOk())
        return false;
    points.append(toFloat3(position));
    return true;
}

QEFResult_22_3 RegionItem::getPrimitives(const EntityReference& profile, int& primitiveCount, IdList& elementCounts,
                                         IdList& indices, ddm::DisplayAttributeValue& style)
{
    const int typeId = profile.typeId;
    // The body fills in the primitives and the style first, and the colour is set over it
    // afterwards. The result returned is that of the colour lookup.
    if (GeomDisplayBody* body = deferredBody()) {
        body->getPrimitives(profile, primitiveCount, elementCounts, indices, style);
        return colorDeferredPrimitives(typeId, body->getColor(), style);
    }

    // Where faces are shared, any face type may be asked for; otherwise only Face itself. Edge
    // passes even if no list has that type, because the key then names the list.
    const bool areFaces = hasSharedFaces() ? Utility::isFaceType(typeId) : isOfType(typeId, Type::Face);
    if (!areFaces && !isOfType(typeId, Type::Edge) && !edgeListOfType(typeId))
        return failure(QEFResult_22_3::NotImplemented, "Error: Incorrect Body Type for tessellation",
                       m_traits.lines.wrongPrimitiveType);

    // The outputs are reset here because the face writers append to them and getEdgePrimitives may
    // leave the count as it is. A wrong type returns earlier, with the outputs untouched.
    primitiveCount = 0;
    elementCounts.clear();
    indices.clear();
    return areFaces ? tessellateRegionFaces(profile, primitiveCount, elementCounts, indices, style)
                    : getEdgePrimitives(profile, primitiveCount, elementCounts, indices, style);
}

// A face that gives no facets makes it a failure, but the other faces are delivered.
QEFResult_22_3 RegionItem::tessellateRegionFaces(const EntityReference& profile, int& faceCount, IdList& facetCounts,
                                                 IdList& indices, ddm::DisplayAttributeValue& style)
{
    const auto coreBody = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(bodyVtkId());
    if (!isFaceCategoryType(profile.typeId) || !coreBody || !displayModel())
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
    style.rgb = faceColor(*coreBody);

    // Without shared faces there is one list to draw, and the key is not looked at.
    const int list = hasSharedFaces() ? faceListOfKey(profile.privateId) : FaceList::Plain;
    const IdList& faceIds = m_faceIdLists[list];
    FacetLists facetLists;
    std::vector<int> drawnIds;
    drawnIds.reserve(faceIds.size());
    appendFacets(faceIds, {m_traits.sourceFile, m_traits.lines.faceTessellation, m_traits.lines.faceFacets}, facetLists,
                 &drawnIds);
    // Has to be kept along with the facets: getSubItemIdList answers from it which face a picked
    // primitive belongs to.
    m_drawnFaceIdLists[list] = drawnOf(faceIds, std::move(drawnIds));
    // Without a map the facet indices already fit the face points. With one, they are translated
    // to the places that buildFacePoints gave the points.
    if (const PointIndexMap* places = facePointIndices())
        writeMappedTriangles(facetLists, *places, facetCounts, indices);
    else
        writeTriangles(facetLists, facetCounts, indices);

    faceCount = static_cast<int>(facetCounts.size());
    // The outputs are complete by now, so the caller can draw the faces that worked in spite of
    // the failure. With 6 faces asked for and 5 counts, the answer is the failure and faceCount is
    // 5.
    if (facetCounts.size() < faceIds.size())
        return failure(GEOM_ERR_GENERAL, "Error: Face Tessellations are abnormal!", m_traits.lines.abnormalFaces);
    return {};
}

QEFResult_22_3 RegionItem::getEdgePrimitives(const EntityReference& profile, int& edgeCount, IdList& segmentCounts,
                                             IdList& indices, ddm::DisplayAttributeValue& style)
{
    const auto coreEntity = coreEntityForEdges();
    if (!coreEntity)
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);

    // A key names the category only; sub-edges are told by their type.
    const int listOfType = edgeListOfType(profile.typeId).value_or(EdgeList::Unknown);
    // The sub-edge lists lie from categoryCount on. While the flag is off, the key decides even
    // for a sub-edge type.
    const bool areSubEdges = m_alternateEdgeKinds && listOfType >= EdgeList::categoryCount;
    const int list = areSubEdges ? listOfType : edgeCategorySubIndex(subIndexOfKey(profile.privateId));
    const IdList& edgeIds = m_edgeIdLists[list];
    // An empty list is a success with a single count of 0, and the number of edges stays 0.
    if (edgeIds.empty()) {
        segmentCounts = {0};
        return {};
    }

    // These are the segments of the last getTessellation; nothing is tessellated here. With 5
    // edges and 4 counts, edgeCount keeps the 0 set by getPrimitives, though counts, indices and
    // colour are still delivered.
    segmentCounts = m_edgeSegmentCounts[list];
    indices = m_edgeSegmentIndices[list];
    colorEdges(areSubEdges ? categoryOfSubEdges(list) : list, *coreEntity, style);
    // With one edge missing a pick would name the wrong one, so none of the list is drawn.
    if (segmentCounts.size() >= edgeIds.size())
        edgeCount = static_cast<int>(edgeIds.size());
    return {};
}

QEFResult_22_3 RegionItem::getPointPrimitives(const EntityReference& profile, int& primitiveCount,
                                              int& pointsPerPrimitive, IdList& indices,
                                              ddm::DisplayAttributeValue& style)
{
    // A key of 0 names no display data. The display model is required only when the profile comes
    // without an owner.
    if (profile.privateId == 0 || (!profile.owner && !displayModel()))
        return QEFResult_22_3::notImplemented();
    const bool areSuppressed = isOfType(profile.typeId, Type::VertexSuppress);
    if (!areSuppressed && !isOfType(profile.typeId, Type::Vertex))
        return failure(QEFResult_22_3::NotImplemented, "Error: Incorrect Entity Type for Tessellation.",
                       m_traits.lines.wrongPointType);

    // Counts the vertices that gave a point, so the range does not run into the next group. The
    // group's points lie side by side: 3 vertices beginning at 130 give the indices 130, 131, 132.
    primitiveCount = static_cast<int>((areSuppressed ? m_drawnSuppressedVertexIds : m_drawnVertexIds).size());
    pointsPerPrimitive = 1;
    indices = PointRange{areSuppressed ? m_firstSuppressedVertexPoint : m_firstVertexPoint, primitiveCount}.indices();
    style.rgb = areSuppressed ? Colors::Suppressed : drawnVertexColor();
    return {};
}

// While the body answers for the region its normals are used, matching the points it gave in
// getTessellation; otherwise the class's own hook delivers them.
QEFResult_22_3 RegionItem::getNormals(const EntityReference& profile, IdList& indices, VectorList& normals)
{
    GeomDisplayBody* body = deferredBody();
    if (!body)
        return getFaceNormals(profile, indices, normals);
    body->getNormals(profile, indices, normals);
    return {};
}

} // namespace kvr::zolt::plugin::geometry
