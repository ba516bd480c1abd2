/*
 * Displays a whole body as if it were one region, under the body's own id. Faces go into one list
 * and edges into lists by their number of fins, while points and normals are read from the core's
 * tessellation of the body. Because that id means the body to the core, the region is told apart
 * by a persistent id made from the body's. The vertex colour is kept by the owning body, and a
 * contiguous pick ends up in the single reference object of this region.
 */
#include "lumivane/regions/geomdisplayvirtualregion.h"

#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/regions/profilewriter.h"

namespace kvr::zolt::plugin::geometry {

namespace {

using gsc::VTKEntityType;
using Type = GeomPluginEntityType;

// Suppressed edges start a search here, unlike in a region, and shared ones do not. Edges of more
// than two fins keep their general type, for which this class has a list.
constexpr ContiguousPick::EdgeTypes contiguousEdgeTypes{.seeds = {Type::EdgeUnknown, Type::EdgeWireFrame,
                                                                  Type::EdgeLaminar, Type::EdgeNormal,
                                                                  Type::EdgeGeneral, Type::EdgeSuppress},
                                                        .general = Type::EdgeGeneral};

// From this many fins on, all edges are in one list.
constexpr int generalFinCount = EdgeList::General - EdgeList::WireFrame;

} // namespace

// The types go by position. Wire-frame, laminar, normal and general stand for 0, 1, 2 and more
// fins, and the sub-edge types repeat that order. classifyEdgeByFins() finds the list by adding
// the fin count to the first of the four, so neither run may be reordered or broken up.
constinit const RegionItem::Traits GeomDisplayVirtualRegion::traits{
    .sourceFile = "geomdisplayvirtualregion.cpp",
    .wrongSheetTypeText =
        "GeomDisplayVirtualRegion::getPropertSheetByProfile() is incorrectly called for None Vertex type entities",
    .lines = {.vertexQuery = 1573,
              .faceList = 2293,
              .faceColor = 1853,
              .faceTessellation = 1880,
              .faceFacets = 1886,
              .abnormalFaces = 1908,
              .edgeTessellation = 1445,
              .subEdgeTessellation = 1451,
              .edgePoints = 1459,
              .wireColor = 1990,
              .vertexPoint = 1377,
              .pointColor = 742,
              .profileColor = 1797,
              .wrongPrimitiveType = 868,
              .wrongPointType = 712,
              .wrongSheetType = 895},
    .faceListCount = 1,
    .edgeListTypes = {Type::EdgeUnknown, Type::EdgeWireFrame, Type::EdgeLaminar, Type::EdgeNormal, Type::EdgeGeneral,
                      Type::EdgeSuppress, Type::EdgeUnknown, Type::SubEdgeWireFrame, Type::SubEdgeLaminar,
                      Type::SubEdgeNormal, Type::SubEdgeGeneral, Type::EdgeUnknown},
    .prefersDisplayColor = false,
    .uncoloredPointColor = Colors::White};

// The base class gets the body's id as the region's, so m_vtkId names the body in every call to
// the core below.
GeomDisplayVirtualRegion::GeomDisplayVirtualRegion(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model,
                                                   int bodyId, const DisplayEntityPtr& owningEntity)
    : RegionCommonImpl(factoryAccess, model, bodyId, owningEntity, traits)
{
    load("VirtualRegion_");
}

// Made on first use and then kept: a body with the id B12 gives Region&B12. Without a body it
// stays empty, and the next call tries again.
std::string GeomDisplayVirtualRegion::getPersistentId()
{
    if (m_persistentId.empty() && m_owningBody)
        m_persistentId = "Region&" + m_owningBody->getPersistentId();
    return m_persistentId;
}

// The core entity is passed over, as it is the body and would give the body's id. The answer is
// success even if no id could be made.
QEFResult_22_3 GeomDisplayVirtualRegion::loadPersistentId(gsc::QEFIVTKTopologyEntityInterface&)
{
    getPersistentId();
    return {};
}

// To the core its own id means the body, so the region's object is found by the region's persistent id.
EOMGeometryPtr GeomDisplayVirtualRegion::findEOMGeometryOf(const EntityReference& reference)
{
    // With m_vtkId 40, a reference to 40 is looked up by persistent id and one to 41 by the base
    // class. The test for a positive id keeps a reference of 0 from matching an unset one.
    // m_persistentId is read as it stands, so it must have been loaded before.
    if (m_vtkId > 0 && reference.privateId == m_vtkId)
        return findEOMGeometry(m_displayModel, m_persistentId);
    return RegionCommonImpl::findEOMGeometryOf(reference);
}

// The changes are looked for after the rebuild, so the lists are already new when that last step
// fails. A body that is gone from the core is reported before anything is rebuilt.
QEFResult_22_3 GeomDisplayVirtualRegion::refresh()
{
    const auto coreBody = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(m_vtkId);
    if (!coreBody)
        return geomError(GEOM_ERR_GEOMETRY_MISSING, m_vtkId, 0);
    rebuild();
    return findBodyChanges(*coreBody, *this, m_entityKind, m_color, traits.sourceFile, 316);
}

// Unlike a region, it hands over its faces only together with suppressed edges.
QEFResult_22_3 GeomDisplayVirtualRegion::registerDisplayData()
{
    if (m_edgeIdLists[EdgeList::Suppressed].empty())
        return {};
    QEFSmartPointer<appfw::IEntRefInterface> entRef;
    expandToEntityRefList(entRef);
    handOverDisplayData(entRef);
    return {};
}

// Without faces of its own it hands none of the given faces back.
QEFResult_22_3 GeomDisplayVirtualRegion::buildCategoryIdLists(int typeId, const IdList& ids,
                                                              QEFSequence<TypedIdList>& lists, IdList& remainingIds)
{
    // The base class gets `remainingIds` to write to, so the clearing has to follow this call.
    const Result result = RegionCommonImpl::buildCategoryIdLists(typeId, ids, lists, remainingIds);
    if (isOfType(typeId, Type::FaceGroup) && m_faceIdLists[FaceList::Plain].empty())
        remainingIds.clear();
    return result;
}

QEFResult_22_3 GeomDisplayVirtualRegion::getDisplayProfiles(QEFSequence<EntityReference>& references,
                                                            QEFSequence<ddm::DisplayProfileRecord>& profiles)
{
    if (!hasBodyKind())
        return failure(Result::NotImplemented, "Error: Incorrect Body type for DisplayProfile.", 613);
    return buildDisplayProfiles(references, profiles);
}

// Without a deferred body the base class answers. Otherwise the body fills in all values, and the
// colour for an acorn body is set afterwards so that it is not overwritten.
QEFResult_22_3 GeomDisplayVirtualRegion::getPointPrimitives(const EntityReference& profile, int& primitiveCount,
                                                            int& pointsPerPrimitive, IdList& indices, Style& style)
{
    if (profile.privateId == 0 || !profile.owner || !m_displayModel)
        return Result::notImplemented();
    GeomDisplayBody* body = deferredBody();
    if (!body)
        return RegionCommonImpl::getPointPrimitives(profile, primitiveCount, pointsPerPrimitive, indices, style);

    body->getPointPrimitives(profile, primitiveCount, pointsPerPrimitive, indices, style);
    if (m_entityKind == VTKEntityType::AcornBody)
        style.rgb = Colors::PointBody;
    return {};
}

// What is found goes straight into this region's own reference. If the edges fail, faces already
// set there remain, but the reference is not added to `picked`; a vertex failure still adds it.
QEFResult_22_3 GeomDisplayVirtualRegion::pickContiguous(const QEFSmartPointer<appfw::IEntRefInterface>& pick,
                                                        const QEFSmartPointer<appfw::IEntRefListInterface>& picked)
{
    const auto own = getEntityRef();
    const auto session = geometrySession();
    if (!pick || !picked || !session || !own)
        return {};

    // The receiver is bound to a plain pointer, which `own` keeps alive until the function ends.
    ContiguousPick search(*session, *pick, std::bind_front(&appfw::IEntRefInterface::setSubItemIds, own.get()));
    if (Result result = search.spreadFacesAndEdges(contiguousEdgeTypes); !result.isOk())
        return result;
    const Result result = search.spreadVertices();
    picked->addEntRef(own);
    return result;
}

// Kinds that BodyKind does not list get neither display profiles nor face points.
bool GeomDisplayVirtualRegion::hasBodyKind() const
{
    return BodyKind::find(m_entityKind) != nullptr;
}

bool GeomDisplayVirtualRegion::isOwnKind(const TopologyPtr& coreEntity) const
{
    return queryInterface<gsc::QEFIVTKBodyInterface>(coreEntity) != nullptr;
}

// One list, in the core's order.
QEFResult_22_3 GeomDisplayVirtualRegion::buildFaceCategoryLists(const QueryToolPtr& queryTool, const TopologyPtr&)
{
    IdList faceIds;
    if (Result result = queryTool->GSCGetVTKTopologyChildren(m_vtkId, VTKEntityType::Face, faceIds); !result.isOk())
        return result;
    for (const int faceId : faceIds)
        if (findTessellatedFace(faceId, queryTool))
            m_faceIdLists[FaceList::Plain].append(faceId);
    return {};
}

QEFResult_22_3 GeomDisplayVirtualRegion::buildEdgeCategoryLists(const QueryToolPtr& queryTool, const TopologyPtr&)
{
    return sortEdges(queryTool,
                     [&](int id, const CoreEntityPtr& entity) { return classifyEdgeByFins(id, entity, queryTool); });
}

// A sub-edge inside a face counts as general. One on an edge has that edge's fins, unless the core knows its own.
std::optional<int> GeomDisplayVirtualRegion::classifyEdgeByFins(int id, const CoreEntityPtr& entity,
                                                                const QueryToolPtr& queryTool) const
{
    // An entity that is neither an edge nor a sub-edge keeps this 0 and so counts as wire frame.
    int finCount = 0;
    // A failed query leaves `finCount` as it was. That is how the host's count stands when the
    // core cannot answer for the sub-edge itself.
    const auto countFins = [&](int countedId, std::string_view call, int line) {
        IdList finIds;
        if (report(queryTool->GetTopologyParents(countedId, VTKEntityType::Fin, finIds), call, line).isOk())
            finCount = static_cast<int>(finIds.size());
    };

    // The carrier is what decides the fins: the edge itself, or for a sub-edge its host, which may
    // be an edge or a face.
    CoreEntityPtr carrier = entity;
    const auto subEdge = quietCast<gsc::QEFIVTKSubEdgeInterface>(entity);
    if (subEdge) {
        if (askForTessellation(*subEdge) == EdgeTessellation::Missing)
            return std::nullopt;
        const int hostId = hostIdOf(*subEdge);
        carrier = getGSCEntity(hostId, queryTool);
        if (quietCast<gsc::QEFIVTKFaceInterface>(carrier))
            finCount = generalFinCount;
        else
            countFins(hostId,
                      "spGSCQueryTool->GetTopologyParents(refId, kvr::zolt::gsc::VTK_ENTITYTYPE_FIN, finsOfEdge)",
                      2181);
    }
    if (const auto edge = quietCast<gsc::QEFIVTKEdgeInterface>(carrier)) {
        // For a sub-edge this tests the host, so it needs a tessellation of its own and one of its
        // host edge to be listed.
        if (askForTessellation(*edge) == EdgeTessellation::Missing)
            return std::nullopt;
        // Counts for `id`, not for the carrier. For a sub-edge this second count replaces the
        // host's if the query succeeds.
        countFins(id, "spGSCQueryTool->GetTopologyParents(edgeVtkId, kvr::zolt::gsc::VTK_ENTITYTYPE_FIN, finsOfEdge)",
                  2198);
    }
    // An edge with 2 fins gets the list two places after WireFrame, the normal one. With 5 fins
    // the count is cut to generalFinCount and leads to the general list; without the cut it would
    // run into the lists that follow.
    return (subEdge ? EdgeList::SubWireFrame : EdgeList::WireFrame) + std::min(finCount, generalFinCount);
}

// An acorn body is a single marker, a wire body thin lines, and other listed kinds triangles with
// thick edges. Solids and kinds that BodyKind does not list add nothing.
void GeomDisplayVirtualRegion::appendDeferredProfiles(ProfileWriter& writer)
{
    const VTKEntityType kind = m_owningBody->getBodyKind();
    if (kind == VTKEntityType::AcornBody) {
        writer.beginPoints(ProfileWriter::vertexMarkerSize);
        writer.append(Type::Vertex, m_vtkId);
    } else if (gsc::isWireBody(kind)) {
        writer.beginLines(ProfileWriter::thinLine);
        writer.appendEdges(Type::EdgeNormal, m_vtkId);
    } else if (BodyKind::find(kind) && !gsc::isSolidBody(kind)) {
        writer.beginTriangles();
        writer.append(Type::Face, m_vtkId);
        writer.beginLines(ProfileWriter::thickLine);
        writer.appendEdges(Type::EdgeNormal, m_vtkId);
    }
}

// On success `tessellation` is not null, so callers use it without a test. An entity that is not a
// body gives a geometry error; a missing entity and a core that fails or returns nothing both give
// a tessellation error.
QEFResult_22_3 GeomDisplayVirtualRegion::findBodyTessellation(std::string_view call, int line,
                                                              BodyTessellationPtr& tessellation) const
{
    const auto coreEntity = getGSCEntity(m_vtkId);
    if (!coreEntity)
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
    const auto coreBody = quietCast<gsc::QEFIVTKBodyInterface>(coreEntity);
    if (!coreBody)
        return geomError(GEOM_ERR_GEOMETRY_MISSING);
    const Result result = report(coreBody->GetTessellationBodyInterface(tessellation), call, line);
    return result.isOk() && tessellation ? Result() : geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
}

// Points and normals come straight from the core, not from what the body keeps.
QEFResult_22_3 GeomDisplayVirtualRegion::buildFacePoints(VectorList& points)
{
    if (!hasBodyKind())
        return failure(Result::NotImplemented, "Error: Incorrect Body type for tessellation.", 654);
    BodyTessellationPtr tessellation;
    const Result result =
        findBodyTessellation("spVTKBody->GetTessellationBodyInterface(spTessellationBody)", 1322, tessellation);
    if (!result.isOk())
        return result;
    // A failure here is returned as the core gave it, whereas getFaceNormals() turns one into a
    // tessellation error.
    return report(tessellation->GetPoints(points), "spBodyTess->GetPoints(verticesSeq)", 1332);
}

QEFResult_22_3 GeomDisplayVirtualRegion::getFaceNormals(const EntityReference& profile, IdList& indices,
                                                        VectorList& normals)
{
    if (!isOfType(profile.typeId, Type::Face))
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
    BodyTessellationPtr tessellation;
    const Result result =
        findBodyTessellation("spVTKBody->GetTessellationBodyInterface(spTessBodyEntity)", 941, tessellation);
    if (!result.isOk())
        return result;
    // The normals have to be fetched before the indices, because their number is passed on along
    // with the facets.
    if (!report(tessellation->GetNormals(normals), "spTessellationBody->GetNormals(normalSeq)", 949).isOk())
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
    return appendFaceNormalIndices(normals.size(), indices);
}

// A face without a tessellation is passed over, but one that withholds its facets spoils the whole list.
QEFResult_22_3 GeomDisplayVirtualRegion::appendFaceNormalIndices(std::size_t normalCount, IdList& indices) const
{
    const auto queryTool = getQueryTool();
    FacetLists facetLists;
    // Starts as success, so a list without faces adds no failure of its own.
    Result lastCall;
    for (const int faceId : m_faceIdLists[FaceList::Plain]) {
        const auto face = getGSCEntity<gsc::QEFIVTKFaceInterface>(faceId, queryTool);
        if (!face)
            continue;
        QEFSmartPointer<gsc::QEFIGSCTessellationFaceInterface> tessellation;
        lastCall = report(face->GetTessellationFaceInterface(tessellation),
                          "spVTKFace->GetTessellationFaceInterface(spTessellationFace)", 967);
        if (!lastCall.isOk() || !tessellation)
            continue;
        // The core writes straight into a new entry, so there is one facet list for each
        // tessellated face, in the order of the face list.
        lastCall = report(tessellation->GetGSCFacetStructList(facetLists.emplace_back()),
                          "spTessellationFace->GetGSCFacetStructList(vtkFacetList)", 971);
        // No index has been written by this loop, as all facets are gathered before
        // appendNormalIndices() runs.
        if (!lastCall.isOk())
            return rejectNormalIndices(indices);
    }
    const Result appended = appendNormalIndices(facetLists, normalCount, indices);
    return appended.isOk() ? lastCall : appended;
}

RegionItem::TopologyPtr GeomDisplayVirtualRegion::coreEntityForEdges()
{
    return m_displayModel ? getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(m_vtkId) : nullptr;
}

// Falls back on the region's own reference both without a body and when the body throws on being
// asked, so unlike a region it does not answer with an empty value.
std::optional<EntityReference> GeomDisplayVirtualRegion::colorReference()
{
    try {
        return m_owningBody ? m_owningBody->getEntityReference() : getEntityReference();
    } catch (const QEFException_22&) {
        return getEntityReference();
    }
}

// Reads the body's colour, or the default without a body.
ddm::Rgb GeomDisplayVirtualRegion::getVertexColor() const
{
    return m_owningBody ? m_owningBody->getVertexColor() : Colors::Vertex;
}

// Changes the colour of the body itself, which getVertexColor() reads back. Without a body the new
// colour is dropped.
void GeomDisplayVirtualRegion::setVertexColor(ddm::Rgb color)
{
    if (m_owningBody)
        m_owningBody->setVertexColor(color);
}

} // namespace kvr::zolt::plugin::geometry
