// The display object that stands for the whole of a body without regions: a sheet, a wire, a point or a general body.
// It holds the VTK id of that body and is registered under the negated id. Its edges are sorted by the number of faces
// that meet at them.
#pragma once

#include "lumivane/regions/regioncommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayVirtualRegion final : public RegionCommonImpl<generated::GeomDisplayVirtualRegionBase>
{
public:
    GeomDisplayVirtualRegion(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int bodyId,
                             const DisplayEntityPtr& owningEntity);

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::VirtualRegion); }
    int getRegistrationId() override { return -m_vtkId; }
    // Made from the body's on the first request, and then kept.
    std::string getPersistentId() override;
    PersistentObjectPtr getInstanceReferenceOwner() override { return ownInstanceOwner(); }
    // Answers as a body's refresh does.
    Result refresh() override;
    Result registerDisplayData() override;

    Result buildCategoryIdLists(int typeId, const IdList& ids, QEFSequence<TypedIdList>& lists,
                                IdList& remainingIds) override;
    Result getDisplayProfiles(QEFSequence<EntityReference>& references,
                              QEFSequence<ddm::DisplayProfileRecord>& profiles) override;
    Result getPointPrimitives(const EntityReference& profile, int& primitiveCount, int& pointsPerPrimitive,
                              IdList& indices, Style& style) override;
    // Hands out one reference, its own, with all that the pick reaches.
    Result pickContiguous(const QEFSmartPointer<appfw::IEntRefInterface>& pick,
                          const QEFSmartPointer<appfw::IEntRefListInterface>& picked) override;

private:
    static const Traits traits;

    bool isOwnKind(const TopologyPtr& coreEntity) const override;
    int bodyVtkId() const override { return m_vtkId; }
    Result loadPersistentId(gsc::QEFIVTKTopologyEntityInterface& coreEntity) override;
    Result buildFaceCategoryLists(const QueryToolPtr& queryTool, const TopologyPtr& coreEntity) override;
    Result buildEdgeCategoryLists(const QueryToolPtr& queryTool, const TopologyPtr& coreEntity) override;
    void appendDeferredProfiles(ProfileWriter& writer) override;
    Result buildFacePoints(VectorList& points) override;
    Result getFaceNormals(const EntityReference& profile, IdList& indices, VectorList& normals) override;
    TopologyPtr coreEntityForEdges() override;
    std::optional<EntityReference> colorReference() override;
    ddm::Rgb getVertexColor() const override;
    void setVertexColor(ddm::Rgb color) override;
    EOMGeometryPtr findEOMGeometryOf(const EntityReference& reference) override;

    bool hasBodyKind() const;
    std::optional<int> classifyEdgeByFins(int id, const CoreEntityPtr& entity, const QueryToolPtr& queryTool) const;
    using BodyTessellationPtr = QEFSmartPointer<gsc::QEFIGSCTessellationBodyInterface>;
    Result findBodyTessellation(std::string_view call, int line, BodyTessellationPtr& tessellation) const;
    Result appendFaceNormalIndices(std::size_t normalCount, IdList& indices) const;
};

} // namespace kvr::zolt::plugin::geometry
