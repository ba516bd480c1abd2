// The check of a BREP model as the reader built it: its shapes, the locations that place them, the triangulations that
// they hold, each met once, and the ranges over which edges run along their curves. The curves and surfaces need no
// check of nesting: each trimmed or offset one that the reader builds takes the innermost of those that it wraps for
// its own basis, so that none is nested more than a few levels deep.

#include "host/geometry/basics.h"
#include "host/geometry/kernel/brepscan.h"
#include "host/support/readingguard.h"
#include "host/support/readinglimits.h"

#include <BRepTools_ShapeSet.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Curve3D.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_ListIteratorOfListOfPointRepresentation.hxx>
#include <BRep_PointRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box2d.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Poly_Polygon3D.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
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
// What the walks take over each occurrence, and over each occurrence of a shape other than a compound that a compound
// holds, which the mesher is given as a piece of a compound of its own; measured in readinglimits.h.
constexpr double nanosecondsPerOccurrence = limits::brepOccurrenceTime.as<double>("ns");
constexpr double nanosecondsPerHeld = limits::brepHeldTime.as<double>("ns");
constexpr double bytesPerHeld = limits::brepHeldMemory.as<double>("B");

// The kernel takes a parameter of 1e100 or more for infinite, and an edge that runs that far along its curve for one
// without an end; an edge may run round a 2D curve or a surface that closes so many turns more than along its curve
// in space. Both measured in readinglimits.h.
constexpr double infiniteParameter = limits::infiniteParameter.value;
constexpr double mostTurns = limits::brepTurns.as<double>("turns");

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
    std::int64_t held = 0;        // of the shapes other than compounds that the compounds in it hold, as often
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

// An edge that the file stores as a polygon alone, in space or on a triangulation, without a curve in space or on a
// surface, is given the curve of degree 1 through the polygon's nodes, one step of the parameter from each to the
// next: the polygon as the kernel reads it, which is then drawn, sampled, measured and moved as any edge's curve is,
// and which the mesh of a face of triangles alone follows. A polygon's own parameters belong to a curve that the file
// does not hold. A polygon of fewer than two nodes makes none. The nodes of a polygon on a triangulation must be its
// triangulation's.
void giveCurveAlongPolygon(const TopoDS_Edge& edge)
{
    const auto& tEdge = *Handle(BRep_TEdge)::DownCast(edge.TShape());
    Handle(BRep_CurveRepresentation) along;
    for (const Handle(BRep_CurveRepresentation) & curve : tEdge.Curves()) {
        if ((curve->IsCurve3D() && !curve->Curve3D().IsNull()) || curve->IsCurveOnSurface())
            return;
        if (curve->IsPolygon3D() && !curve->Polygon3D().IsNull())
            along = curve;
        else if (curve->IsPolygonOnTriangulation() && !curve->PolygonOnTriangulation().IsNull() && along.IsNull())
            along = curve;
    }
    if (along.IsNull())
        return;
    const bool inSpace = along->IsPolygon3D();
    const int count = inSpace ? along->Polygon3D()->NbNodes() : along->PolygonOnTriangulation()->NbNodes();
    if (count < 2)
        return;
    TColgp_Array1OfPnt nodes(1, count);
    TColStd_Array1OfReal knots(1, count);
    TColStd_Array1OfInteger multiplicities(1, count);
    for (int i = 1; i <= count; ++i) {
        nodes(i) = inSpace ? along->Polygon3D()->Nodes()(i)
                           : along->Triangulation()->Node(along->PolygonOnTriangulation()->Node(i));
        knots(i) = i - 1;
        multiplicities(i) = i == 1 || i == count ? 2 : 1;
    }
    const BRep_Builder builder;
    builder.UpdateEdge(edge, new Geom_BSplineCurve(nodes, knots, multiplicities, 1), along->Location(),
                       tEdge.Tolerance());
    builder.Range(edge, 0, count - 1, true);
}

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
            checkGeometry(shape, index);
            m_reached.push_back(reachOf(shape));
            m_indices.emplace(shape.TShape().get(), index);
        }
        if (root.IsNull())
            return {};
        Reach reached = heldAs(root);
        reached.weight.depth = reached.depth;
        reached.weight.occurrences = reached.occurrences;
        reached.weight.held = reached.held;
        if (reached.weight.bodies == 0 && root.ShapeType() != TopAbs_COMPOUND)
            reached.weight.bodies = 1;
        return reached.weight;
    }

    const std::vector<int>& curvelessEdges() const { return m_curveless; }
    const std::vector<int>& flawedShapes() const { return m_flawed; }
    const std::vector<int>& rangedAsTwoD() const { return m_rangedAsTwoD; }
    const std::string& firstRangedAsTwoD() const { return m_firstRangedAsTwoD; }
    const std::string& firstFlaw() const { return m_firstFlaw; }

