// The STEP reader's healing, with the search for crossing edges, that for the orientation of the loops of a face and
// that for the orientation of faces in a shell left out where a sweep shows that they find nothing.
#include "host/geometry/kernel/healing.h"

#include <BRepLib.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box2d.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Interface_Static.hxx>
#include <Precision.hxx>
#include <Resource_Manager.hxx>
#include <ShapeAlgo.hxx>
#include <ShapeAlgo_AlgoContainer.hxx>
#include <ShapeAlgo_ToolContainer.hxx>
#include <ShapeAnalysis.hxx>
#include <ShapeAnalysis_Edge.hxx>
#include <ShapeFix_Shape.hxx>
#include <ShapeFix_Wire.hxx>
#include <ShapeProcess_ShapeContext.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <XSAlgo.hxx>
#include <XSAlgo_AlgoContainer.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

// The bounds of an edge's curve on its face, widened by the tolerances about it.
struct Bounds
{
    double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
    std::size_t index = 0; // in its loop
};

// A line, a circle or an ellipse, once round at the most: a curve that never meets itself, nor does a piece of it
// meet another piece but at their common end.
bool neverMeetsItself(const Handle(Geom2d_Curve) & curve, double first, double last)
{
    Handle(Geom2d_Curve) basis = curve;
    while (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(basis))
        basis = trimmed->BasisCurve();
    if (basis->IsKind(STANDARD_TYPE(Geom2d_Line)))
        return true;
    const bool closedConic =
        basis->IsKind(STANDARD_TYPE(Geom2d_Circle)) || basis->IsKind(STANDARD_TYPE(Geom2d_Ellipse));
    return closedConic && last - first <= 2 * std::numbers::pi + Precision::PConfusion();
}

// Whether the curve on the face ends at the edge's vertices: else the healing may make it anew, anywhere.
bool endsOnItsVertices(const TopoDS_Edge& edge, const TopoDS_Face& face, const Handle(Geom2d_Curve) & curve,
                       double first, double last)
{
    TopLoc_Location location;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, location);
    if (!surface)
        return false;
    TopoDS_Vertex start, end;
    TopExp::Vertices(edge, start, end);
    if (start.IsNull() || end.IsNull())
        return false;
    const auto near = [&](const TopoDS_Vertex& vertex, double parameter) {
        const gp_Pnt2d at = curve->Value(parameter);
        const gp_Pnt onFace = surface->Value(at.X(), at.Y()).Transformed(location.Transformation());
        return onFace.Distance(BRep_Tool::Pnt(vertex)) <= BRep_Tool::Tolerance(vertex);
    };
    return near(start, first) && near(end, last);
}

std::optional<Bounds> boundsOf(const TopoDS_Edge& edge, const TopoDS_Face& face, std::size_t index)
{
    if (BRep_Tool::Degenerated(edge))
        return std::nullopt;
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (!curve || !std::isfinite(first) || !std::isfinite(last) || !neverMeetsItself(curve, first, last) ||
        !endsOnItsVertices(edge, face, curve, first, last))
        return std::nullopt;
    TopoDS_Vertex start, end;
    TopExp::Vertices(edge, start, end);
    const double widening =
        std::max({BRep_Tool::Tolerance(edge), BRep_Tool::Tolerance(start), BRep_Tool::Tolerance(end)}) +
        Precision::Confusion();
    Bnd_Box2d box;
    BndLib_Add2dCurve::Add(Geom2dAdaptor_Curve(curve, first, last), widening, box);
    if (box.IsVoid())
        return std::nullopt;
    Bounds bounds;
    box.Get(bounds.uMin, bounds.vMin, bounds.uMax, bounds.vMax);
    bounds.index = index;
    return bounds;
}

// The edges of a loop in its order, or none where it holds anything else.
std::vector<TopoDS_Edge> edgesOf(const TopoDS_Shape& loop)
{
    std::vector<TopoDS_Edge> edges;
    for (TopoDS_Iterator member(loop); member.More(); member.Next()) {
        if (member.Value().ShapeType() != TopAbs_EDGE)
            return {};
        edges.push_back(TopoDS::Edge(member.Value()));
    }
    return edges;
}

