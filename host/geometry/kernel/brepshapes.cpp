// The check of a BREP model as the reader built it: its shapes, the locations that place them, and the triangulations
// that they hold, each met once. The curves and surfaces need none: each trimmed or offset one that the reader builds
// takes the innermost of those that it wraps for its own basis, so that none is nested more than a few levels deep.

#include "host/geometry/basics.h"
#include "host/geometry/kernel/brepscan.h"
#include "host/support/readinglimits.h"

#include <BRepTools_ShapeSet.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

constexpr const char* damaged = "the BREP file is damaged or incomplete";

// Where the walks of the shapes would take the better part of an hour, measured in readinglimits.h.
constexpr int deepestShapes = limits::brepShapeDepth.as<int>("levels");
constexpr std::int64_t longestPlacement = limits::brepPlacementPath.as<std::int64_t>("placements");
constexpr std::int64_t mostOccurrences = limits::brepOccurrences.as<std::int64_t>("occurrences");

// Where counts of occurrences stop: far beyond any bound, and two of them add up within 64 bits.
constexpr std::int64_t countless = std::int64_t{1} << 62;

std::int64_t sum(std::int64_t first, std::int64_t second)
{
    return std::min(first + second, countless);
}

BrepWeight& operator+=(BrepWeight& weight, const BrepWeight& more)
{
    weight.bodies = sum(weight.bodies, more.bodies);
    weight.faces = sum(weight.faces, more.faces);
    weight.edges = sum(weight.edges, more.edges);
    weight.nodes = sum(weight.nodes, more.nodes);
    return weight;
}

// What a shape asks of the walks, from it down.
struct Reach
{
    int depth = 1;
    std::int64_t placements = 0;  // the longest chain of locations along a path
    std::int64_t occurrences = 1; // of it and of its sub-shapes, as often as each is held
    BrepWeight weight;
};

// How many placements a location chains. Copies of a location share its chain, and the tail that NextLocation gives
// lives in the chain's first link: its address names the chain, whatever copy it is reached through.
class ChainLengths
{
public:
    std::int64_t of(const TopLoc_Location& location)
    {
        std::vector<const void*> unknown;
        std::int64_t length = 0;
        for (const TopLoc_Location* link = &location; !link->IsIdentity(); link = &link->NextLocation()) {
            const void* key = &link->NextLocation();
            if (const auto found = m_lengths.find(key); found != m_lengths.end()) {
                length = found->second;
                break;
            }
            unknown.push_back(key);
        }
        for (auto key = unknown.rbegin(); key != unknown.rend(); ++key)
            m_lengths.emplace(*key, ++length);
        return length;
    }

private:
    std::unordered_map<const void*, std::int64_t> m_lengths;
};

// The host looks up the nodes of each triangle, and of each polygon on a triangulation, unchecked.
class Triangulations
{
public:
    void check(const Handle(Poly_Triangulation) & triangulation)
    {
        if (triangulation.IsNull() || !m_met.emplace(triangulation.get()).second)
            return;
        const int nodes = triangulation->NbNodes();
        for (int triangle = 1; triangle <= triangulation->NbTriangles(); ++triangle) {
            int first = 0, second = 0, third = 0;
            triangulation->Triangle(triangle).Get(first, second, third);
            for (const int node : {first, second, third})
                expectNode(node, nodes);
        }
    }

    void check(const Handle(Poly_PolygonOnTriangulation) & polygon, const Handle(Poly_Triangulation) & triangulation)
    {
        if (polygon.IsNull())
            return;
        if (triangulation.IsNull())
            throw GeometryError(damaged);
        auto [reach, unmet] = m_reaches.emplace(polygon.get(), std::pair{std::numeric_limits<int>::max(), 0});
        if (unmet) {
            for (const int node : polygon->Nodes())
                reach->second = {std::min(reach->second.first, node), std::max(reach->second.second, node)};
        }
        expectNode(reach->second.first, triangulation->NbNodes());
        expectNode(reach->second.second, triangulation->NbNodes());
    }

private:
    static void expectNode(int node, int nodes)
    {
        if (node < 1 || node > nodes)
            throw GeometryError(damaged);
    }

    std::unordered_set<const Standard_Transient*> m_met;
    // The lowest and highest node that each polygon names.
    std::unordered_map<const Standard_Transient*, std::pair<int, int>> m_reaches;
};

class ShapeCheck
{
public:
    explicit ShapeCheck(const BRepTools_ShapeSet& shapes) : m_shapes(shapes)
    {
        m_reached.reserve(static_cast<std::size_t>(shapes.NbShapes()));
        m_indices.reserve(static_cast<std::size_t>(shapes.NbShapes()));
    }

