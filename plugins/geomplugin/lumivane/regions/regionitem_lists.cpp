// Sorting a region's topology into id lists, and answering which ids are in which.
#include "lumivane/regions/regionitem.h"

#include "geomutil/errors.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/regions/sortedids.h"

#include <algorithm>
#include <span>

namespace kvr::zolt::plugin::geometry {

namespace {

using Type = GeomPluginEntityType;
using BodyList = GeomDisplayBody::RegionIdList;

// The session's record of the lists that a region shows, by which a selected id is highlighted. A new one replaces all
// that was registered for the region before.
class HighlightRegistration
{
public:
    HighlightRegistration(QEFIGeomSessionInterface& session, int vtkId, DisplayObject& region) : m_vtkId(vtkId)
    {
        // Without a map service m_map stays null, and registerIdList then does nothing, so the
        // caller needs no test of its own.
        session.getHighlightIdxMapService(m_map);
        if (!m_map)
            return;
        // The removal has to come before the first registerIdList. That method skips empty lists,
        // so a list that has become empty would otherwise keep its old ids in the map.
        m_map->removeIdLists(vtkId);
        m_owner = region.getInstanceReferenceOwner();
    }

    void registerIdList(int typeId, int subIndex, const QEFSequence<int>& ids) const
    {
        if (m_map && !ids.empty())
            m_map->addIdList(m_vtkId, {m_owner, typeId, displayDataKey(m_vtkId, subIndex)}, ids);
    }

private:
    QEFSmartPointer<QEFIGeomVTKId2HighlightIdxMapServiceInterface> m_map;
    QEFIService m_owner;
    int m_vtkId;
};

// An entry's type comes from its place in `lists`, so the place must be the category index. With
// sizes 2, 0 and 1 the answer has two entries, of the types for 0 and 2.
QEFSequence<TypedIdList> filledLists(std::span<const QEFSequence<int>> lists, int (*typeOfList)(unsigned))
{
    QEFSequence<TypedIdList> filled;
    for (unsigned index = 0; index < lists.size(); ++index)
        if (!lists[index].empty())
            filled.append({typeOfList(index), lists[index]});
    return filled;
}

// Moves those of the ascending `ids` that `list` holds out of them.
std::vector<int> takeCommonIds(std::vector<int>& ids, const QEFSequence<int>& list)
{
    // The list is sorted because binary_search needs it; the ids keep their order in both parts.
    // With ids 3, 5, 8 and a list 8, 3 the answer is 3, 8 and `ids` is left with 5.
    const std::vector<int> listed = sortedSet(list);
    std::vector<int> common;
    std::vector<int> others;
    std::ranges::partition_copy(ids, std::back_inserter(common), std::back_inserter(others),
                                [&](int id) { return std::ranges::binary_search(listed, id); });
    ids = std::move(others);
    return common;
}

} // namespace

// Sorts faces, edges and vertices, in that order: collectSubEdges reads the face lists, so they
// must be filled before the edges are sorted. A failure with faces or edges leaves that group
// unregistered but does not stop the next. Without a session, or for an entity of another kind,
// the lists stay as they were.
void RegionItem::buildDisplayIdLists()
{
    const auto queryTool = getQueryTool();
    const auto coreEntity = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(vtkId(), queryTool);
    const auto session = geometrySession();
    if (!session || !isOwnKind(coreEntity))
        return;
    const HighlightRegistration highlights(*session, vtkId(), m_object);

    m_faceIdLists = {};
    if (buildFaceCategoryLists(queryTool, coreEntity).isOk())
        for (int list = 0; list < FaceList::count; ++list)
            highlights.registerIdList(faceTypeFromCategoryIndex(list), faceCategorySubIndex(list), m_faceIdLists[list]);
    // Until the faces are tessellated, all of them count as drawn. tessellateRegionFaces later
    // replaces this, list by list, with the faces that gave facets.
    m_drawnFaceIdLists = m_faceIdLists;

    // Sub-edges are not highlighted.
    if (buildEdgeCategoryLists(queryTool, coreEntity).isOk())
        for (int list = 0; list < EdgeList::categoryCount; ++list)
            highlights.registerIdList(GeomUtilGetRegisteredTypeId(m_traits.edgeListTypes[list]),
                                      edgeCategorySubIndex(list), m_edgeIdLists[list]);

    buildVertexLists(*queryTool);
    // Suppressed vertices are not registered, so the map knows nothing of them.
    highlights.registerIdList(GeomUtilGetRegisteredTypeId(Type::Vertex), vertexSubIndex, m_vertexIds);
}

// The tessellation is requested here just to learn whether there is one, and is then let go. A
// face for which the core answers with an error, or with success but no tessellation, comes back
// as null.
QEFSmartPointer<gsc::QEFIVTKFaceInterface> RegionItem::findTessellatedFace(int faceId,
                                                                           const QueryToolPtr& queryTool) const
{
    const auto face = getGSCEntity<gsc::QEFIVTKFaceInterface>(faceId, queryTool);
    if (!face)
        return {};
    QEFSmartPointer<gsc::QEFIGSCTessellationFaceInterface> tessellation;
    const auto result = report(face->GetTessellationFaceInterface(tessellation),
                               "spVTKFace->GetTessellationFaceInterface(spFaceTessellation)", m_traits.lines.faceList);
    return result.isOk() && tessellation ? face : nullptr;
}

// Reports nothing itself; what a failed request means is left to the caller.
RegionItem::EdgeTessellation RegionItem::askForTessellation(gsc::QEFIVTKEdgeInterface& edge)
{
    QEFSmartPointer<gsc::QEFIGSCTessellationEdgeInterface> tessellation;
    if (edge.GetTessellationEdgeInterface(tessellation).isOk())
        return EdgeTessellation::Present;
    return tessellation ? EdgeTessellation::Doubtful : EdgeTessellation::Missing;
}

// When the core cannot list the edges, the lists stay as they were.
QEFResult_22_3 RegionItem::sortEdges(const QueryToolPtr& queryTool, const EdgeSorter& listOf)
{
    IdList ids;
    // The query comes before emptyEdgeLists, so that an early return loses nothing.
    if (auto result = queryTool->GSCGetVTKTopologyChildren(vtkId(), gsc::VTKEntityType::Edge, ids); !result.isOk())
        return result;
    if (m_alternateEdgeKinds) {
        const IdList subEdgeIds = collectSubEdges(queryTool, ids);
        // A region without sub-edges switches the flag off for itself. appendEdgeSegments and
        // getEdgePrimitives then treat its edges as plain ones. The flag is not switched on again
        // here.
        m_alternateEdgeKinds = !subEdgeIds.empty();
        ids.appendAll(subEdgeIds);
    }

    // This drops the stored segments as well, since they belong to the edges of the old lists.
    // Edges have no segments again until the next getTessellation.
    emptyEdgeLists();
    for (const int id : ids) {
        const auto entity = getGSCEntity(id, queryTool);
        // An id without an entity is skipped before `listOf` is called, so the sorter can count on
        // a non-null entity.
        const auto list = entity ? listOf(id, entity) : std::nullopt;
        if (!list)
            continue;
        // Space for all ids is reserved when a list gets its first one. The list then does not
        // regrow, and lists that stay empty reserve nothing.
        if (m_edgeIdLists[*list].empty())
            m_edgeIdLists[*list].reserve(ids.size());
        m_edgeIdLists[*list].append(id);
    }
    // The body's record replaces whatever the sorter put into the suppressed list. Without an
    // owning body the sorter's own choice stands.
    if (m_owningBody)
        m_edgeIdLists[EdgeList::Suppressed] = m_owningBody->getRegionIdList(vtkId(), BodyList::SuppressedEdges);
    return {};
}

// Asks both the faces already in the face lists and the given edges, as either can carry
// sub-edges. The same sub-edge may be named by several carriers; the sorted set keeps it from
// being drawn twice. Sub-edges 7 and 4 from a face and 7 from an edge give 4, 7.
QEFSequence<int> RegionItem::collectSubEdges(const QueryToolPtr& queryTool, const IdList& edgeIds) const
{
    IdList subEdgeIds;
    const auto collectFrom = [&](const auto& carrier) {
        IdList ids;
        if (carrier)
            carrier->GetSubEdgeIds(ids);
        subEdgeIds.appendAll(ids);
    };
    for (const IdList& faceIds : m_faceIdLists)
        for (const int faceId : faceIds)
            collectFrom(getGSCEntity<gsc::QEFIVTKFaceInterface>(faceId, queryTool));
    for (const int edgeId : edgeIds)
        collectFrom(getGSCEntity<gsc::QEFIVTKEdgeInterface>(edgeId, queryTool));
    return sortedSet(subEdgeIds);
}

// Ids, segment indices and segment counts go together, because getEdgePrimitives compares the
// number of counts with the number of ids. A `firstList` above 0 spares the lists before it.
void RegionItem::emptyEdgeLists(int firstList)
{
    for (int list = firstList; list < EdgeList::count; ++list)
        m_edgeIdLists[list] = m_edgeSegmentIndices[list] = m_edgeSegmentCounts[list] = {};
}

void RegionItem::buildVertexLists(gsc::GSCIQueryToolInterface& queryTool)
{
    m_vertexIds = {};
    // A failed query is reported but not answered, and the suppressed vertices are still fetched.
    report(queryTool.GSCGetVTKTopologyChildren(vtkId(), gsc::VTKEntityType::Vertex, m_vertexIds),
           "spGSCQueryTool->GSCGetVTKTopologyChildren(m_vtkId, kvr::zolt::gsc::VTK_ENTITYTYPE_VERTEX, vertexVtkIdList)",
           m_traits.lines.vertexQuery);
    m_suppressedVertexIds =
        m_owningBody ? m_owningBody->getRegionIdList(vtkId(), BodyList::SuppressedVertices) : IdList();
    // All vertices count as drawn until getTessellation finds which of them give a point.
    m_drawnVertexIds = m_vertexIds;
    m_drawnSuppressedVertexIds = m_suppressedVertexIds;
}

std::optional<int> RegionItem::edgeListOfType(int typeId) const
{
    const auto& types = m_traits.edgeListTypes;
    // The types in the traits are turned into registered ids for the comparison. If several lists
    // have the same type, the first one is found.
    const auto found = std::ranges::find(types, typeId, GeomUtilGetRegisteredTypeId);
    return found == types.end() ? std::optional<int>() : static_cast<int>(found - types.begin());
}

QEFSequence<TypedIdList> RegionItem::faceCategories() const
{
    return filledLists(m_faceIdLists, faceTypeFromCategoryIndex);
}

QEFSequence<TypedIdList> RegionItem::edgeCategories() const
{
    return filledLists(m_edgeIdLists, edgeTypeFromCategoryIndex);
}

QEFResult_22_3 RegionItem::getSubItemIds(int typeId, QEFSequence<TypedIdList>& lists) const
{
    // An empty list gives no entry at all, rather than an entry without ids.
    const auto asGivenType = [&](const IdList& ids) {
        return ids.empty() ? QEFSequence<TypedIdList>() : QEFSequence<TypedIdList>{{typeId, ids}};
    };
    // The order of the tests matters. FaceGroup and Edge stand for all categories and must be
    // tested before the general face and edge tests, which look up a single list. Where faces are
    // not shared, any face type is answered with all face categories. A type that fits nothing
    // clears the answer and is still a success.
    if (isOfType(typeId, Type::Vertex))
        lists = asGivenType(m_vertexIds);
    else if (isOfType(typeId, Type::FaceGroup) || (Utility::isFaceType(typeId) && !hasSharedFaces()))
        lists = faceCategories();
    else if (isOfType(typeId, Type::Edge))
        lists = edgeCategories();
    else if (Utility::isFaceType(typeId))
        lists = asGivenType(m_faceIdLists[faceCategoryIndexFromType(typeId)]);
    else if (Utility::isEdgeType(typeId))
        lists = asGivenType(m_edgeIdLists[edgeCategoryIndexFromType(typeId)]);
    else
        lists.clear();
    return {};
}

QEFResult_22_3 RegionItem::buildCategoryIdLists(int typeId, const IdList& ids, QEFSequence<TypedIdList>& lists,
                                                IdList& remainingIds) const
{
    lists.clear();
    remainingIds.clear();
    if (ids.empty())
        return {};
    if (isOfType(typeId, Type::Vertex)) {
        // Vertices have no categories, so the ids are passed on whole, without a check that they
        // belong to this region.
        lists.append({typeId, ids});
        return {};
    }
    const bool sortsFaces = isOfType(typeId, Type::FaceGroup);
    if (!sortsFaces && !isOfType(typeId, Type::Edge))
        return QEFResult_22_3::notImplemented();

    // Each category takes its ids out of `unsorted`, so an id goes to the first category that
    // holds it. With ids 9, 4, 6 and categories 4 and 9, 12, the lists are 4 and 9, and 6 remains.
    std::vector<int> unsorted = sortedSet(ids);
    for (const TypedIdList& category : sortsFaces ? faceCategories() : edgeCategories()) {
        if (unsorted.empty())
            break;
        if (std::vector<int> common = takeCommonIds(unsorted, category.ids); !common.empty())
            lists.append({category.typeId, std::move(common)});
    }
    remainingIds = std::move(unsorted);
    return {};
}

// Uses the same owner, types and keys as the vertex profiles, so that an item reference and its
// profile name the same thing.
QEFResult_22_3 RegionItem::appendVertexItemReferences(QEFSequence<EntityReference>& references) const
{
    const auto append = [&](const IdList& ids, Type type, int subIndex) {
        if (!ids.empty())
            references.append(
                {m_object.getParentEntity(), GeomUtilGetRegisteredTypeId(type), displayDataKey(vtkId(), subIndex)});
    };
    append(m_vertexIds, Type::Vertex, vertexSubIndex);
    append(m_suppressedVertexIds, Type::VertexSuppress, suppressedVertexSubIndex);
    return {};
}

// Only for faces and for what is suppressed does an empty list replace the caller's.
QEFResult_22_3 RegionItem::getSubItemIdList(const EntityReference& profile, IdList& ids) const
{
    const int typeId = profile.typeId;
    const int faceList = faceCategoryIndexFromType(typeId);
    // Unknown stands for a type that is no edge list of this class, and the edge branch below
    // passes over it.
    const int edgeList = edgeListOfType(typeId).value_or(EdgeList::Unknown);
    // Faces and vertices are answered with the drawn ids, so that the position of a primitive
    // finds its id even when an earlier one failed. Edges need no such list, as getEdgePrimitives
    // draws a list whole or not at all.
    if (isFaceCategoryType(typeId) && faceList < m_traits.faceListCount)
        ids = m_drawnFaceIdLists[faceList];
    else if (edgeList == EdgeList::Suppressed || (edgeList != EdgeList::Unknown && !m_edgeIdLists[edgeList].empty()))
        ids = m_edgeIdLists[edgeList];
    else if (isOfType(typeId, Type::Vertex) && !m_vertexIds.empty())
        ids = m_drawnVertexIds;
    else if (isOfType(typeId, Type::VertexSuppress))
        ids = m_drawnSuppressedVertexIds;
    return {};
}

void RegionItem::handOverDisplayData(const QEFSmartPointer<appfw::IEntRefInterface>& entRef) const
{
    // The reference object gets the complete lists, not those of the drawn faces. A null reference
    // object skips the loop.
    for (int list = 0; entRef && list < m_traits.faceListCount; ++list)
        entRef->setSubItemIds(faceTypeFromCategoryIndex(list), m_faceIdLists[list], {});

    const IdList& suppressedEdgeIds = m_edgeIdLists[EdgeList::Suppressed];
    // The data manager is looked up only when there are suppressed edges to tell it of.
    const auto display = suppressedEdgeIds.empty() ? nullptr : dataManagerOf(displayModel());
    if (!display)
        return;
    // The first edge stands for all.
    constexpr int suppressedEdgesItemKind = 8;
    const EntityReference edges{m_object.getParentEntity(), GeomUtilGetRegisteredTypeId(Type::EdgeSuppress),
                                suppressedEdgeIds.front()};
    display->setDisplayDataItems(entRef, {{.kind = suppressedEdgesItemKind, .reference = edges}});
}

} // namespace kvr::zolt::plugin::geometry
