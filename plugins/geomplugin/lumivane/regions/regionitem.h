// A region or a virtual region as the display sees it: its topology sorted into id lists, and for each list a profile,
// primitives and the ids behind them. RegionCommonImpl connects it to the interfaces; operations named after an
// interface operation implement it.
//
// What tells the two classes apart is their Traits and the few hooks below. The primitives index the points of the last
// getTessellation: those of the faces, then the polylines list by list, the vertices and the suppressed vertices.
#pragma once

#include "ddm/datamanager.h"
#include "geomutil/geomsession.h"
#include "gsc/topology.h"
#include "lumivane/bodies/bodyregion.h"
#include "lumivane/bodies/facets.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/displayobject.h"
#include "lumivane/common/primitives.h"
#include "lumivane/regions/regioncategories.h"

#include <array>
#include <functional>
#include <optional>

namespace kvr::zolt::plugin::geometry {

class GeomDisplayBody;
class ProfileWriter;

class RegionItem : public BodyRegion
{
public:
    int vtkId() const final { return m_object.displayEntity().getVTKId(); }
    void setAlternateEdgeKinds(bool on) final;
    void setVisibilityOverride(bool visible) final { m_visibilityOverride = visible; }
    bool hasReported() const final { return m_displayPropertiesRegistered; }
    void forgetOwningBody() final { m_owningBody = nullptr; }

protected:
    using IdList = QEFSequence<int>;
    using VectorList = QEFSequence<QEFFloat3>;
    using TopologyPtr = QEFSmartPointer<gsc::QEFIVTKTopologyEntityInterface>;

    // The places in the source file under which failures are reported.
    struct ReportLines
    {
        int vertexQuery;
        int faceList;
        int faceColor;
        int faceTessellation;
        int faceFacets;
        int abnormalFaces;
        int edgeTessellation;
        int subEdgeTessellation;
        int edgePoints;
        int wireColor;
        int vertexPoint;
        int pointColor;
        int profileColor;
        int wrongPrimitiveType;
        int wrongPointType;
        int wrongSheetType;
    };

    struct Traits
    {
        std::string_view sourceFile;
        std::string_view wrongSheetTypeText;
        ReportLines lines;
        int faceListCount;
        // The type as which each edge list is drawn; EdgeUnknown for a list that the class has no use for.
        std::array<GeomPluginEntityType, EdgeList::count> edgeListTypes;
        // Whether the colour that the display holds for the body comes before the core's.
        bool prefersDisplayColor;
        // Of a point body that has no colour.
        ddm::Rgb uncoloredPointColor;
    };

    RegionItem(DisplayObject& object, const Traits& traits, const DisplayEntityPtr& owningEntity);
    ~RegionItem() = default;

    // The hooks
    virtual bool isOwnKind(const TopologyPtr& coreEntity) const = 0;
    virtual int bodyVtkId() const = 0;
    virtual QEFResult_22_3 loadPersistentId(gsc::QEFIVTKTopologyEntityInterface& coreEntity) = 0;
    virtual QEFResult_22_3 buildFaceCategoryLists(const QueryToolPtr& queryTool, const TopologyPtr& coreEntity) = 0;
    virtual QEFResult_22_3 buildEdgeCategoryLists(const QueryToolPtr& queryTool, const TopologyPtr& coreEntity) = 0;
    virtual void appendDeferredProfiles(ProfileWriter& writer) = 0;
    // Replaces the points by those that the faces index.
    virtual QEFResult_22_3 buildFacePoints(VectorList& points) = 0;
    // Null while the facets index the face points as they come.
    virtual const PointIndexMap* facePointIndices() const { return nullptr; }
    virtual QEFResult_22_3 getFaceNormals(const EntityReference& profile, IdList& indices, VectorList& normals) = 0;
    // Empty when no edge can be drawn.
    virtual TopologyPtr coreEntityForEdges() = 0;
    // Under which the display knows the body's colour.
    virtual std::optional<EntityReference> colorReference() = 0;
    virtual ddm::Rgb getVertexColor() const = 0;
    virtual void setVertexColor(ddm::Rgb color) = 0;

