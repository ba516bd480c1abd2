// A sheet of 2 x 2 quads with a mesh over it, and the views of its topology.
//
//     7---8---9
//     | 3 | 4 |
//     4---5---6
//     | 1 | 2 |
//     1---2---3
#pragma once

#include "eom/model.h"
#include "host/mesh/orphanmesh.h"
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {

// SetUp builds the geometry, opens, and only then creates the mesh body in the object model. The
// mesh is optional so that a test can exchange it for another one or destroy it early.
class MeshTest : public HostTest
{
protected:
    using ObjectPtr = QEFSmartPointer<EOM::IEOMObjectInterface>;

    // The geometry is the lower and the upper row of the mesh, as two faces.
    void SetUp() override
    {
        body =
            make.polygons({{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, {{0, 1, 0}, {2, 1, 0}, {2, 2, 0}, {0, 2, 0}}});
        open();
        meshBody = create<EOM::IEOMMeshBodyInterface>(EOM::TypeName::MeshBody, "Mesh");
        useMesh(host::Mesh::grid(2, 2));
    }

    // emplace destroys the previous mesh before it builds the new one over the same mesh body.
    // Views register with the mesh of the moment, so call this before making them.
    void useMesh(host::Mesh elements) { mesh.emplace(std::move(elements), meshBody); }

    // Without a parent the new object goes directly under the model.
    template <class Interface = EOM::IEOMObjectInterface>
    QEFSmartPointer<Interface> create(const char16_t* type, const UnicodeString& name, ObjectPtr parent = {})
    {
        const auto factory = strictCast<EOM::IEOMObjectFactoryInterface>(app.objectModel().eom());
        return strictCast<Interface>(factory->createObject(type, name, parent ? parent : app.objectModel().model()));
    }

    // Gives null for an id to which the session has no reference.
    QEFSmartPointer<EOM::IEOMGeometryInterface> geometryOf(int vtkId)
    {
        EntityReference reference;
        QEFSmartPointer<EOM::IEOMGeometryInterface> geometry;
        if (session().getEntityReferenceById(vtkId, reference).isOk())
            session().getEOMGeometryByReference(reference, geometry);
        return geometry;
    }

    // An id that is none of the core's gives a view without geometry.
    template <class ViewPtr>
    ViewPtr registered(ViewPtr view, int topoId)
    {
        // The id is set before registration, so the mesh is handed a view that already carries it.
        // Nodes and elements follow afterwards in the functions below.
        view->setTopoId(topoId);
        mesh->registerView(view, geometryOf(topoId));
        return view;
    }

    MeshVertexPtr vertexView(int topoId, std::uint64_t node)
    {
        const MeshVertexPtr vertex = registered(service()->createMeshVertexTopo(), topoId);
        vertex->setNodeId(node);
        return vertex;
    }

    MeshEdgePtr edgeView(int topoId, const MeshIds& nodes = {})
    {
        const MeshEdgePtr edge = registered(service()->createMeshEdgeTopo(), topoId);
        edge->setNodeIds(nodes);
        return edge;
    }

    MeshFacePtr faceView(int topoId, const MeshIds& elements = {})
    {
        const MeshFacePtr face = registered(service()->createMeshFaceTopo(), topoId);
        face->setElementIds(elements);
        return face;
    }

    int body = 0;
    host::OrphanMesh::MeshBodyPtr meshBody;
    std::optional<host::OrphanMesh> mesh;
};

} // namespace kvr::zolt::test