private:
    // Its own part of the weight, and the sum of what it holds, as often as it holds it. A compound that holds a
    // shape again in the same place holds nothing more to draw, as the bodies are gathered, though the walks go over
    // it again.
    Reach reachOf(const TopoDS_Shape& shape)
    {
        Reach shapeReach;
        const TopAbs_ShapeEnum type = shape.ShapeType();
        TopTools_MapOfShape members;
        for (TopoDS_Iterator member(shape, false, false); member.More(); member.Next()) {
            const Reach held = heldAs(member.Value());
            shapeReach.depth = std::max(shapeReach.depth, held.depth + 1);
            shapeReach.placements = std::max(shapeReach.placements, held.placements);
            shapeReach.occurrences = sum(shapeReach.occurrences, held.occurrences);
            shapeReach.held = sum(shapeReach.held, held.held);
            if (type != TopAbs_COMPOUND) {
                BrepWeight weight = held.weight;
                weight.bodies = 0;
                shapeReach.weight += weight;
                continue;
            }
            if (member.Value().ShapeType() != TopAbs_COMPOUND)
                shapeReach.held = sum(shapeReach.held, 1);
            if (members.Add(member.Value()))
                shapeReach.weight += held.weight;
        }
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

    void checkGeometry(const TopoDS_Shape& shape, int index)
    {
        leaveOutFlawed(shape, index);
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
            giveCurveAlongPolygon(TopoDS::Edge(shape));
            checkRanges(TopoDS::Edge(shape), index);
        } else if (shape.ShapeType() == TopAbs_FACE) {
            const auto face = Handle(BRep_TFace)::DownCast(shape.TShape());
            for (const Handle(Poly_Triangulation) & triangulation : face->Triangulations())
                m_triangulations.check(triangulation);
            m_triangulations.check(face->Triangulation());
        }
    }

    // A curve in space, 2D curve or surface of the shape that the kernel cannot take, such as a circle of a radius of
    // 1e300 or a plane whose placement is not made of numbers, is left out of it, as the reader leaves out one that it
    // could not make: an edge is read without that curve or without its 2D curves on that surface, a vertex without
    // its place on it, and a face without its surface, so that the mesher and the healing never meet it. An edge left
    // without a curve is told as such; a face without a surface is not meshed, and told so.
    void leaveOutFlawed(const TopoDS_Shape& shape, int index)
    {
        if (shape.ShapeType() == TopAbs_FACE) {
            const auto face = Handle(BRep_TFace)::DownCast(shape.TShape());
            if (!face->Surface().IsNull() && flawed(face->Surface(), "surface", index))
                face->Surface(nullptr);
        } else if (shape.ShapeType() == TopAbs_VERTEX) {
            BRep_ListOfPointRepresentation& points = Handle(BRep_TVertex)::DownCast(shape.TShape())->ChangePoints();
            for (BRep_ListIteratorOfListOfPointRepresentation point(points); point.More();) {
                const Handle(BRep_PointRepresentation)& on = point.Value();
                const bool flawedCurve =
                    on->IsPointOnCurve() && !on->Curve().IsNull() && flawed(on->Curve(), "curve", index);
                const bool flawed2d =
                    on->IsPointOnCurveOnSurface() && !on->PCurve().IsNull() && flawed(on->PCurve(), "2D curve", index);
                const bool flawedSurface = (on->IsPointOnCurveOnSurface() || on->IsPointOnSurface()) &&
                                           !on->Surface().IsNull() && flawed(on->Surface(), "surface", index);
                if (flawedCurve || flawed2d || flawedSurface)
                    points.Remove(point);
                else
                    point.Next();
            }
        } else if (shape.ShapeType() == TopAbs_EDGE) {
            BRep_ListOfCurveRepresentation& curves = Handle(BRep_TEdge)::DownCast(shape.TShape())->ChangeCurves();
            for (BRep_ListIteratorOfListOfCurveRepresentation curve(curves); curve.More();) {
                const Handle(BRep_CurveRepresentation)& representation = curve.Value();
                if (representation->IsCurve3D() && !representation->Curve3D().IsNull() &&
                    flawed(representation->Curve3D(), "curve", index))
                    Handle(BRep_Curve3D)::DownCast(representation)->Curve3D(nullptr);
                if (representation->IsCurveOnSurface() &&
                    ((!representation->PCurve().IsNull() && flawed(representation->PCurve(), "2D curve", index)) ||
                     (representation->IsCurveOnClosedSurface() && !representation->PCurve2().IsNull() &&
                      flawed(representation->PCurve2(), "2D curve", index)))) {
                    curves.Remove(curve);
                    continue;
                }
                curve.Next();
            }
        }
    }

    // Whether the curve or surface is one that the kernel cannot take, each one judged once however many shapes
    // hold it; the first such kept to be told.
    template <class Geometry>
    bool flawed(const Handle(Geometry) & geometry, const char* what, int index)
    {
        auto [found, unmet] = m_flaws.try_emplace(geometry.get(), false);
        std::optional<std::string> flaw;
        if (unmet) {
            flaw = flawOf(geometry, fmt::format("the {} of shape {} of the BREP file", what, index));
            found->second = flaw.has_value();
        }
        if (found->second)
            tell(index, flaw ? std::move(*flaw) : std::string());
        return found->second;
    }

    // That the shape is read without a curve or surface, and why, where it is the first.
    void tell(int index, std::string why)
    {
        if (m_firstFlaw.empty())
            m_firstFlaw = std::move(why);
        if (m_flawed.empty() || m_flawed.back() != index)
            m_flawed.push_back(index);
    }

    // The ranges over which an edge runs along its curve and along its 2D curves, each on its surface. An edge for
    // which the reader could make no curve, such as a circle of a negative radius, nor has a polygon to be given one,
    // is not drawn, and is told.
    void checkRanges(const TopoDS_Edge& edge, int index)
    {
        bool drawn = BRep_Tool::Degenerated(edge);
        std::optional<std::pair<double, double>> inSpaceRange;
        std::vector<Handle(BRep_GCurve)> onSurfaces;
        BRep_ListOfCurveRepresentation& curves = Handle(BRep_TEdge)::DownCast(edge.TShape())->ChangeCurves();
        const auto endless = [](double first, double last) {
            return !(std::abs(first) < infiniteParameter)  ? first
                   : !(std::abs(last) < infiniteParameter) ? std::optional(last)
                                                           : std::nullopt;
        };
        // An edge whose flags say that it runs as far along each of its curves the kernel reads along its curve in
        // space as far as along the first of its 2D curves, whatever range the file gives that curve.
        std::optional<std::pair<double, double>> sameRange;
        for (const Handle(BRep_CurveRepresentation) & curve : curves) {
            const auto ranged = Handle(BRep_GCurve)::DownCast(curve);
            if (!sameRange && BRep_Tool::SameRange(edge) && curve->IsCurveOnSurface() && !curve->PCurve().IsNull() &&
                !endless(ranged->First(), ranged->Last()))
                sameRange = {ranged->First(), ranged->Last()};
        }
        for (BRep_ListIteratorOfListOfCurveRepresentation each(curves); each.More();) {
            const Handle(BRep_CurveRepresentation)& curve = each.Value();
            // The builder gives every edge a representation of its curve in space, without a curve and over the whole
            // of the reals until one is given.
            const bool inSpace = curve->IsCurve3D() && !curve->Curve3D().IsNull();
            const bool onSurface = curve->IsCurveOnSurface() && !curve->PCurve().IsNull();
            const auto ranged = Handle(BRep_GCurve)::DownCast(curve);
            if (ranged.IsNull() || !(inSpace || onSurface)) {
                each.Next();
                continue;
            }
            // An edge that runs along a curve without end is read along its curve in space as far as along its 2D
            // curves where its flags say that it runs as far along each, and otherwise without that curve, as without
            // one that the kernel cannot take.
            if (const std::optional<double> end = endless(ranged->First(), ranged->Last());
                end && inSpace && sameRange) {
                if (m_rangedAsTwoD.empty())
                    m_firstRangedAsTwoD = fmt::format("shape {} of the BREP file runs along its curve as far as {:g}, "
                                                      "which the kernel takes for infinite",
                                                      index, *end);
                m_rangedAsTwoD.push_back(index);
                ranged->SetRange(sameRange->first, sameRange->second);
            } else if (end) {
                tell(index, fmt::format("shape {} of the BREP file runs along its {} as far as {:g}, which the kernel "
                                        "takes for infinite",
                                        index, inSpace ? "curve" : "2D curve", *end));
                if (inSpace) {
                    Handle(BRep_Curve3D)::DownCast(curve)->Curve3D(nullptr);
                    each.Next();
                } else {
                    curves.Remove(each);
                }
                continue;
            }
            drawn = true;
            each.Next();
            if (inSpace)
                inSpaceRange = {ranged->First(), ranged->Last()};
            else
                onSurfaces.push_back(ranged);
        }
        if (!drawn)
            m_curveless.push_back(index);
        if (!inSpaceRange)
            return;
        // Along a 2D curve, the edge runs round its surface, or round the curve, as many times as along its curve in
        // space, where it has one: a thread's border runs round its cylinder many times over.
        for (const Handle(BRep_GCurve) & onSurface : onSurfaces) {
            const auto [first, last] = *inSpaceRange;
            for (const Handle(Geom2d_Curve) & curve :
                 {onSurface->PCurve(), onSurface->IsCurveOnClosedSurface() ? onSurface->PCurve2() : nullptr}) {
                const double more = turnsOf(curve, onSurface->Surface(), onSurface->First(), onSurface->Last()) -
                                    turnsOf(curve, onSurface->Surface(), first, last);
                if (more > mostTurns)
                    throw GeometryError(fmt::format("shape {} goes {:.3g} times more round its 2D curve or its surface "
                                                    "than along its curve in space",
                                                    index, more));
            }
        }
    }

    // How many times a 2D curve over its range goes round itself, where it closes, or round its surface, where that
    // closes.
    static double turnsOf(const Handle(Geom2d_Curve) & curve, const Handle(Geom_Surface) & surface, double first,
                          double last)
    {
        if (curve.IsNull())
            return 0;
        const double from = std::min(first, last), to = std::max(first, last);
        double turns = curve->IsPeriodic() ? (to - from) / curve->Period() : 0;
        if (surface.IsNull() || !(surface->IsUPeriodic() || surface->IsVPeriodic()))
            return turns;
        Bnd_Box2d box;
        BndLib_Add2dCurve::Add(curve, from, to, 0, box);
        if (box.IsVoid())
            return turns;
        double uMin = 0, vMin = 0, uMax = 0, vMax = 0;
        box.Get(uMin, vMin, uMax, vMax);
        if (surface->IsUPeriodic())
            turns = std::max(turns, (uMax - uMin) / surface->UPeriod());
        if (surface->IsVPeriodic())
            turns = std::max(turns, (vMax - vMin) / surface->VPeriod());
        return turns;
    }

    const BRepTools_ShapeSet& m_shapes;
    std::vector<Reach> m_reached;
    std::unordered_map<const TopoDS_TShape*, int> m_indices;
    ChainLengths m_chains;
    Triangulations m_triangulations;
    std::vector<int> m_curveless; // the edges, by index, for which the reader could make no curve
    std::unordered_map<const Standard_Transient*, bool> m_flaws; // whether each curve and surface met is flawed
    std::vector<int> m_flawed;                                   // the shapes, by index, read without one
    std::string m_firstFlaw;
    std::vector<int> m_rangedAsTwoD; // the edges, by index, read along their curves as far as along their 2D curves
    std::string m_firstRangedAsTwoD;
};

} // namespace