    // Life and identity (regionitem.cpp)
    DisplayModelPtr displayModel() const { return m_object.displayEntity().getDisplayModel(); }
    QEFSmartPointer<QEFIGeomSessionInterface> geometrySession() const;
    // The owning body while its geometry is not in the core; it then answers for the region.
    GeomDisplayBody* deferredBody() const;
    appfw::EntityPtr bodyEntity() const;
    CAEData::GeometryIdRecord getEOMInfo() const;
    QEFResult_22_3 initialize();
    void rebuild();
    void releaseDisplayData();
    QEFResult_22_3 registerDisplayProperties();
    QEFResult_22_3 getVTKIdFromReference(const EntityReference& reference, int& ownId) const;
    QEFResult_22_3 resolveReference(const EntityReference& reference, EntityReference& resolved) const;
    EntityReference getPickEntity(const EntityReference& picked, int subIndex) const;
    // ShowGSCError for the class's source file, and a failure that names its place there.
    QEFResult_22_3 report(const QEFResult_22_3& result, std::string_view call, int line) const;
    QEFResult_22_3 failure(int code, const std::string& message, int line) const;

    // The id lists (regionitem_lists.cpp)
    void buildDisplayIdLists();
    // The face of the id, if it can be drawn.
    QEFSmartPointer<gsc::QEFIVTKFaceInterface> findTessellatedFace(int faceId, const QueryToolPtr& queryTool) const;
    enum class EdgeTessellation
    {
        Present,
        Doubtful, // the request failed, but gave one
        Missing
    };
    static EdgeTessellation askForTessellation(gsc::QEFIVTKEdgeInterface& edge);
    // Refills the edge lists. `listOf` names the list of an edge or sub-edge, or none for one that is left out.
    using EdgeSorter = std::function<std::optional<int>(int vtkId, const CoreEntityPtr& entity)>;
    QEFResult_22_3 sortEdges(const QueryToolPtr& queryTool, const EdgeSorter& listOf);
    QEFResult_22_3 getSubItemIds(int typeId, QEFSequence<TypedIdList>& lists) const;
    QEFResult_22_3 buildCategoryIdLists(int typeId, const IdList& ids, QEFSequence<TypedIdList>& lists,
                                        IdList& remainingIds) const;
    QEFResult_22_3 appendVertexItemReferences(QEFSequence<EntityReference>& references) const;
    QEFResult_22_3 getSubItemIdList(const EntityReference& profile, IdList& ids) const;
    // Gives the reference object the face lists, and tells the display of the suppressed edges.
    void handOverDisplayData(const QEFSmartPointer<appfw::IEntRefInterface>& entRef) const;

    // Attributes, profiles and colours (regionitem_appearance.cpp)
    QEFResult_22_3 getDisplayAttributes(QEFSequence<ddm::AttributeKind>& kinds,
                                        QEFSequence<ddm::DisplayAttributeValue>& values) const;
    QEFResult_22_3 buildDisplayProfiles(QEFSequence<EntityReference>& references,
                                        QEFSequence<ddm::DisplayProfileRecord>& profiles);
    QEFResult_22_3 getPropertSheetByProfile(int typeId, ddm::DisplayAttributeValue& style) const;

    // Points and primitives (regionitem_tessellation.cpp)
    QEFResult_22_3 getTessellation(VectorList& points);
    QEFResult_22_3 getPrimitives(const EntityReference& profile, int& primitiveCount, IdList& elementCounts,
                                 IdList& indices, ddm::DisplayAttributeValue& style);
    QEFResult_22_3 getPointPrimitives(const EntityReference& profile, int& primitiveCount, int& pointsPerPrimitive,
                                      IdList& indices, ddm::DisplayAttributeValue& style);
    QEFResult_22_3 getNormals(const EntityReference& profile, IdList& indices, VectorList& normals);