// Whether the edges follow each other end to end round the loop, each vertex the start of one of them only, so that
// however the healing orders the loop, the same edges follow each other. A closed edge may hang at a vertex once.
bool isOneRing(const std::vector<TopoDS_Edge>& edges)
{
    std::unordered_set<const TopoDS_TShape*> starts, closedAt;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const TopoDS_Vertex start = TopExp::FirstVertex(edges[i], true);
        const TopoDS_Vertex end = TopExp::LastVertex(edges[i], true);
        const TopoDS_Vertex next = TopExp::FirstVertex(edges[(i + 1) % edges.size()], true);
        if (start.IsNull() || end.IsNull() || !end.IsSame(next))
            return false;
        auto& seen = start.IsSame(end) ? closedAt : starts;
        if (!seen.insert(start.TShape().get()).second)
            return false;
    }
    return true;
}

// Whether only such pairs as `mayMeet` allows have bounds that meet. The bounds are dealt into a grid of square
// cells, about one for each, and compared within each cell. The look gives up, and so answers no, beyond a number of
// cells and comparisons that grows with the bounds, where many lie across each other.
template <typename MayMeet>
bool boundsMeetOnlyWhere(const std::vector<Bounds>& bounds, const MayMeet& mayMeet)
{
    constexpr std::size_t cellsPerBound = 16;
    constexpr std::size_t comparisonsPerBound = 16;
    constexpr std::size_t least = 256;
    const std::size_t count = bounds.size();
    if (count < 2)
        return true;
    double uMin = bounds[0].uMin, uMax = bounds[0].uMax, vMin = bounds[0].vMin, vMax = bounds[0].vMax;
    for (const Bounds& each : bounds) {
        uMin = std::min(uMin, each.uMin);
        uMax = std::max(uMax, each.uMax);
        vMin = std::min(vMin, each.vMin);
        vMax = std::max(vMax, each.vMax);
    }
    const double width = uMax - uMin, height = vMax - vMin;
    // A grid as long as the count in its longer direction where the bounds lie along a line.
    const double side =
        std::max({std::sqrt(width * height / double(count)), width / double(count), height / double(count)});
    if (!std::isfinite(side) || side <= 0)
        return false;
    const auto cellsAlong = [&](double extent) {
        return std::clamp<std::size_t>(std::size_t(extent / side) + 1, 1, count);
    };
    const std::size_t columns = cellsAlong(width), rows = cellsAlong(height);
    const auto cellOf = [&](double at, double from, std::size_t cells) {
        return std::min(std::size_t(std::max(at - from, 0.0) / side), cells - 1);
    };
    std::vector<std::vector<std::size_t>> cells(columns * rows);
    std::size_t entries = cellsPerBound * count + least;
    for (std::size_t i = 0; i < count; ++i) {
        const Bounds& each = bounds[i];
        const std::size_t firstColumn = cellOf(each.uMin, uMin, columns), lastColumn = cellOf(each.uMax, uMin, columns);
        const std::size_t firstRow = cellOf(each.vMin, vMin, rows), lastRow = cellOf(each.vMax, vMin, rows);
        const std::size_t covered = (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1);
        if (covered > entries)
            return false;
        entries -= covered;
        for (std::size_t column = firstColumn; column <= lastColumn; ++column) {
            for (std::size_t row = firstRow; row <= lastRow; ++row)
                cells[column * rows + row].push_back(i);
        }
    }
    std::size_t allowed = comparisonsPerBound * count + least;
    for (const std::vector<std::size_t>& cell : cells) {
        for (std::size_t a = 0; a < cell.size(); ++a) {
            for (std::size_t b = a + 1; b < cell.size(); ++b) {
                if (allowed-- == 0)
                    return false;
                const Bounds& one = bounds[cell[a]];
                const Bounds& other = bounds[cell[b]];
                const bool apart =
                    one.uMax < other.uMin || other.uMax < one.uMin || one.vMax < other.vMin || other.vMax < one.vMin;
                if (!apart && !mayMeet(one.index, other.index))
                    return false;
            }
        }
    }
    return true;
}

// Two edges whose bounds meet must follow each other in the loop, or be one edge twice, as a seam is.
bool boundsMeetOnlyWhereEdgesFollow(const std::vector<Bounds>& bounds, const std::vector<TopoDS_Edge>& edges)
{
    const std::size_t count = edges.size();
    return boundsMeetOnlyWhere(bounds, [&](std::size_t a, std::size_t b) {
        const std::size_t apart = a > b ? a - b : b - a;
        return apart == 1 || apart + 1 == count || edges[a].IsSame(edges[b]);
    });
}

