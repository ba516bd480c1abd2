// A mesh that is being given geometry. While it lives it is the plug-in's facet-body helper, and its nodes can be
// measured to. One may live at a time.
#pragma once

#include "geomutil/facetbodyhelper.h"
#include "host/mesh/mesh.h"
#include "lumivane/interfaces/meshtopology.h"

#include <unordered_map>

namespace kvr::zolt::host {

class OrphanMesh final : public plugin::geometry::GeomFacetBodyHelper
{
public:
    using ObjectPtr = QEFSmartPointer<EOM::IEOMObjectInterface>;
    using GeometryPtr = QEFSmartPointer<EOM::IEOMGeometryInterface>;
    using MeshBodyPtr = QEFSmartPointer<EOM::IEOMMeshBodyInterface>;
    using ViewPtr = plugin::geometry::MeshTopoPtr;
    using RestElements = plugin::geometry::GeomFacetAssociationElements;

    explicit OrphanMesh(Mesh mesh, MeshBodyPtr meshBody = {});
    // Breaks the cycles among the registered views.
    ~OrphanMesh();
    OrphanMesh(const OrphanMesh&) = delete;
    OrphanMesh& operator=(const OrphanMesh&) = delete;

    // Under the view's topology id.
    void registerView(const ViewPtr& view, GeometryPtr geometry);

    const std::vector<ObjectPtr>& removalQueue() const { return m_removalQueue; }
    // Deletes what is queued, and the associations that have no element left.
    void flush();

    ViewPtr getMeshTopoService(int topoId) override;
    GeometryPtr getTopoIEOMGeometry(int topoId) override;
    MeshBodyPtr getSourceOrphanMeshBody() override { return m_meshBody; }
    Mesh::Ids getQuadraticNodeList(const Mesh::Ids& nodeIds) override { return m_mesh.withMidSideNodes(nodeIds); }
    Mesh::Ids getElementNodeIds(Mesh::Id elementId) override { return m_mesh.nodesOf(elementId); }
    Mesh::Ids getElementDisplayNodeIds(Mesh::Id elementId) override { return m_mesh.cornersOf(elementId); }
    void addToRemoveObjects(const ObjectPtr& object) override { m_removalQueue.push_back(object); }
    bool getAssociationToRestElements(const AssociationPtr& association, RestElements& rest) override;
    void updateAssociationToRestElements(const AssociationPtr& association, const RestElements& rest) override;

private:
    struct Topology
    {
        ViewPtr view;
        GeometryPtr geometry;
    };

    const Mesh m_mesh;
    const MeshBodyPtr m_meshBody;
    std::unordered_map<int, Topology> m_topologies;
    std::unordered_map<QEFUUID, AssociationPtr> m_trimmedAssociations;
    std::vector<ObjectPtr> m_removalQueue;
};

} // namespace kvr::zolt::host
