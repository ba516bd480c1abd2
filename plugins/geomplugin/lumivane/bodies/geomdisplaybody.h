// The display object of one body of any kind, and the extension of that body's object in the object model: each can be
// cast to the other.
//
// It is made unbound. The display model then calls setModelAndId, setParent and setInstance, and attachToPart loads
// it. A loaded body draws nothing itself: its regions do, from the tessellation that it lends them. A deferred body,
// whose geometry is not in the core, hands its regions what the object model has stored.
#pragma once

#include "eom/geometry.h"
#include "eom/structure.h"
#include "gsc/topology.h"
#include "lumivane/bodies/bodykind.h"
#include "lumivane/bodies/bodyregion.h"
#include "lumivane/bodies/facets.h"
#include "lumivane/common/modeldisplaycommonimpl.h"
#include "lumivane/common/primitives.h"

#include <array>
#include <map>
#include <optional>
#include <span>

namespace kvr::zolt::plugin::geometry {

class GeomDisplayBody final : public ModelDisplayCommonImpl<generated::GeomDisplayBodyBase>
{
public:
    using Ids = QEFSequence<int>;
    using Vectors = QEFSequence<QEFFloat3>;
    using EOMBodyPtr = QEFSmartPointer<EOM::IEOMGeomBodyInterface>;
    using EOMPartPtr = QEFSmartPointer<EOM::IEOMPartInterface>;

    enum class ColorMode
    {
        Read = 0,   // take the core's colour
        Assign = 1, // choose one when there is none
        ReadOrAssign = 2
    };

    enum class RegionIdList
    {
        SuppressedEdges = 0,
        SuppressedVertices = 1
    };

    // The attributes of the object-model body from which a deferred body loads.
    static constexpr const char16_t* persistColor = u"PersistColor";
    static constexpr const char16_t* persistBodyType = u"PersistBodyType";
    static constexpr const char16_t* persistIsMultiCellularSolid = u"PersistIsMultiCellularSolid";

    GeomDisplayBody(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId);
    ~GeomDisplayBody() override;

    // Identity, tree, properties and scripts (geomdisplaybody.cpp)
    gsc::VTKEntityType getBodyKind() const { return m_bodyKind; }
    int getTypeId() override;
    std::string getTypeTag() override;
    UnicodeString getTypeDisplayText() override { return kindDisplayText(m_bodyKind); }
    UnicodeString getName() override;
    UnicodeString getScriptTypeName() override;
    UnicodeString getPropertyChangeScript(const appfw::NamedArguments& changes) override;
    PersistentObjectPtr getReferenceOwner() override { return parentPartOwner(); }
    PersistentObjectPtr getInstanceReferenceOwner() override { return ownInstanceOwner(); }
    // Leaves `value` alone when the body's instance has no such attribute.
    Result getInstanceIntAttribute(const std::string& name, int& value);
    Result setParent(const EntityPtr& parent) override { return adoptParentOnce(parent); }
    Result removeChild(const EntityPtr& child) override;
    Result setProperty(const std::string& name, const QEFAny_22_3& value, appfw::CommandPtr& command) override;
    Result getProperties(const std::string& name, QEFAny_22_3& value) override;
    // Publishes the core's name when the object model has another.
    void notifyChanged() override;
    bool isCutable() override { return true; }
    bool isHierarchyEntity() override { return true; }
    Result getVTKIdFromReference(const EntityReference&, int&) override { return {}; }
    Result resolveReference(const EntityReference&, EntityReference&) override { return {}; }
    Result applyIdList(const Ids& vtkIds, std::int64_t argument) override;

    // Loading and the regions (geomdisplaybody_loading.cpp)
    // A deferred body gets its regions, but never answers success.
    Result initialize() override;
    // Rebuilds the regions. GEOM_STATUS_KIND_CHANGED, _COLOR_CHANGED or _PART_CHANGED, the first that holds, tells the
    // model what else it must follow.
    Result refresh() override;
    Result attachToPart(const EOMPartPtr& part);
    Result detachFromPart();
    Result removeEntity(int vtkId) override;
    Result deleteEntity(appfw::CommandPtr& command) override;
    void clear() override;
    bool isMultiCellularSolid() override { return m_multiCellularSolid; }
    void applyAlternateEdgeKinds(bool on);
    Result showAllChildren();
    Result updateRegionDisplayData();
    // A virtual region asks with the body's id.
    Ids getRegionIdList(int regionId, RegionIdList which) const;
    // Each region calls it once; after the last the tessellation is let go and the model is told.
    Result registerDisplayProperties() override;