bool loopIsClear(const TopoDS_Wire& wire, const TopoDS_Face& face)
{
    const std::vector<TopoDS_Edge> edges = edgesOf(wire);
    if (edges.empty() || !isOneRing(edges))
        return false;
    std::vector<Bounds> bounds;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const std::optional<Bounds> edgeBounds = boundsOf(edges[i], face, i);
        if (!edgeBounds)
            return false;
        bounds.push_back(*edgeBounds);
    }
    return boundsMeetOnlyWhereEdgesFollow(bounds, edges);
}

// Whether no edge of one loop of the face has bounds that meet those of an edge of another loop, so that no two
// loops can cross. Each edge's bounds carry the number of its loop.
bool loopsOfFaceAreApart(const TopoDS_Face& face)
{
    std::vector<Bounds> bounds;
    std::size_t loop = 0;
    for (TopoDS_Iterator member(face); member.More(); member.Next(), ++loop) {
        if (member.Value().ShapeType() != TopAbs_WIRE)
            return false;
        for (TopoDS_Iterator edge(member.Value()); edge.More(); edge.Next()) {
            if (edge.Value().ShapeType() != TopAbs_EDGE)
                return false;
            if (BRep_Tool::Degenerated(TopoDS::Edge(edge.Value())))
                continue;
            const std::optional<Bounds> edgeBounds = boundsOf(TopoDS::Edge(edge.Value()), face, loop);
            if (!edgeBounds)
                return false;
            bounds.push_back(*edgeBounds);
        }
    }
    return boundsMeetOnlyWhere(bounds, [](std::size_t a, std::size_t b) { return a == b; });
}

// Each face as the healing takes it: forward.
template <typename Test>
bool everyFace(const TopoDS_Shape& shape, const Test& test)
{
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        if (!test(TopoDS::Face(faces(i).Oriented(TopAbs_FORWARD))))
            return false;
    }
    return true;
}

// The faces of a shell joined by their shared edges into groups.
class FaceGroups
{
public:
    std::size_t add()
    {
        m_parent.push_back(m_parent.size());
        ++m_groups;
        return m_parent.size() - 1;
    }

    void join(std::size_t a, std::size_t b)
    {
        a = groupOf(a);
        b = groupOf(b);
        if (a == b)
            return;
        m_parent[a] = b;
        --m_groups;
    }

    std::size_t faces() const { return m_parent.size(); }
    std::size_t groups() const { return m_groups; }

private:
    std::size_t groupOf(std::size_t face)
    {
        while (m_parent[face] != face)
            face = m_parent[face] = m_parent[m_parent[face]];
        return face;
    }

    std::vector<std::size_t> m_parent;
    std::size_t m_groups = 0;
};

// Whether the healing's orienting would leave the shell as it is, or scatter it into a shell for each face with none
// turned: each face once in the shell and bounded by plain edges, each edge in one face or in two that run it opposite
// ways, and the faces all joined by their edges or none joined to another. Where faces are joined in several groups,
// some faces run an edge the same way or more than two meet at an edge, the healing has its work to do.
bool facesAreOrientedAlike(const TopoDS_Shape& shell)
{
    struct FirstUse
    {
        std::size_t face = 0;
        TopAbs_Orientation orientation = TopAbs_FORWARD;
        bool shared = false;
    };
    std::unordered_map<const TopoDS_TShape*, FirstUse> edges;
    std::unordered_set<const TopoDS_TShape*> faces;
    FaceGroups groups;
    for (TopoDS_Iterator member(shell); member.More(); member.Next()) {
        const TopoDS_Shape& face = member.Value();
        if (face.ShapeType() != TopAbs_FACE || !faces.insert(face.TShape().get()).second)
            return false;
        const std::size_t index = groups.add();
        bool bounded = false;
        for (TopExp_Explorer explorer(face, TopAbs_EDGE); explorer.More(); explorer.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(explorer.Current());
            const TopAbs_Orientation orientation = edge.Orientation();
            if (BRep_Tool::Degenerated(edge) || (orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED))
                return false;
            bounded = true;
            const auto [use, first] = edges.try_emplace(edge.TShape().get(), FirstUse{index, orientation});
            if (first)
                continue;
            // A seam, or a third face at the edge, or two that run it the same way.
            if (use->second.face == index || use->second.shared || use->second.orientation == orientation)
                return false;
            use->second.shared = true;
            groups.join(use->second.face, index);
        }
        // A face that has lost its border is left to the healing.
        if (!bounded)
            return false;
    }
    return groups.faces() >= 2 && (groups.groups() == 1 || groups.groups() == groups.faces());
}

