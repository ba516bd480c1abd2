/*
 * Builds what is drawn and picked of one region of a body. Faces and edges are sorted into lists
 * by whether they are shared, and the owning body turns the face lists into points and normals. In
 * a multi-cellular solid the region gets its own points and a map of their indices, and the
 * normals are made with that same map, so the points have to be built first; otherwise the body's
 * points serve as they are. A contiguous pick starts in this region but may reach others, and is
 * split into one reference object for each displayed region.
 */
#include "lumivane/regions/geomdisplayregion.h"

#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/regions/profilewriter.h"
#include "lumivane/regions/sortedids.h"

#include <map>

namespace kvr::zolt::plugin::geometry {

namespace {

using Type = GeomPluginEntityType;
using EntRefPtr = QEFSmartPointer<appfw::IEntRefInterface>;

// Suppressed edges start no search here, though one may find them. Edges of more than two fins go
// out as shared, because this class has no list for general ones.
constexpr ContiguousPick::EdgeTypes contiguousEdgeTypes{.seeds = {Type::EdgeUnknown, Type::EdgeWireFrame,
                                                                  Type::EdgeLaminar, Type::EdgeNormal, Type::EdgeShared,
                                                                  Type::EdgeGeneral},
                                                        .general = Type::EdgeShared};

// Null when the model displays nothing under that id, or something without the tessellation helper
// interface.
EntRefPtr entRefOfRegistered(QEFIGeometryDisplayModelInterface& model, int regionId)
{
    const auto region = quietCast<QEFIGeomDisplayTessHelperInterface>(model.getDisplayEntityByVTKId(regionId));
    return region ? region->getEntityRef() : nullptr;
}

// Sorts what a contiguous pick finds into one reference object for each region.
class PickedRegions
{
public:
    PickedRegions(QEFIGeometryDisplayModelInterface& model, gsc::GSCIQueryToolInterface& queryTool, int pickingRegionId)
        : m_model(model), m_queryTool(queryTool), m_pickingRegionId(pickingRegionId)
    {}

    // Called once for each type delivered. A region's reference gets only its own ids but the
    // whole companion list; ids of a region that is not displayed are dropped.
    void registerContiguousIds(int typeId, const QEFSequence<int>& ids, const QEFSequence<int>& companions)
    {
        for (const auto& [regionId, regionIds] : groupIdsByParentRegion(ids))
            if (const EntRefPtr& reference = getRegionReference(regionId))
                reference->setSubItemIds(typeId, regionIds, companions);
    }

    // The references come in ascending order of region id; the picking region has no special
    // place.
    void handTo(appfw::IEntRefListInterface& picked) const
    {
        for (const auto& [regionId, reference] : m_references)
            if (reference)
                picked.addEntRef(reference);
    }

private:
    // What borders the picking region stays with it.
    std::map<int, QEFSequence<int>> groupIdsByParentRegion(const QEFSequence<int>& ids) const
    {
        // With 7 as the picking region, a face between regions 3 and 7 goes to 7, one between 3
        // and 5 to whichever the core names first, and one without a region is dropped. Each entry
        // thus lands in one group at most, and a shared face is not handed out by two regions.
        std::map<int, QEFSequence<int>> groups;
        for (const int id : ids) {
            QEFSequence<int> regionIds;
            m_queryTool.GetTopologyParents(id, gsc::VTKEntityType::Region, regionIds);
            if (!regionIds.empty())
                groups[regionIds.contains(m_pickingRegionId) ? m_pickingRegionId : regionIds.front()].append(id);
        }
        return groups;
    }

    // Only the first request for a region looks it up and points its reference at the whole
    // region, before any sub-items are set. Later requests, for other types, get the same object
    // and add to it. A lookup that fails leaves an empty entry and is not tried again.
    const EntRefPtr& getRegionReference(int regionId)
    {
        const auto [entry, isNew] = m_references.try_emplace(regionId);
        EntRefPtr& reference = entry->second;
        if (isNew && (reference = entRefOfRegistered(m_model, regionId)))
            reference->setReference(GeomUtilGetRegisteredTypeId(Type::Region), regionId, 0);
        return reference;
    }

