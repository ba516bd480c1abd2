// The display object of one region of a solid or faceted solid body, which makes it and lends it its tessellation.
// The faces and edges that it shares with other regions are lists of their own, and are drawn by each of them.
#pragma once

#include "lumivane/regions/regioncommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayRegion final : public RegionCommonImpl<generated::GeomDisplayRegionBase>
{
public:
    GeomDisplayRegion(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int regionId,
                      const DisplayEntityPtr& owningEntity);

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::Region); }
    PersistentObjectPtr getInstanceReferenceOwner() override;
    appfw::RecordableCall getRecordReference() override { return makeGetByLabelingCommand(getTypeTag(), m_vtkId); }
    Result refresh() override;
    Result registerDisplayData() override;
    // Hands out one reference for each region that the pick reaches.
    Result pickContiguous(const QEFSmartPointer<appfw::IEntRefInterface>& pick,
                          const QEFSmartPointer<appfw::IEntRefListInterface>& picked) override;

private:
    static const Traits traits;

    bool isOwnKind(const TopologyPtr& coreEntity) const override;
    int bodyVtkId() const override { return m_owningBodyVtkId; }
    Result loadPersistentId(gsc::QEFIVTKTopologyEntityInterface& coreEntity) override;
    Result buildFaceCategoryLists(const QueryToolPtr& queryTool, const TopologyPtr& coreEntity) override;
    Result buildEdgeCategoryLists(const QueryToolPtr& queryTool, const TopologyPtr& coreEntity) override;
    void appendDeferredProfiles(ProfileWriter& writer) override;
    Result buildFacePoints(VectorList& points) override;
    const PointIndexMap* facePointIndices() const override;
    Result getFaceNormals(const EntityReference& profile, IdList& indices, VectorList& normals) override;
    TopologyPtr coreEntityForEdges() override;
    std::optional<EntityReference> colorReference() override;
    ddm::Rgb getVertexColor() const override { return m_vertexColor; }
    void setVertexColor(ddm::Rgb color) override { m_vertexColor = color; }

    int m_owningBodyVtkId;
    ddm::Rgb m_vertexColor = Colors::Vertex;
};

} // namespace kvr::zolt::plugin::geometry