// Whether the healing would take the loop for one too small to keep: one edge no longer than the confusion, measured
// along ten points of its curve as the healing measures it.
bool isTooSmallToKeep(const TopoDS_Shape& loop)
{
    TopoDS_Iterator member(loop, false);
    if (!member.More())
        return true;
    const TopoDS_Shape& only = member.Value();
    member.Next();
    if (member.More())
        return false;
    if (only.ShapeType() != TopAbs_EDGE)
        return true;
    Handle(Geom_Curve) curve;
    double first = 0, last = 0;
    if (!ShapeAnalysis_Edge().Curve3d(TopoDS::Edge(only), curve, first, last))
        return true;
    constexpr int points = 10;
    double length = 0;
    for (int i = 1; i < points; ++i) {
        const auto at = [&](int point) { return ((points - 1 - point) * first + point * last) / (points - 1); };
        length += curve->Value(at(i - 1)).Distance(curve->Value(at(i)));
    }
    return length <= Precision::Confusion();
}

// The face with `loop` alone, as the healing makes it to classify the loop.
TopoDS_Face faceOfLoop(const TopoDS_Face& face, const TopoDS_Shape& loop)
{
    TopoDS_Face alone = TopoDS::Face(face.EmptyCopied());
    alone.Orientation(TopAbs_FORWARD);
    BRep_Builder().Add(alone, loop);
    return alone;
}

// The bounds of each loop, by the curves of its edges on the face. Each carries the number of its loop.
std::optional<std::vector<Bounds>> boundsOfLoops(const TopoDS_Face& face, const std::vector<TopoDS_Shape>& loops)
{
    std::vector<Bounds> bounds;
    for (std::size_t loop = 0; loop < loops.size(); ++loop) {
        Bnd_Box2d box;
        for (TopoDS_Iterator edge(loops[loop]); edge.More(); edge.Next()) {
            if (edge.Value().ShapeType() != TopAbs_EDGE)
                return std::nullopt;
            double first = 0, last = 0;
            const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Value()), face, first, last);
            if (!curve || !std::isfinite(first) || !std::isfinite(last))
                return std::nullopt;
            BndLib_Add2dCurve::Add(Geom2dAdaptor_Curve(curve, first, last), Precision::Confusion(), box);
        }
        if (box.IsVoid())
            return std::nullopt;
        Bounds& each = bounds.emplace_back();
        box.Get(each.uMin, each.vMin, each.uMax, each.vMax);
        each.index = loop;
    }
    return bounds;
}

// A point of the loop, on the curve of its first edge.
std::optional<gp_Pnt2d> pointOfLoop(const TopoDS_Face& face, const TopoDS_Shape& loop)
{
    const TopoDS_Iterator edge(loop);
    if (!edge.More() || edge.Value().ShapeType() != TopAbs_EDGE)
        return std::nullopt;
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Value()), face, first, last);
    if (!curve)
        return std::nullopt;
    return curve->Value((first + last) / 2);
}