    // Colours (geomdisplaybody_colors.cpp). The assign operations colour only a body that has no colour yet.
    bool initializeFromGeometry(ColorMode mode);
    Result readColorFromCore();
    Result readColorFromFirstChild();
    Result assignAutoColor();
    Result assignColor(int color);
    Result assignInstanceColor();
    Result applyDefaultColor();
    // Recolours the body, in the core as well.
    Result applyColor(int color);
    ddm::Rgb getVertexColor() const { return m_vertexColor; }
    void setVertexColor(ddm::Rgb color) { m_vertexColor = color; }

    // The object model (geomdisplaybody_objectmodel.cpp)
    EOMBodyPtr getEOMGeomBody();
    // The geometry object that stands for the body itself.
    GeometryPtr getEOMGeometry();
    Result getEntityByReference(const EntityReference& reference, GeometryPtr& geometry) override;
    Result persistRegionIds();
    // Gives the core body the name of the object-model body; syncNameWithEOM first goes the other way.
    Result syncApplicationEntityName();
    Result syncNameWithEOM();
    Result updateBodyKind();
    // Follows the topology behind the body's geometry objects: to a new id, to another body, or into the trash.
    Result updateEOMChildren(const EOMBodyPtr& body, bool trash);
    Result reparent(const QEFIService& newParent) override;
    GeometryIdRecord getBodyEOMInfo();
    GeometryIdRecord getEOMInfo() override { return getBodyEOMInfo(); }
    bool hasPreviousEOMInfo() override;
    GeometryIdRecord takePreviousEOMInfo() override;
    void setGeometryLoaded(bool loaded) override { m_deferred = !loaded; }
    bool isDeferred() override;

    // The icon of a body on which beams depend (geomdisplaybody_stale.cpp)
    void markStale() override;
    void updateStaleState() override;
    int getOperationState(std::uint64_t changeStamp, std::uint64_t updateStamp) override;
    void objectChanging() override {}
    void objectChanged() override;

    // The tessellation that regions borrow (geomdisplaybody_tessellation.cpp). It is fetched again when it has been
    // let go. The operations over faces append, and answer the result of their last call into the core.
    const Vectors& getBodyPoints();
    const Vectors& getBodyNormals();
    void refreshTessellationCache();
    // The faces' normal indices; `normals` shares all normals of the body.
    Result tessellateFaces(Vectors& normals, Ids& indices, const Ids& faceIds);
    // For a multi-cellular solid, whose regions take only what they use, in order of first use. A facet with a
    // point that is not among `drawnPoints` gets no normals.
    Result tessellateMultiCellularFaces(Vectors& normals, Ids& indices, const Ids& faceIds,
                                        const PointIndexMap* drawnPoints = nullptr);
    Result appendMultiCellularFaceTessellation(Vectors& points, PointIndexMap& pointIndices,
                                               std::span<const Ids> faceIdLists);

    // The body as a 3D item (geomdisplaybody_item.cpp)
    ddm::ItemKind getItemKind() override { return ddm::ItemKind::Group; }
    Result getDisplayAttributes(QEFSequence<ddm::AttributeKind>& kinds,
                                QEFSequence<ddm::DisplayAttributeValue>& values) override;
    Result getTessellation(Vectors& points) override;
    Result getItemNormals(Ids& indices, Vectors& normals) override;
    Result getPointPrimitives(const EntityReference& profile, int& primitiveCount, int& pointsPerPrimitive,
                              Ids& indices, ddm::DisplayAttributeValue& style) override;
    Result getPrimitives(const EntityReference& profile, int& primitiveCount, Ids& elementCounts, Ids& indices,
                         ddm::DisplayAttributeValue& style) override;
    Result getNormals(const EntityReference& profile, Ids& indices, Vectors& normals) override;
    EntityReference getPickEntity(const EntityReference& picked, int subIndex) override;
    Result getSubItemGroups(QEFSequence<ddm::SubItemGroup>& groups) override;
    Result getSubItemIdList(const EntityReference&, Ids&) override { return {}; }
    Result createMarkerGroup(const QEFSmartPointer<appfw::IEntRefInterface>& request, EntityPtr& group) override;