    QEFIGeometryDisplayModelInterface& m_model;
    gsc::GSCIQueryToolInterface& m_queryTool;
    const int m_pickingRegionId;
    std::map<int, EntRefPtr> m_references; // empty for a region that is not displayed
};

} // namespace

// The edge types go by position, one for each edge list. Lists that buildEdgeCategoryLists() does
// not fill stand as EdgeUnknown, so a new category needs its type here as well. The two face lists
// are the plain and the shared one.
constinit const RegionItem::Traits GeomDisplayRegion::traits{
    .sourceFile = "geomdisplayregion.cpp",
    .wrongSheetTypeText =
        "GeomDisplayRegion::getPropertSheetByProfile() is incorrectly called for None Vertex type entities",
    .lines = {.vertexQuery = 1488,
              .faceList = 2222,
              .faceColor = 1764,
              .faceTessellation = 1802,
              .faceFacets = 1808,
              .abnormalFaces = 1841,
              .edgeTessellation = 1360,
              .subEdgeTessellation = 1366,
              .edgePoints = 1374,
              .vertexPoint = 1293,
              .pointColor = 725,
              .profileColor = 1695,
              .wrongPrimitiveType = 827,
              .wrongPointType = 696,
              .wrongSheetType = 852},
    .faceListCount = 2,
    .edgeListTypes = {Type::EdgeUnknown, Type::EdgeUnknown, Type::EdgeUnknown, Type::EdgeNormal, Type::EdgeUnknown,
                      Type::EdgeSuppress, Type::EdgeShared, Type::EdgeUnknown, Type::EdgeUnknown, Type::SubEdgeNormal,
                      Type::EdgeUnknown, Type::SubEdgeShared},
    .prefersDisplayColor = true,
    .uncoloredPointColor = Colors::PointBody};

// The body's id is kept as a number, 0 without a body, so that bodyVtkId() can answer without
// asking the body.
GeomDisplayRegion::GeomDisplayRegion(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int regionId,
                                     const DisplayEntityPtr& owningEntity)
    : RegionCommonImpl(factoryAccess, model, regionId, owningEntity, traits),
      m_owningBodyVtkId(owningEntity ? owningEntity->getVTKId() : 0)
{
    // Loading belongs in this constructor and not in the base's: virtual calls made from there
    // would not reach the overrides of this class.
    load("Region_");
}

PersistentObjectPtr GeomDisplayRegion::getInstanceReferenceOwner()
{
    return m_owningBody ? m_owningBody->getInstanceReferenceOwner() : nullptr;
}

// A region that the core no longer has is reported before anything is rebuilt, so its lists stay
// as they were.
QEFResult_22_3 GeomDisplayRegion::refresh()
{
    if (!getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(m_vtkId))
        return geomError(GEOM_ERR_GEOMETRY_MISSING, m_vtkId, 0);
    rebuild();
    return {};
}

QEFResult_22_3 GeomDisplayRegion::registerDisplayData()
{
    if (m_displayModel)
        handOverDisplayData(entRefOfRegistered(*m_displayModel, m_vtkId));
    return {};
}

// A missing argument, session or query tool counts as success with nothing picked. When faces or
// edges fail, `picked` is left untouched; when only the vertices fail, the regions found so far
// are still handed over, along with the failure.
QEFResult_22_3 GeomDisplayRegion::pickContiguous(const EntRefPtr& pick,
                                                 const QEFSmartPointer<appfw::IEntRefListInterface>& picked)
{
    const auto session = geometrySession();
    const auto queryTool = getQueryTool();
    if (!pick || !picked || !session || !queryTool)
        return {};

    PickedRegions regions(*m_displayModel, *queryTool, m_vtkId);
    // The receiver holds a plain pointer to `regions`, which is declared first and so outlives the
    // search.
    ContiguousPick search(*session, *pick, std::bind_front(&PickedRegions::registerContiguousIds, &regions));
    if (Result result = search.spreadFacesAndEdges(contiguousEdgeTypes); !result.isOk())
        return result;
    const Result result = search.spreadVertices();
    regions.handTo(*picked);
    return result;
}

bool GeomDisplayRegion::isOwnKind(const TopologyPtr& coreEntity) const
{
    return queryInterface<gsc::QEFIVTKRegionInterface>(coreEntity) != nullptr;
}

QEFResult_22_3 GeomDisplayRegion::loadPersistentId(gsc::QEFIVTKTopologyEntityInterface& coreEntity)
{
    return coreEntity.GetPersistentID(m_persistentId);
}

// Takes the faces in ascending order of id and leaves out those without a tessellation. A face is
// plain unless the core says that it is shared, since `isShared` starts as false and the result of
// the query is not looked at.
QEFResult_22_3 GeomDisplayRegion::buildFaceCategoryLists(const QueryToolPtr& queryTool, const TopologyPtr& coreEntity)
{
    IdList faceIds;
    if (Result result = strictCast<gsc::QEFIVTKRegionInterface>(coreEntity)->GetFaceIds(faceIds); !result.isOk())
        return result;
    for (const int faceId : sortedSet(faceIds)) {
        if (const auto face = findTessellatedFace(faceId, queryTool)) {
            bool isShared = false;
            face->IsShared(isShared);
            m_faceIdLists[isShared ? FaceList::Shared : FaceList::Plain].append(faceId);
        }
    }
    return {};
}

// Sorts by the region's shared edges; an answer of nullopt keeps the edge out of the lists. If
// edge 12 is shared and 13 is not, a sub-edge on 12 goes to SubShared and one on 13 to SubNormal,
// whatever its own id. If the core names no shared edges, all count as not shared.
QEFResult_22_3 GeomDisplayRegion::buildEdgeCategoryLists(const QueryToolPtr& queryTool, const TopologyPtr& coreEntity)
{
    IdList sharedEdgeIds;
    strictCast<gsc::QEFIVTKRegionInterface>(coreEntity)->GetSharedEdgeIds(sharedEdgeIds);
    const auto isShared = [shared = sortedSet(sharedEdgeIds)](int id) {
        return std::ranges::binary_search(shared, id);
    };

    return sortEdges(queryTool, [&](int id, const CoreEntityPtr& entity) -> std::optional<int> {
        const auto edge = quietCast<gsc::QEFIVTKEdgeInterface>(entity);
        if (!edge)
            return EdgeList::Unknown;
        const EdgeTessellation tessellation = askForTessellation(*edge);
        if (tessellation == EdgeTessellation::Missing)
            return std::nullopt;

        // Comes before the test for a doubtful tessellation: a doubtful sub-edge still gets a
        // sub-edge list, while a doubtful edge becomes unknown.
        if (const auto subEdge = quietCast<gsc::QEFIVTKSubEdgeInterface>(edge))
            return isShared(hostIdOf(*subEdge)) ? EdgeList::SubShared : EdgeList::SubNormal;
        if (tessellation == EdgeTessellation::Doubtful)
            return EdgeList::Unknown;
        return isShared(id) ? EdgeList::Shared : EdgeList::Normal;
    });
}

// What was stored is the whole body, so each region draws all of it; a faceted solid is not drawn.
void GeomDisplayRegion::appendDeferredProfiles(ProfileWriter& writer)
{
    if (m_owningBody->getBodyKind() != gsc::VTKEntityType::SolidBody)
        return;
    writer.beginTriangles();
    writer.append(Type::Face, m_vtkId);
    writer.beginLines(ProfileWriter::thickLine);
    writer.appendEdges(Type::EdgeNormal, m_vtkId);
    // Only a solid of several cells has edges between regions to draw.
    if (m_owningBody->isMultiCellularSolid())
        writer.appendEdges(Type::EdgeShared, m_vtkId);
}

// The only region of a body shares the body's points; one of several takes those that it uses.
QEFResult_22_3 GeomDisplayRegion::buildFacePoints(VectorList& points)
{
    points.clear();
    if (!m_owningBody)
        return geomError(GEOM_ERR_GEOMETRY_MISSING);
    if (m_owningBody->isMultiCellularSolid()) {
        // The map belongs to the points that were just cleared; old entries would lead to points
        // that are gone.
        m_pointIndexMap = {};
        return m_owningBody->appendMultiCellularFaceTessellation(points, m_pointIndexMap, m_faceIdLists);
    }
    points = m_owningBody->getBodyPoints();
    return {};
}

// Null means that the body's own point numbers hold. The condition must match the one in
// buildFacePoints(), or normals would be matched to points of the other numbering.
const PointIndexMap* GeomDisplayRegion::facePointIndices() const
{
    return m_owningBody && m_owningBody->isMultiCellularSolid() ? &m_pointIndexMap : nullptr;
}

QEFResult_22_3 GeomDisplayRegion::getFaceNormals(const EntityReference& profile, IdList& indices, VectorList& normals)
{
    // The type is tested first because it also chooses the face list below.
    if (!isFaceCategoryType(profile.typeId))
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
    if (!m_owningBody)
        return geomError(GEOM_ERR_GEOMETRY_MISSING);
    const IdList& faceIds = m_faceIdLists[faceCategoryIndexFromType(profile.typeId)];
    if (const PointIndexMap* drawnPoints = facePointIndices())
        return m_owningBody->tessellateMultiCellularFaces(normals, indices, faceIds, drawnPoints);
    return m_owningBody->tessellateFaces(normals, indices, faceIds);
}

RegionItem::TopologyPtr GeomDisplayRegion::coreEntityForEdges()
{
    return strictCast<gsc::QEFIVTKTopologyEntityInterface>(getGSCEntity(m_vtkId));
}

// Regions of one body all refer to that body for their colour; without a body there is no
// reference.
std::optional<EntityReference> GeomDisplayRegion::colorReference()
{
    return m_owningBody ? std::optional(m_owningBody->getEntityReference()) : std::nullopt;
}

} // namespace kvr::zolt::plugin::geometry