// Whether the healing's orienting of the loops of a face would leave them as they are. It classifies each loop
// against every other, so that a plate of thousands of holes takes seconds. Here: one loop that bounds the face on
// its own; or, on a plane, one loop that does so and holds a point of each other loop, and the others each a hole
// that bounds the rest of the plane, none within the bounds of another, so that none lies within another. The loops
// must not cross, which `loopsAreApart` shows.
bool loopsOfFaceAreOriented(const TopoDS_Face& face)
{
    std::vector<TopoDS_Shape> loops;
    for (TopoDS_Iterator member(face, false); member.More(); member.Next()) {
        const TopoDS_Shape& loop = member.Value();
        const TopAbs_Orientation orientation = loop.Orientation();
        if (loop.ShapeType() != TopAbs_WIRE || (orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED) ||
            isTooSmallToKeep(loop))
            return false;
        // The healing first parts a loop that passes a vertex twice, and then orients the parts.
        const std::vector<TopoDS_Edge> edges = edgesOf(loop);
        if (edges.empty() || !isOneRing(edges))
            return false;
        loops.push_back(loop);
    }
    if (loops.size() == 1)
        return ShapeAnalysis::IsOuterBound(faceOfLoop(face, loops.front()));
    if (loops.empty() || GeomAdaptor_Surface(BRep_Tool::Surface(face)).GetType() != GeomAbs_Plane)
        return false;
    // Each loop on its own bounds either what lies within it, as the outer loop does, or all the plane beyond it.
    std::optional<std::size_t> outer;
    std::unique_ptr<BRepTopAdaptor_FClass2d> outerSide;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        auto side = std::make_unique<BRepTopAdaptor_FClass2d>(faceOfLoop(face, loops[i]), Precision::PConfusion());
        const TopAbs_State farAway = side->PerformInfinitePoint();
        if (farAway == TopAbs_IN)
            continue;
        if (farAway != TopAbs_OUT || outer)
            return false;
        outer = i;
        outerSide = std::move(side);
    }
    if (!outer)
        return false;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (i == *outer)
            continue;
        const std::optional<gp_Pnt2d> point = pointOfLoop(face, loops[i]);
        if (!point || outerSide->Perform(*point, false) != TopAbs_IN)
            return false;
    }
    const std::optional<std::vector<Bounds>> bounds = boundsOfLoops(face, loops);
    if (!bounds)
        return false;
    return boundsMeetOnlyWhere(*bounds, [&](std::size_t a, std::size_t b) {
        const Bounds &one = (*bounds)[a], &other = (*bounds)[b];
        const auto holds = [](const Bounds& outside, const Bounds& inside) {
            return outside.uMin <= inside.uMin && inside.uMax <= outside.uMax && outside.vMin <= inside.vMin &&
                   inside.vMax <= outside.vMax;
        };
        return a == *outer || b == *outer || (!holds(one, other) && !holds(other, one));
    });
}

// What a sweep has shown that the healing of the shape in hand would look for in vain.
struct NeedlessSearches
{
    bool crossings = false;       // between edges of a loop that do not follow each other
    bool wires = false;           // between the loops of a face
    bool orientation = false;     // of the faces of a shell against each other
    bool loopOrientation = false; // of the loops of each face against each other
};

thread_local NeedlessSearches needless;

// The healing tools as Open CASCADE makes them, but for the searches that a sweep has shown needless for the shape
// being healed. The healing takes its tools from here where no resources of the reader are found, as where the
// environment names none.
class ToolsWithoutNeedlessSearch : public ShapeAlgo_ToolContainer
{
public:
    Handle(ShapeFix_Shape) FixShape() const override
    {
        Handle(ShapeFix_Shape) tools = ShapeAlgo_ToolContainer::FixShape();
        if (needless.crossings)
            tools->FixWireTool()->FixNonAdjacentIntersectingEdgesMode() = 0;
        if (needless.wires)
            tools->FixFaceTool()->FixIntersectingWiresMode() = 0;
        if (needless.orientation)
            tools->FixShellTool()->FixOrientationMode() = 0;
        if (needless.loopOrientation)
            tools->FixFaceTool()->FixOrientationMode() = 0;
        return tools;
    }
};

// For one call, the needless searches left out both from the healing's own tools and from the resources of its
// sequence, and then set back.
class [[nodiscard]] SearchesLeftOut
{
public:
    SearchesLeftOut(Resource_Manager& resources, const std::string& sequence, const NeedlessSearches& searches)
        : m_resources(resources)
    {
        if (searches.crossings)
            leaveOut(sequence + ".FixShape.FixNonAdjacentIntersectingEdgesMode");
        if (searches.wires)
            leaveOut(sequence + ".FixShape.FixIntersectingWiresMode");
        if (searches.orientation)
            leaveOut(sequence + ".FixShape.FixFaceOrientationMode");
        if (searches.loopOrientation)
            leaveOut(sequence + ".FixShape.FixOrientationMode");
        needless = searches;
    }
    SearchesLeftOut(const SearchesLeftOut&) = delete;
    SearchesLeftOut& operator=(const SearchesLeftOut&) = delete;
    ~SearchesLeftOut()
    {
        needless = {};
        for (const auto& [name, former] : m_former)
            m_resources.SetResource(name.c_str(), former.c_str());
    }

private:
    void leaveOut(std::string name)
    {
        std::string former = m_resources.Find(name.c_str()) ? m_resources.Value(name.c_str()) : "-1";
        m_resources.SetResource(name.c_str(), 0);
        m_former.emplace_back(std::move(name), std::move(former));
    }

    Resource_Manager& m_resources;
    std::vector<std::pair<std::string, std::string>> m_former;
};

