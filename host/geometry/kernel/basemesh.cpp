#include "host/geometry/kernel/basemesh.h"

#include <BRepMesh_CustomDelaunayBaseMeshAlgo.hxx>
#include <BRepMesh_DataStructureOfDelaun.hxx>
#include <BRepMesh_DefaultRangeSplitter.hxx>
#include <BRepMesh_DelabellaBaseMeshAlgo.hxx>
#include <BRepMesh_DelabellaMeshAlgoFactory.hxx>
#include <BRepMesh_DelaunayNodeInsertionMeshAlgo.hxx>
#include <Bnd_B2d.hxx>

#include <array>
#include <cmath>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

using Structure = Handle(BRepMesh_DataStructureOfDelaun);

// Whether the triangles cover the frame of the nodes after `framed` once over: each link with a triangle on either
// side but the frame's own, each triangle counter-clockwise, and their areas adding up to the frame's.
bool isWhole(const Structure& structure, int framed)
{
    for (IMeshData::IteratorOfMapOfInteger it(structure->LinksOfDomain()); it.More(); it.Next()) {
        const BRepMesh_Edge& link = structure->GetLink(it.Key());
        const bool side = link.FirstNode() > framed && link.LastNode() > framed;
        const int triangles = structure->ElementsConnectedTo(it.Key()).Extent();
        if (triangles != (side ? 1 : 2) && !(triangles == 0 && link.Movability() != BRepMesh_Free))
            return false;
    }
    double area = 0;
    for (IMeshData::IteratorOfMapOfInteger it(structure->ElementsOfDomain()); it.More(); it.Next()) {
        int nodes[3];
        structure->ElementNodes(structure->GetElement(it.Key()), nodes);
        const gp_XY& a = structure->GetNode(nodes[0]).Coord();
        const double twice = (structure->GetNode(nodes[1]).Coord() - a) ^ (structure->GetNode(nodes[2]).Coord() - a);
        if (!(twice > 0))
            return false;
        area += twice / 2;
    }
    Bnd_B2d frame;
    for (int node = framed + 1; node <= structure->NbNodes(); ++node)
        frame.Add(structure->GetNode(node).Coord());
    const gp_XY size = frame.CornerMax() - frame.CornerMin();
    constexpr double closeness = 1e-9;
    return std::abs(area - size.X() * size.Y()) <= closeness * size.X() * size.Y();
}

// Takes out the triangles and the links that they alone made.
void clear(const Structure& structure)
{
    std::vector<int> triangles, links;
    for (IMeshData::IteratorOfMapOfInteger it(structure->ElementsOfDomain()); it.More(); it.Next())
        triangles.push_back(it.Key());
    for (const int triangle : triangles)
        structure->RemoveElement(triangle);
    for (IMeshData::IteratorOfMapOfInteger it(structure->LinksOfDomain()); it.More(); it.Next())
        links.push_back(it.Key());
    for (const int link : links)
        structure->RemoveLink(link);
}

class WholeDelabellaTriangulation : public BRepMesh_DelabellaBaseMeshAlgo
{
protected:
    void buildBaseTriangulation() override
    {
        const Structure& structure = getStructure();
        // Every node added from here on is taken out with its triangles once the loops are in.
        const int nodes = structure->NbNodes();
        Bnd_B2d bounds;
        for (int node = 1; node <= nodes; ++node)
            bounds.Add(structure->GetNode(node).Coord());
        // Off the middle by fractions of the nodes' bounds that no grid of a model is likely to share.
        constexpr std::array<double, 2> offsets{0.0371, 0.0713};
        for (std::size_t attempt = 0;; ++attempt) {
            const int framed = structure->NbNodes();
            BRepMesh_DelabellaBaseMeshAlgo::buildBaseTriangulation();
            if (attempt == offsets.size() || isWhole(structure, framed))
                return;
            clear(structure);
            // The last frame's nodes, moved off to one side, each to a place of its own.
            const gp_XY low = bounds.CornerMin(), size = bounds.CornerMax() - bounds.CornerMin();
            for (int node = nodes + 1; node <= structure->NbNodes(); ++node) {
                const double offset = offsets[attempt] * (1 + 0.1 * (node - nodes));
                structure->SubstituteNode(
                    node, BRepMesh_Vertex(low.X() - offset * size.X(), low.Y() - offset / 2 * size.Y(), BRepMesh_Free));
            }
        }
    }
};

// As Open CASCADE's own factory by Delabella's triangulation makes them, with the checked triangulation of a plane.
class WholeDelabellaTriangulations : public IMeshTools_MeshAlgoFactory
{
public:
    Handle(IMeshTools_MeshAlgo)
        GetAlgo(const GeomAbs_SurfaceType surface, const IMeshTools_Parameters& parameters) const override
    {
        if (surface != GeomAbs_Plane)
            return m_others->GetAlgo(surface, parameters);
        if (!parameters.InternalVerticesMode)
            return new WholeDelabellaTriangulation;
        return new BRepMesh_DelaunayNodeInsertionMeshAlgo<
            BRepMesh_DefaultRangeSplitter, BRepMesh_CustomDelaunayBaseMeshAlgo<WholeDelabellaTriangulation>>;
    }

private:
    const Handle(IMeshTools_MeshAlgoFactory) m_others = new BRepMesh_DelabellaMeshAlgoFactory;
};

} // namespace

Handle(IMeshTools_MeshAlgoFactory) wholeDelabellaTriangulations()
{
    return new WholeDelabellaTriangulations;
}

} // namespace kvr::zolt::host::kernel