    // Sub-shapes come before the shapes that hold them.
    BrepWeight check(const TopoDS_Shape& root)
    {
        for (int index = 1; index <= m_shapes.NbShapes(); ++index) {
            const TopoDS_Shape& shape = m_shapes.Shape(index);
            checkGeometry(shape);
            m_reached.push_back(reachOf(shape));
            m_indices.emplace(shape.TShape().get(), index);
        }
        if (root.IsNull())
            return {};
        Reach reached = heldAs(root);
        reached.weight.depth = reached.depth;
        if (reached.weight.bodies == 0 && root.ShapeType() != TopAbs_COMPOUND)
            reached.weight.bodies = 1;
        return reached.weight;
    }

private:
    // Its own part of the weight, and the sum of what it holds, as often as it holds it.
    Reach reachOf(const TopoDS_Shape& shape)
    {
        Reach shapeReach;
        const TopAbs_ShapeEnum type = shape.ShapeType();
        for (TopoDS_Iterator member(shape, false, false); member.More(); member.Next()) {
            const Reach held = heldAs(member.Value());
            shapeReach.depth = std::max(shapeReach.depth, held.depth + 1);
            shapeReach.placements = std::max(shapeReach.placements, held.placements);
            shapeReach.occurrences = std::min(shapeReach.occurrences + held.occurrences, mostOccurrences + 1);
            BrepWeight weight = held.weight;
            if (type != TopAbs_COMPOUND)
                weight.bodies = 0;
            shapeReach.weight += weight;
        }
        if (shapeReach.occurrences > mostOccurrences)
            throw GeometryError(fmt::format("the BREP file holds its shapes more than {} times over", mostOccurrences));
        if (shapeReach.depth > deepestShapes)
            throw GeometryError(fmt::format("the BREP file nests its shapes more than {} deep", deepestShapes));
        if (type == TopAbs_FACE) {
            shapeReach.weight.faces = sum(shapeReach.weight.faces, 1);
            const auto face = Handle(BRep_TFace)::DownCast(shape.TShape());
            if (!face->Triangulation().IsNull())
                shapeReach.weight.nodes = sum(shapeReach.weight.nodes, face->Triangulation()->NbNodes());
        } else if (type == TopAbs_EDGE) {
            shapeReach.weight.edges = sum(shapeReach.weight.edges, 1);
        } else if (type != TopAbs_COMPOUND) {
            shapeReach.weight.bodies = 1;
        }
        return shapeReach;
    }

    // A shape as one of the shapes read holds it: placed by its location.
    Reach heldAs(const TopoDS_Shape& member)
    {
        const auto found = m_indices.find(member.TShape().get());
        if (found == m_indices.end())
            throw GeometryError(damaged);
        Reach held = m_reached[static_cast<std::size_t>(found->second - 1)];
        held.placements += m_chains.of(member.Location());
        if (held.placements > longestPlacement)
            throw GeometryError(fmt::format(
                "the shapes of the BREP file are placed through more than {} locations in a row", longestPlacement));
        return held;
    }

    void checkGeometry(const TopoDS_Shape& shape)
    {
        if (shape.ShapeType() == TopAbs_EDGE) {
            for (const Handle(BRep_CurveRepresentation) & curve :
                 Handle(BRep_TEdge)::DownCast(shape.TShape())->Curves()) {
                if (curve->IsPolygonOnTriangulation()) {
                    m_triangulations.check(curve->Triangulation());
                    m_triangulations.check(curve->PolygonOnTriangulation(), curve->Triangulation());
                }
                if (curve->IsPolygonOnClosedTriangulation())
                    m_triangulations.check(curve->PolygonOnTriangulation2(), curve->Triangulation());
            }
        } else if (shape.ShapeType() == TopAbs_FACE) {
            const auto face = Handle(BRep_TFace)::DownCast(shape.TShape());
            for (const Handle(Poly_Triangulation) & triangulation : face->Triangulations())
                m_triangulations.check(triangulation);
            m_triangulations.check(face->Triangulation());
        }
    }

    const BRepTools_ShapeSet& m_shapes;
    std::vector<Reach> m_reached;
    std::unordered_map<const TopoDS_TShape*, int> m_indices;
    ChainLengths m_chains;
    Triangulations m_triangulations;
};

} // namespace

BrepWeight checkBrepShapes(const BRepTools_ShapeSet& shapes, const TopoDS_Shape& root)
{
    return ShapeCheck(shapes).check(root);
}

} // namespace kvr::zolt::host::kernel