BrepWeight checkBrepShapes(const BRepTools_ShapeSet& shapes, const TopoDS_Shape& root, std::vector<std::string>& losses)
{
    ShapeCheck check(shapes);
    const BrepWeight weight = check.check(root);
    // The walks go over every occurrence, however few bodies, faces and edges it holds: an empty compound held 2^40
    // times is nothing to draw and as many steps, and a vertex held 2^40 times in one place one body.
    const auto held = static_cast<double>(weight.held);
    const double nanoseconds =
        static_cast<double>(weight.occurrences) * nanosecondsPerOccurrence + held * nanosecondsPerHeld;
    const auto within = [](double amount) {
        return static_cast<std::uint64_t>(std::min(amount, static_cast<double>(countless)));
    };
    const ReadingBounds walks{std::chrono::milliseconds(within(std::ceil(nanoseconds / 1e6))),
                              within(held * bytesPerHeld)};
    if (const std::optional<std::string> beyond = widenReading(walks))
        throw GeometryError(fmt::format("its shapes are held {} times over, which {}", weight.occurrences, *beyond));
    if (const std::vector<int>& flawed = check.flawedShapes(); !flawed.empty()) {
        const std::vector<int> others(flawed.begin() + 1, flawed.end());
        losses.push_back(
            fmt::format("{}, and the shape is read without it{}", check.firstFlaw(),
                        others.empty() ? "" : fmt::format(", as are shapes {} without theirs", listedEntries(others))));
    }
    if (const std::vector<int>& edges = check.rangedAsTwoD(); !edges.empty()) {
        const std::vector<int> others(edges.begin() + 1, edges.end());
        losses.push_back(fmt::format(
            "{}, and is read along it as far as along its 2D curves, as its flags say that it runs{}",
            check.firstRangedAsTwoD(), others.empty() ? "" : fmt::format("; so are shapes {}", listedEntries(others))));
    }
    if (const std::vector<int>& edges = check.curvelessEdges(); !edges.empty()) {
        losses.push_back(fmt::format("{} {} of the BREP file {} no curve that can be made, and {} not drawn",
                                     edges.size() == 1 ? "shape" : "shapes", listedEntries(edges),
                                     edges.size() == 1 ? "is an edge with" : "are edges with",
                                     edges.size() == 1 ? "is" : "are"));
    }
    return weight;
}

std::string listedEntries(const std::vector<int>& entries)
{
    constexpr std::size_t named = 5;
    const auto shown = std::span(entries).first(std::min(entries.size(), named));
    return fmt::format("{}{}", fmt::join(shown, ", "),
                       entries.size() > named ? fmt::format(", and {} more", entries.size() - named) : "");
}

} // namespace kvr::zolt::host::kernel