    // Measuring and copying (geomdisplaybody_commands.cpp)
    Result measureDistance(void* context, const QEFSmartPointer<appfw::IMeasurableDistanceInterface>& other,
                           gsc::GSCPointStruct& locationOnOther, gsc::GSCPointStruct& locationOnThis,
                           double& distance) override;
    Result clone(EntityReference& copy) override;

    // Bodies are transformed in bulk, by their manager.
    Result getTransform(appfw::Transform&) override { return Result::notImplemented(); }
    Result setTransform(const appfw::Transform&) override { return Result::notImplemented(); }
    Result applyTransform(const appfw::Transform&) override { return Result::notImplemented(); }
    Result previewTransform(const appfw::Transform&) override { return Result::notImplemented(); }
    Result cancelTransform() override { return Result::notImplemented(); }
    Result commitTransform(appfw::CommandPtr) override { return Result::notImplemented(); }

private:
    using CoreBodyPtr = QEFSmartPointer<gsc::QEFIVTKBodyInterface>;
    using RegionVisibility = std::map<int, bool>;

    // For error reports, which know a body's calls by their text alone.
    static constexpr std::string_view sourceFile = "geomdisplaybody.cpp";
    static constexpr int noLine = 0;

    Result rename(const QEFAny_22_3& name);
    void publishChange(appfw::NamedArgument change);
    void notifyIconChanged();
    void showIcon(IconState state);

    void loadStoredState(EOM::IEOMGeomBodyInterface& body);
    void buildStoredRegions(EOM::IEOMGeomBodyInterface& body);
    Result loadIdentity(gsc::QEFIVTKEntityInterface& coreEntity);
    void loadTopology(const CoreBodyPtr& body, const RegionVisibility& visibility);
    Result buildRegionTopologyMaps(gsc::QEFIVTKBodyInterface& body);
    void buildRegionChildren(gsc::QEFIVTKBodyInterface& body, const RegionVisibility& visibility);
    BodyRegion& addRegion(int regionId);
    void addVirtualRegion();
    BodyRegion& adoptRegion(const QEFIService& region, int registrationId);
    void releaseRegions();
    std::vector<BodyRegion*> regions() const;
    RegionVisibility collectRegionVisibility();
    void trackRefresh();
    void makeEOMBody(EOM::IEOMPartInterface& part, const EntityPtr& partEntity, Result& result);

    void mergeColor(gsc::GSCColor color);
    Result storeKindColor(int color);
    Result adoptColor(int color);

    struct ChildUpdate;
    void updateEOMChild(const GeometryPtr& child, ChildUpdate& update);
    void moveToPart(EOM::IEOMGeomBodyInterface& body, const EOMPartPtr& part);
    void updateChildHighlightOwners();
    void reattachSeedPointConnectors(const EOMPartPtr& part);

    void loadTessellation(const CoreBodyPtr& body);
    void releaseTessellation();
    static Result loadBodyNormals(const CoreBodyPtr& body, Vectors& normals);
    static Result loadBodyPoints(const CoreBodyPtr& body, Vectors& points);
    std::optional<gsc::GSCBodyDisplayRecord> storedTessellation();

    std::string m_persistentId;
    gsc::VTKEntityType m_bodyKind = gsc::VTKEntityType::Unknown;
    ddm::Rgb m_vertexColor = Colors::Vertex; // of a point body
    ddm::Rgb m_bodyColor = Colors::Body;     // of every other kind
    GeometryIdRecord m_previousEOMInfo;
    std::array<std::map<int, Ids>, 2> m_regionTopologyIds; // by RegionIdList, then by region
    Vectors m_verticesSeq;
    Vectors m_normals;
    bool m_tessellationReleased = false;
    int m_regionCount = 0;
    bool m_multiCellularSolid = false;
    bool m_deferred = false;
    IconState m_iconState = IconState::Plain;
    std::optional<int> m_pendingItemReports; // empty until a region reports
};

} // namespace kvr::zolt::plugin::geometry