// The healing asks for the curve of each edge on a plane face dozens of times, and where the file gives none, as STEP
// files do not, the kernel works it out anew each time: most of the healing of a box. It is worked out once, and kept
// with the edge, as the kernel's own tools keep it.
void keepCurvesOnPlanes(const TopoDS_Shape& shape)
{
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Face& face = TopoDS::Face(faces(i));
        for (TopExp_Explorer edge(face, TopAbs_EDGE); edge.More(); edge.Next()) {
            try {
                BRepLib::BuildPCurveForEdgeOnPlane(TopoDS::Edge(edge.Current()), face);
            } catch (const Standard_Failure&) {
                // Left for the healing to work out as ever.
            }
        }
    }
}

// The reader's own healing of each shape that it transfers, given its resources as the reader names them.
class HealingWithoutNeedlessSearch : public XSAlgo_AlgoContainer
{
public:
    TopoDS_Shape ProcessShape(const TopoDS_Shape& shape, const Standard_Real precision,
                              const Standard_Real maxTolerance, const Standard_CString resourceName,
                              const Standard_CString sequenceName, Handle(Standard_Transient) & info,
                              const Message_ProgressRange& progress, const Standard_Boolean nonManifold) const override
    {
        if (!shape.IsNull())
            keepCurvesOnPlanes(shape);
        NeedlessSearches searches;
        if (!shape.IsNull() && info.IsNull()) {
            searches = {loopsAreClear(shape), loopsAreApart(shape), shellNeedsNoOrienting(shape)};
            // The orienting of loops is told needless on the ground that no two loops cross and none crosses itself.
            searches.loopOrientation = searches.crossings && searches.wires && loopsAreOriented(shape);
        }
        if (!searches.crossings && !searches.wires && !searches.orientation && !searches.loopOrientation)
            return XSAlgo_AlgoContainer::ProcessShape(shape, precision, maxTolerance, resourceName, sequenceName, info,
                                                      progress, nonManifold);
        // The context that the healing would make for itself, so that its resources can be changed for the call.
        const Handle(ShapeProcess_ShapeContext) context =
            new ShapeProcess_ShapeContext(shape, valueOr(resourceName).c_str());
        context->SetDetalisation(TopAbs_EDGE);
        info = context;
        const SearchesLeftOut leftOut(*context->ResourceManager(), valueOr(sequenceName), searches);
        return XSAlgo_AlgoContainer::ProcessShape(shape, precision, maxTolerance, resourceName, sequenceName, info,
                                                  progress, nonManifold);
    }

private:
    // A parameter of the reader names its value; where there is no such parameter, the name is the value.
    static std::string valueOr(Standard_CString parameter)
    {
        const Standard_CString value = Interface_Static::CVal(parameter);
        return value ? value : parameter;
    }
};

} // namespace

bool loopsAreClear(const TopoDS_Shape& shape)
{
    return everyFace(shape, [](const TopoDS_Face& face) {
        for (TopoDS_Iterator member(face); member.More(); member.Next()) {
            if (member.Value().ShapeType() != TopAbs_WIRE || !loopIsClear(TopoDS::Wire(member.Value()), face))
                return false;
        }
        return true;
    });
}

bool loopsAreApart(const TopoDS_Shape& shape)
{
    return everyFace(shape, loopsOfFaceAreApart);
}

bool loopsAreOriented(const TopoDS_Shape& shape)
{
    return everyFace(shape, loopsOfFaceAreOriented);
}

bool shellNeedsNoOrienting(const TopoDS_Shape& shape)
{
    TopTools_IndexedMapOfShape shells;
    TopExp::MapShapes(shape, TopAbs_SHELL, shells);
    if (shells.IsEmpty())
        return false;
    for (int i = 1; i <= shells.Extent(); ++i) {
        if (!facesAreOrientedAlike(shells(i)))
            return false;
    }
    return true;
}

void healWithoutQuadraticSearch()
{
    static const bool installed = [] {
        XSAlgo::SetAlgoContainer(new HealingWithoutNeedlessSearch);
        ShapeAlgo::AlgoContainer()->SetToolContainer(new ToolsWithoutNeedlessSearch);
        // After each transfer the reader marks which edges join their faces smoothly, looking for each edge of a
        // single face through every edge of that face: seconds for a plate of thousands of square holes. Nothing here
        // reads the marks: neither the mesher, nor the description, nor the display.
        Interface_Static::SetRVal("read.encoderegularity.angle", 0);
        return true;
    }();
    (void)installed;
}

} // namespace kvr::zolt::host::kernel