    GeomDisplayBody* m_owningBody; // not counted: the body holds the region
    std::string m_persistentId;
    gsc::VTKEntityType m_entityKind = gsc::VTKEntityType::Unknown; // while no display data is loaded
    ddm::UpdateState m_updateState = ddm::UpdateState::Unchanged;
    std::array<IdList, FaceList::count> m_faceIdLists;
    std::array<IdList, EdgeList::count> m_edgeIdLists;
    PointIndexMap m_pointIndexMap; // in a multi-cellular solid only

private:
    class ExtraPoints;

    QEFResult_22_3 loadIdentity();

    bool hasSharedFaces() const { return m_traits.faceListCount > FaceList::Shared; }
    // The list that is drawn as this registered type.
    std::optional<int> edgeListOfType(int typeId) const;
    void emptyEdgeLists(int firstList = 0);
    IdList collectSubEdges(const QueryToolPtr& queryTool, const IdList& edgeIds) const;
    void buildVertexLists(gsc::GSCIQueryToolInterface& queryTool);
    QEFSequence<TypedIdList> faceCategories() const;
    QEFSequence<TypedIdList> edgeCategories() const;

    void appendVertexProfiles(ProfileWriter& writer, gsc::QEFIVTKTopologyEntityInterface& coreEntity);
    QEFResult_22_3 getBodyDisplayColor(ddm::Rgb& color);
    std::optional<ddm::Rgb> readBodyColor(gsc::QEFIVTKTopologyEntityInterface& coreEntity, std::string_view call,
                                          int line);
    ddm::Rgb faceColor(gsc::QEFIVTKTopologyEntityInterface& coreBody);
    void colorEdges(int category, gsc::QEFIVTKTopologyEntityInterface& coreEntity, ddm::DisplayAttributeValue& style);
    ddm::Rgb drawnVertexColor();
    QEFResult_22_3 colorDeferredPrimitives(int typeId, int bodyColor, ddm::DisplayAttributeValue& style);

    void appendEdgeLists(const QueryToolPtr& queryTool, ExtraPoints& points);
    void appendEdgeSegments(int edgeId, const QueryToolPtr& queryTool, IdList& segmentIndices, IdList& segmentCounts,
                            ExtraPoints& points) const;
    IdList appendVertexPoints(const IdList& vertexIds, const QueryToolPtr& queryTool, ExtraPoints& points) const;
    bool appendVertexPoint(int vertexId, const QueryToolPtr& queryTool, ExtraPoints& points) const;
    QEFResult_22_3 tessellateRegionFaces(const EntityReference& profile, int& faceCount, IdList& facetCounts,
                                         IdList& indices, ddm::DisplayAttributeValue& style);
    QEFResult_22_3 getEdgePrimitives(const EntityReference& profile, int& edgeCount, IdList& segmentCounts,
                                     IdList& indices, ddm::DisplayAttributeValue& style);

    DisplayObject& m_object;
    const Traits& m_traits;
    std::array<IdList, EdgeList::count> m_edgeSegmentIndices; // two for each segment
    std::array<IdList, EdgeList::count> m_edgeSegmentCounts;  // one for each edge that gave a polyline
    std::array<IdList, FaceList::count> m_drawnFaceIdLists;   // the faces that gave facets
    IdList m_vertexIds;
    IdList m_suppressedVertexIds;
    // Those of them that gave a point, and where their points begin.
    IdList m_drawnVertexIds;
    IdList m_drawnSuppressedVertexIds;
    int m_firstVertexPoint = 0;
    int m_firstSuppressedVertexPoint = 0;
    bool m_alternateEdgeKinds = false; // the model's switch, but off for a region without sub-edges
    bool m_displayPropertiesRegistered = false;
    std::optional<bool> m_visibilityOverride;
};

} // namespace kvr::zolt::plugin::geometry
