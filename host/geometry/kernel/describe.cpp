// Meshes a shape and turns it into the plain lists of a BodyDescription.
#include "host/geometry/kernel/basemesh.h"
#include "host/geometry/kernel/meshhealing.h"
#include "host/geometry/kernel/occt.h"
#include "host/geometry/kernel/provokedfault.h"
#include "host/geometry/kernel/values.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_Context.hxx>
#include <BRepMesh_FaceDiscret.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepMesh_MeshAlgoFactory.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Surface.hxx>
#include <IMeshData_Face.hxx>
#include <IMeshTools_MeshAlgo.hxx>
#include <IMeshTools_MeshAlgoFactory.hxx>
#include <Message_ProgressScope.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <ShapeFix_Face.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

constexpr double relativeDeflection = 0.001;
constexpr double angularDeflection = 0.35;

using Triangle = std::array<std::uint32_t, 3>;

// A shape that a tiny length unit makes smaller than the floor is meshed at the floor: Open CASCADE's mesher throws a
// numeric error at any deflection below 1e-7 mm, and at 1e-7 mm leaves the same faces empty as at the floor.
double deflectionFor(const TopoDS_Shape& shape)
{
    return std::max(relativeDeflection * sizeOf(shape), linearTolerance);
}

// Below this many faces, handing them out to threads costs more than it saves. ThreadSanitizer cannot follow the
// kernel's threads.
bool isWorthThreads([[maybe_unused]] int pieces)
{
#ifdef __SANITIZE_THREAD__
    return false;
#else
    constexpr int manyPieces = 50;
    return pieces >= manyPieces;
#endif
}

// A surface such as a terrain, fitted to a grid of measured points, takes hundreds of thousands of triangles.
bool isDense(const TopoDS_Shape& face)
{
    constexpr int manyPoles = 50'000;
    TopLoc_Location location;
    const auto spline = Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(TopoDS::Face(face), location));
    return spline && spline->NbUPoles() * spline->NbVPoles() >= manyPoles;
}

// A face bounded by this many loops, as a plate of holes is, is triangulated by the way that grows with its nodes.
// Watson's insertion keeps the circumcircles in a grid whose cells grow far fewer than the nodes, and the circles
// about its first, far corners span every cell: on a plate of a thousand holes that takes seconds and most of a
// gigabyte. Fewer loops keep the way that every other face is meshed by, and so their triangles. Such a face's loops
// are also searched for crossings in one pass rather than pair by pair (meshhealing.h).
constexpr int manyLoops = 100;

// Picks the triangulation of each face by its loops, once the mesher has made them ready.
class TriangulationByLoops : public IMeshTools_MeshAlgo
{
public:
    TriangulationByLoops(Handle(IMeshTools_MeshAlgoFactory) few, Handle(IMeshTools_MeshAlgoFactory) many,
                         GeomAbs_SurfaceType surface, const IMeshTools_Parameters& parameters)
        : m_few(std::move(few)), m_many(std::move(many)), m_surface(surface), m_parameters(parameters)
    {}

    void Perform(const IMeshData::IFaceHandle& face, const IMeshTools_Parameters& parameters,
                 const Message_ProgressRange& progress) override
    {
        const auto& factory = face->WiresNb() >= manyLoops ? m_many : m_few;
        const Handle(IMeshTools_MeshAlgo) algorithm = factory->GetAlgo(m_surface, m_parameters);
        if (algorithm)
            algorithm->Perform(face, parameters, progress);
    }

private:
    const Handle(IMeshTools_MeshAlgoFactory) m_few;
    const Handle(IMeshTools_MeshAlgoFactory) m_many;
    const GeomAbs_SurfaceType m_surface;
    const IMeshTools_Parameters m_parameters;
};

class TriangulationsByLoops : public IMeshTools_MeshAlgoFactory
{
public:
    explicit TriangulationsByLoops(Handle(IMeshTools_MeshAlgoFactory) few)
        : m_few(std::move(few)), m_many(wholeDelabellaTriangulations())
    {}

    Handle(IMeshTools_MeshAlgo)
        GetAlgo(const GeomAbs_SurfaceType surface, const IMeshTools_Parameters& parameters) const override
    {
        return new TriangulationByLoops(m_few, m_many, surface, parameters);
    }

private:
    const Handle(IMeshTools_MeshAlgoFactory) m_few;
    const Handle(IMeshTools_MeshAlgoFactory) m_many;
};

// The sampling of an edge far larger than any model never ends (values.h), whatever the numbers that make it, the
// mesher's of the faces that it bounds included. It is measured in its own coordinates, however often it is placed;
// one that cannot be measured is sampled as it is.
bool isSampleable(const TopoDS_Edge& edge)
{
    double extent = 0;
    locally([&] {
        Bnd_Box bounds;
        BRepBndLib::Add(edge.Located(TopLoc_Location()), bounds, false);
        if (bounds.IsVoid())
            return;
        double xMin = 0, yMin = 0, zMin = 0, xMax = 0, yMax = 0, zMax = 0;
        bounds.Get(xMin, yMin, zMin, xMax, yMax, zMax);
        extent = std::max({xMax - xMin, yMax - yMin, zMax - zMin});
    });
    return fitsSinglePrecision(extent);
}

// The edges of a shape that cannot be sampled, each measured once.
using Edges = ShapeSet;

Edges unsampleableEdges(const TopoDS_Shape& shape)
{
    Edges measured, unsampleable;
    for (TopExp_Explorer edge(shape, TopAbs_EDGE); edge.More(); edge.Next()) {
        const TopoDS_Edge& current = TopoDS::Edge(edge.Current());
        if (measured.insert(current.TShape().get()).second && !BRep_Tool::Degenerated(current) &&
            !isSampleable(current))
            unsampleable.insert(current.TShape().get());
    }
    return unsampleable;
}

bool holdsAny(const TopoDS_Shape& shape, const Edges& edges)
{
    if (edges.empty())
        return false;
    for (TopExp_Explorer edge(shape, TopAbs_EDGE); edge.More(); edge.Next()) {
        if (edges.contains(edge.Current().TShape().get()))
            return true;
    }
    return false;
}

// Whether the face is among the shapes, or holds a wire or edge that is.
bool isOrHoldsAny(const TopoDS_Shape& face, const ShapeSet& shapes)
{
    if (shapes.empty())
        return false;
    if (shapes.contains(face.TShape().get()))
        return true;
    for (const TopAbs_ShapeEnum kind : {TopAbs_WIRE, TopAbs_EDGE}) {
        for (TopExp_Explorer member(face, kind); member.More(); member.Next()) {
            if (shapes.contains(member.Current().TShape().get()))
                return true;
        }
    }
    return false;
}

std::vector<Point> sample(const TopoDS_Edge& edge, double deflection)
{
    const BRepAdaptor_Curve curve(edge);
    const GCPnts_TangentialDeflection sampler(curve, angularDeflection / 2, deflection);
    std::vector<Point> points;
    for (int i = 1; i <= sampler.NbPoints(); ++i)
        points.push_back(fromOcct(sampler.Value(i)));
    if (BRep_Tool::IsClosed(edge) && !points.empty())
        points.back() = points.front();
    return points;
}

// What a face's mesh covers, in the face's own coordinates.
double meshArea(const Poly_Triangulation& triangulation)
{
    double area = 0;
    for (int i = 1; i <= triangulation.NbTriangles(); ++i) {
        const Poly_Triangle& nodes = triangulation.Triangle(i);
        const gp_Vec along(triangulation.Node(nodes(1)), triangulation.Node(nodes(2)));
        const gp_Vec across(triangulation.Node(nodes(1)), triangulation.Node(nodes(3)));
        area += along.Crossed(across).Magnitude() / 2;
    }
    return area;
}

// A step along a border in the face's parameters, taken the short way round where the surface closes on itself: the
// mesher puts the node at a seam once, so a border that runs round the surface ends a whole period from where it is
// stored.
class BorderSteps
{
public:
    explicit BorderSteps(const TopoDS_Face& face)
    {
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        if (surface->IsUPeriodic())
            m_period[0] = surface->UPeriod();
        if (surface->IsVPeriodic())
            m_period[1] = surface->VPeriod();
        // The strips below run along the direction that closes, so that where a border starts on it does not matter.
        m_along = m_period[0] == 0 && m_period[1] != 0 ? 1 : 0;
    }

    // The signed area of the strip between a step and the line through the origin that it runs along. Over a closed
    // border the strips add up to what it encloses; over the two borders of a band round the surface as well.
    double strip(const gp_XY& from, const gp_XY& to) const
    {
        return strip(from, to, shortWay(from.Coord(m_along + 1), to.Coord(m_along + 1), m_period[m_along]));
    }

    // An edge that shrinks to a point, such as at the pole of a sphere, still runs its whole length in the parameters,
    // though its polygon on the mesh is a single node: the step is its curve's on the face, and is never cut short.
    std::optional<double> strip(const TopoDS_Edge& edge, const TopoDS_Face& face) const
    {
        double first = 0, last = 0;
        const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
        if (!curve)
            return std::nullopt;
        const gp_XY from = curve->Value(first).XY(), to = curve->Value(last).XY();
        return strip(from, to, to.Coord(m_along + 1) - from.Coord(m_along + 1));
    }

private:
    double strip(const gp_XY& from, const gp_XY& to, double step) const
    {
        const int across = 1 - m_along;
        return -(from.Coord(across + 1) +
                 shortWay(from.Coord(across + 1), to.Coord(across + 1), m_period[across]) / 2) *
               step;
    }

    static double shortWay(double from, double to, double period)
    {
        const double step = to - from;
        return period == 0 ? step : std::remainder(step, period);
    }

    std::array<double, 2> m_period{0, 0};
    int m_along = 0;
};

// The area, in the face's parameters, that the mesh's triangles cover, and that its border encloses as the edges run
// around the face. They agree for a mesh that follows its border; the border of a hole turned the wrong way, which the
// mesher fills, adds to the second what the triangles left out. Empty where the mesh keeps no parameters, or an edge
// of the face no border.
std::optional<std::array<double, 2>> parameterAreas(const TopoDS_Face& face,
                                                    const Handle(Poly_Triangulation) & triangulation)
{
    if (!triangulation->HasUVNodes())
        return std::nullopt;
    const auto uv = [&](int node) { return triangulation->UVNode(node).XY(); };
    double covered = 0;
    for (int i = 1; i <= triangulation->NbTriangles(); ++i) {
        const Poly_Triangle& nodes = triangulation->Triangle(i);
        const gp_XY a = uv(nodes(1));
        covered += std::abs((uv(nodes(2)) - a).Crossed(uv(nodes(3)) - a)) / 2;
    }
    const BorderSteps steps(face);
    double enclosed = 0;
    const TopLoc_Location unmoved;
    for (TopExp_Explorer fin(face, TopAbs_EDGE); fin.More(); fin.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(fin.Current());
        const double sense = edge.Orientation() == TopAbs_REVERSED ? -1 : 1;
        if (BRep_Tool::Degenerated(edge)) {
            const std::optional<double> strip = steps.strip(edge, face);
            if (!strip)
                return std::nullopt;
            enclosed += sense * *strip;
            continue;
        }
        const auto border = BRep_Tool::PolygonOnTriangulation(edge, triangulation, unmoved);
        if (!border)
            return std::nullopt;
        for (int i = 1; i < border->NbNodes(); ++i)
            enclosed += sense * steps.strip(uv(border->Node(i)), uv(border->Node(i + 1)));
    }
    return std::array{covered, std::abs(enclosed)};
}

// A border that does not close encloses no area to be told: the mesher closes it over the gap, and that is drawn.
bool bordersClose(const TopoDS_Face& face)
{
    for (TopExp_Explorer wire(face, TopAbs_WIRE); wire.More(); wire.Next()) {
        if (!BRep_Tool::IsClosed(wire.Current()))
            return false;
    }
    return true;
}

// A mesh fit to draw covers about the area of its face. One that covers far more or far less has filled a hole, lost
// a part of the face or folded over: the mesher took a badly made boundary at its word. The exact area costs as much
// as meshing a curved face, so it is only worked out where the mesh strays from its own border. A face whose exact
// area cannot be told (a boundary that crosses itself or does not close encloses none) is judged by having triangles
// at all.
bool coversItsFace(const TopoDS_Face& face, const Handle(Poly_Triangulation) & triangulation)
{
    constexpr double followsItsBorder = 0.01;
    constexpr double mostArea = 1.5;
    constexpr double leastArea = 0.5;
    if (!triangulation || triangulation->NbTriangles() == 0)
        return false;
    // A face of triangles alone, as a file may hold, is its mesh.
    if (!BRep_Tool::IsGeometric(face))
        return true;
    if (const auto areas = parameterAreas(face, triangulation);
        areas && std::abs((*areas)[0] - (*areas)[1]) <= followsItsBorder * (*areas)[1])
        return true;
    if (!bordersClose(face))
        return true;
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face, properties);
    const double exact = properties.Mass();
    if (!std::isfinite(exact) || exact <= linearTolerance * linearTolerance)
        return true;
    const double covered = meshArea(*triangulation);
    return covered <= mostArea * exact && covered >= leastArea * exact;
}

// The face in its own coordinates, forward, as the one triangulation of all its placements is made.
TopoDS_Face unplaced(const TopoDS_Face& face)
{
    return TopoDS::Face(face.Located(TopLoc_Location()).Oriented(TopAbs_FORWARD));
}

// A triangulation of a copy of the face, which shares nothing with the model, so that neither meshing it again nor
// healing it changes the neighbours of the face. Null when this way covers the face no better.
Handle(Poly_Triangulation) meshedCopy(const TopoDS_Face& face, double deflection, bool healed)
{
    TopoDS_Face copy = TopoDS::Face(BRepBuilderAPI_Copy(face).Shape());
    if (healed) {
        ShapeFix_Face fix(copy);
        fix.Perform();
        // A hole that runs the way of its outer wire is taken for a second outer wire there, and left as it is.
        fix.FixOrientation();
        copy = fix.Face();
    }
    if (copy.IsNull())
        return nullptr;
    IMeshTools_Parameters parameters;
    parameters.Deflection = deflection;
    parameters.Angle = angularDeflection;
    BRepMesh_IncrementalMesh(copy, parameters);
    TopLoc_Location location;
    Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(copy, location);
    if (!location.IsIdentity() || !coversItsFace(copy, triangulation))
        return nullptr;
    return triangulation;
}

// A face that the mesher left empty or covered wrongly is meshed again, finer and relative to its own size, then
// healed first; if neither way covers it, it keeps no triangles and is not drawn. A face without a surface, such as
// one whose surface the reader could not make, has nothing to mesh, and the healing would fault on it.
void mendFace(const TopoDS_Face& face, double modelDeflection)
{
    constexpr double finerStep = 0.1;
    if (!BRep_Tool::IsGeometric(face)) {
        BRep_Builder().UpdateFace(face, Handle(Poly_Triangulation)());
        return;
    }
    const double deflection = std::min(deflectionFor(face), finerStep * modelDeflection);
    Handle(Poly_Triangulation) mended;
    for (const bool healed : {false, true}) {
        if (locally([&] { mended = meshedCopy(face, deflection, healed); }) && mended)
            break;
    }
    BRep_Builder().UpdateFace(face, mended);
}

// The faces that a shape lists more than once, which the kernel counts as often and the display draws once: those
// below a member that a compound, solid or shell lists twice, and those that list one of their wires twice. The
// edges of a wire are not asked, where a seam is listed twice. Each shape is walked once, however often it is met.
std::unordered_set<const TopoDS_TShape*> facesListedTwice(const TopoDS_Shape& shape)
{
    std::unordered_set<const TopoDS_TShape*> walked, repeated;
    std::vector<TopoDS_Shape> pending{shape};
    while (!pending.empty()) {
        const TopoDS_Shape next = std::move(pending.back());
        pending.pop_back();
        if (next.ShapeType() > TopAbs_FACE || !walked.insert(next.TShape().get()).second)
            continue;
        TopTools_MapOfShape members;
        for (TopoDS_Iterator member(next); member.More(); member.Next()) {
            if (members.Add(member.Value())) {
                pending.push_back(member.Value());
            } else if (next.ShapeType() == TopAbs_FACE) {
                repeated.insert(next.TShape().get());
            } else {
                for (TopExp_Explorer face(member.Value(), TopAbs_FACE); face.More(); face.Next())
                    repeated.insert(face.Current().TShape().get());
            }
        }
    }
    return repeated;
}

// Whether a face lists one of its wires twice: it is meshed once over and has an exact area of twice that, which no
// mesh covers, and meshing it again finer only takes the mesher's time, seconds on a curved face.
bool listsAWireTwice(const TopoDS_Shape& face)
{
    TopTools_MapOfShape wires;
    for (TopoDS_Iterator wire(face); wire.More(); wire.Next()) {
        if (!wires.Add(wire.Value()))
            return true;
    }
    return false;
}

// Each face is judged once, however often it is placed.
void mendFaces(const TopTools_IndexedMapOfShape& faces, const Edges& unsampleable,
               const IMeshTools_Parameters& parameters, const Message_ProgressRange& progress)
{
    std::unordered_set<const TopoDS_TShape*> judged;
    Message_ProgressScope scope(progress, "Checking the mesh", faces.Extent());
    for (int i = 1; i <= faces.Extent() && scope.More(); ++i) {
        scope.Next();
        const TopoDS_Face face = unplaced(TopoDS::Face(faces(i)));
        if (!judged.insert(face.TShape().get()).second || holdsAny(face, unsampleable) || listsAWireTwice(face))
            continue;
        // A check that cannot be made tells nothing of the mesh, which is then made again as a wrong one is.
        bool covered = false;
        locally([&] {
            TopLoc_Location location;
            covered = coversItsFace(face, BRep_Tool::Triangulation(face, location));
        });
        if (!covered && !locally([&] { mendFace(face, parameters.Deflection); }))
            BRep_Builder().UpdateFace(face, Handle(Poly_Triangulation)());
    }
}

// One face's triangulation in model coordinates, wound counter-clockwise as seen from outside.
class FaceMesh
{
public:
    explicit FaceMesh(const TopoDS_Face& face)
        : m_face(face),
          m_triangulation(BRep_Tool::Triangulation(face, m_location)),
          m_flipped((face.Orientation() == TopAbs_REVERSED) != m_location.Transformation().IsNegative())
    {
        if (!m_triangulation)
            return;
        for (int i = 1; i <= m_triangulation->NbNodes(); ++i)
            m_points.push_back(fromOcct(m_triangulation->Node(i).Transformed(m_location)));
        for (int i = 1; i <= m_triangulation->NbTriangles(); ++i) {
            const Poly_Triangle& nodes = m_triangulation->Triangle(i);
            const auto corner = [&](int index) { return static_cast<std::uint32_t>(nodes(index) - 1); };
            m_triangles.push_back({corner(1), corner(m_flipped ? 3 : 2), corner(m_flipped ? 2 : 3)});
        }
    }

    const std::vector<Point>& points() const { return m_points; }
    const std::vector<Triangle>& triangles() const { return m_triangles; }

    // One per point, or a single one for a plane. At a pole or an apex the triangles around stand in for the surface.
    // `stray` is how far the point farthest from the surface at its parameters lies from it: the mesher puts the
    // points inside a face on its surface, and those of its border on the curves of its edges, which lie on the
    // surface within their tolerance where the face is sound.
    std::vector<Point> normals(double& stray) const
    {
        stray = 0;
        std::vector<Point> normals = averagedNormals();
        if (m_triangles.empty() || !m_triangulation->HasUVNodes() || !BRep_Tool::IsGeometric(m_face))
            return normals;
        const BRepAdaptor_Surface surface(m_face, false);
        if (surface.GetType() == GeomAbs_Plane)
            normals.resize(1);
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            const int node = static_cast<int>(i) + 1;
            gp_Pnt position;
            if (i < normals.size())
                normals[i] = surfaceNormal(surface, node, position).value_or(normals[i]);
            else
                position = surface.Value(m_triangulation->UVNode(node).X(), m_triangulation->UVNode(node).Y());
            // A surface that gives no point there is as far from its mesh as can be.
            const double off = length(fromOcct(position) - m_points[i]);
            stray = std::isnan(off) ? std::numeric_limits<double>::infinity() : std::max(stray, off);
        }
        return normals;
    }

    // What the triangles cover, where they are drawn.
    double area() const
    {
        double area = 0;
        for (const auto& [a, b, c] : m_triangles)
            area += length(cross(m_points[b] - m_points[a], m_points[c] - m_points[a])) / 2;
        return area;
    }

    // The edge as this mesh's border runs along it, so that line and triangles coincide. Empty when it does not.
    gsc::GSCFloatPointList border(const TopoDS_Edge& edge) const
    {
        gsc::GSCFloatPointList polyline;
        if (!m_triangulation)
            return polyline;
        if (const auto polygon = BRep_Tool::PolygonOnTriangulation(edge, m_triangulation, m_location)) {
            for (int i = 1; i <= polygon->NbNodes(); ++i)
                polyline.append(toFloat3(m_points[polygon->Node(i) - 1]));
        }
        return polyline;
    }

private:
    std::vector<Point> averagedNormals() const
    {
        std::vector<Point> normals(m_points.size());
        for (const auto& [a, b, c] : m_triangles) {
            const Point weighted = cross(m_points[b] - m_points[a], m_points[c] - m_points[a]);
            for (const std::uint32_t corner : {a, b, c})
                normals[corner] = normals[corner] + weighted;
        }
        for (Point& normal : normals)
            normal = length(normal) > 0 ? normalized(normal) : Point{0, 0, 1};
        return normals;
    }

    std::optional<Point> surfaceNormal(const BRepAdaptor_Surface& surface, int node, gp_Pnt& position) const
    {
        constexpr double singularRatio = 1e-7;
        const gp_Pnt2d uv = m_triangulation->UVNode(node);
        gp_Vec alongU, alongV;
        surface.D1(uv.X(), uv.Y(), position, alongU, alongV);
        const Point normal = fromOcct(alongU.Crossed(alongV));
        // None too where the derivatives overflow, as on a rational patch whose weights are 1e300 apart, which the
        // mesher still covers.
        if (!(length(normal) > singularRatio * (alongU.SquareMagnitude() + alongV.SquareMagnitude())))
            return std::nullopt;
        return normalized(normal) * (m_flipped ? -1 : 1);
    }

    const TopoDS_Face m_face;
    TopLoc_Location m_location;
    const Handle(Poly_Triangulation) m_triangulation;
    const bool m_flipped;
    std::vector<Point> m_points;
    std::vector<Triangle> m_triangles;
};

// Whether a face whose mesh strays from its surface, or from a border that does not close, is drawn with an area more
// than `largestAreaError` from its exact one: its edges do not lie where its surface and its 2D curves put them, as
// where a file moves a vertex or a curve off the face, and the mesher's border follows them, while the exact area
// follows the 2D curves. A mesh that strays less only draws the face as finely as its tolerance; the exact area, which
// takes as long as meshing a curved face, is worked out for these few alone, and for a face `weighed` whatever its
// mesh, such as one whose border a file turns the wrong way, which the mesher meshes as the right one and the exact
// area follows as it runs. One that cannot be worked out tells nothing.
bool missesItsArea(const TopoDS_Face& face, const FaceMesh& mesh, double stray, double deflection, bool weighed)
{
    if (!weighed && stray <= deflection && bordersClose(face))
        return false;
    bool misses = false;
    locally([&] {
        GProp_GProps properties;
        BRepGProp::SurfaceProperties(face, properties);
        const double exact = properties.Mass();
        misses = !(std::abs(mesh.area() - exact) <= largestAreaError * std::abs(exact));
    });
    return misses;
}

// Each shape is described when it is first met, and found by its index after that.
class Describer
{
public:
    Describer(const TopoDS_Shape& shape, double deflection, const ShapeSet& weighed)
        : m_deflection(deflection), m_listedTwice(facesListedTwice(shape)), m_weighed(weighed)
    {
        for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next())
            addRegion(solid.Current());
        for (TopExp_Explorer face(shape, TopAbs_FACE, TopAbs_SOLID); face.More(); face.Next())
            addFace(TopoDS::Face(face.Current()));
        for (TopExp_Explorer edge(shape, TopAbs_EDGE, TopAbs_FACE); edge.More(); edge.Next())
            addEdge(TopoDS::Edge(edge.Current()));
        for (TopExp_Explorer vertex(shape, TopAbs_VERTEX, TopAbs_EDGE); vertex.More(); vertex.Next())
            addVertex(TopoDS::Vertex(vertex.Current()));
        sampleRemainingEdges(deflection);
        leaveOutEdgesWithoutLines();
    }

    BodyDescription take() { return std::move(m_body); }

private:
    void addRegion(const TopoDS_Shape& solid)
    {
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(solid, TopAbs_FACE, faces);
        std::vector<int> region;
        for (int i = 1; i <= faces.Extent(); ++i) {
            if (const std::optional<int> face = addFace(TopoDS::Face(faces(i))))
                region.push_back(*face);
        }
        if (!region.empty())
            m_body.regions.push_back(std::move(region));
    }

    // A face without triangles is left out, and the display never asks for a mesh that is not there; its edges stay,
    // so that the gap it leaves is outlined. So is a face whose mesh cannot be read, and one whose mesh single
    // precision cannot hold, whose edges are then sampled as they are.
    std::optional<int> addFace(const TopoDS_Face& face)
    {
        const int known = m_faces.Add(face) - 1;
        if (known < std::ssize(m_faceIndices))
            return m_faceIndices[known];

        std::optional<FaceMesh> mesh;
        std::vector<Point> normals;
        double stray = 0;
        std::vector<gsc::GSCFloatPointList> borders; // by fin
        if (!locally([&] {
                faultIfAsked("face");
                mesh.emplace(face);
                normals = mesh->normals(stray);
                for (TopExp_Explorer fin(face, TopAbs_EDGE); fin.More(); fin.Next())
                    borders.push_back(mesh->border(TopoDS::Edge(fin.Current())));
            })) {
            mesh.reset();
            borders.clear();
        }
        std::optional<int>& index = m_faceIndices.emplace_back();
        if (!mesh || mesh->triangles().empty()) {
            ++m_body.unmeshedFaces;
        } else if (!allFitSinglePrecision(mesh->points()) || !allFitSinglePrecision(normals)) {
            ++m_body.farFaces;
            borders.clear();
        } else {
            index = static_cast<int>(m_body.faces.size());
            if (missesItsArea(face, *mesh, stray, m_deflection, isOrHoldsAny(face, m_weighed)))
                ++m_body.strayFaces;
            if (m_listedTwice.contains(face.TShape().get()))
                ++m_body.repeatedFaces;
        }
        BodyDescription::Face described{share(face)};
        if (index)
            described.facets = addFacets(*mesh, normals);
        std::size_t fins = 0;
        for (TopExp_Explorer fin(face, TopAbs_EDGE); fin.More(); fin.Next(), ++fins) {
            const TopoDS_Edge& edge = TopoDS::Edge(fin.Current());
            const std::optional<int> edgeIndex = addEdge(edge);
            if (!edgeIndex)
                continue;
            described.edges.push_back(*edgeIndex);
            if (gsc::GSCFloatPointList& polyline = m_body.edges[*edgeIndex].polyline;
                polyline.empty() && fins < borders.size())
                polyline = borders[fins];
        }
        if (index)
            m_body.faces.push_back(std::move(described));
        return index;
    }

    std::vector<gsc::GSCFacetStruct> addFacets(const FaceMesh& mesh, const std::vector<Point>& normals)
    {
        const auto firstPoint = static_cast<std::uint32_t>(m_body.points.size());
        const auto firstNormal = static_cast<std::uint32_t>(m_body.normals.size());
        std::ranges::transform(mesh.points(), std::back_inserter(m_body.points.edit()), toFloat3);
        std::ranges::transform(normals, std::back_inserter(m_body.normals.edit()), toFloat3);

        std::vector<gsc::GSCFacetStruct> facets;
        for (const Triangle& triangle : mesh.triangles()) {
            gsc::GSCFacetStruct& facet = facets.emplace_back();
            for (std::size_t corner = 0; corner < triangle.size(); ++corner) {
                facet.points[corner] = firstPoint + triangle[corner];
                facet.normals[corner] = firstNormal + (normals.size() == 1 ? 0 : triangle[corner]);
            }
        }
        return facets;
    }

    // An edge without extent, as at the pole of a sphere, is left out, and so is one without a curve, such as one that
    // the reader could not make, whose vertices are drawn without it. An edge's vertices are its start, then its end,
    // then any other that it holds: one inside it, or one of two that a file names both as its start.
    std::optional<int> addEdge(const TopoDS_Edge& used)
    {
        if (BRep_Tool::Degenerated(used))
            return std::nullopt;
        if (!BRep_Tool::IsGeometric(used)) {
            for (TopoDS_Iterator vertex(used); vertex.More(); vertex.Next()) {
                if (vertex.Value().ShapeType() == TopAbs_VERTEX)
                    addVertex(TopoDS::Vertex(vertex.Value()));
            }
            return std::nullopt;
        }
        const TopoDS_Edge edge = TopoDS::Edge(used.Oriented(TopAbs_FORWARD));
        const int index = m_edges.Add(edge) - 1;
        if (index < std::ssize(m_body.edges))
            return index;

        BodyDescription::Edge described{share(edge)};
        TopoDS_Vertex start, end;
        TopExp::Vertices(edge, start, end);
        const auto addEnd = [&](const TopoDS_Vertex& vertex) {
            if (!vertex.IsNull())
                if (const std::optional<int> vertexIndex = addVertex(vertex);
                    vertexIndex && std::ranges::find(described.vertices, *vertexIndex) == described.vertices.end())
                    described.vertices.push_back(*vertexIndex);
        };
        addEnd(start);
        if (!end.IsSame(start))
            addEnd(end);
        for (TopoDS_Iterator vertex(edge); vertex.More(); vertex.Next()) {
            if (vertex.Value().ShapeType() == TopAbs_VERTEX && !vertex.Value().IsSame(start) &&
                !vertex.Value().IsSame(end))
                addEnd(TopoDS::Vertex(vertex.Value()));
        }
        m_body.edges.push_back(std::move(described));
        return index;
    }

    // An edge without a line is left out, as a face without triangles is, and the faces that it bounds no longer
    // name it; its vertices stay.
    void leaveOutEdgesWithoutLines()
    {
        if (std::ranges::none_of(m_body.edges, [](const auto& edge) { return edge.polyline.empty(); }))
            return;
        std::vector<std::optional<int>> kept(m_body.edges.size());
        std::vector<BodyDescription::Edge> edges;
        for (std::size_t i = 0; i < m_body.edges.size(); ++i) {
            if (m_body.edges[i].polyline.empty())
                continue;
            kept[i] = static_cast<int>(edges.size());
            edges.push_back(std::move(m_body.edges[i]));
        }
        for (BodyDescription::Face& face : m_body.faces) {
            std::erase_if(face.edges, [&](int edge) { return !kept[edge]; });
            for (int& edge : face.edges)
                edge = *kept[edge];
        }
        m_body.edges = std::move(edges);
    }

    // A vertex that single precision cannot hold is left out.
    std::optional<int> addVertex(const TopoDS_Vertex& vertex)
    {
        const int known = m_vertices.Add(vertex) - 1;
        if (known < std::ssize(m_vertexIndices))
            return m_vertexIndices[known];
        std::optional<int>& index = m_vertexIndices.emplace_back();
        const Point position = fromOcct(BRep_Tool::Pnt(vertex));
        if (!fitsSinglePrecision(position)) {
            ++m_body.farVertices;
            return index;
        }
        index = static_cast<int>(m_body.vertices.size());
        m_body.vertices.push_back(position);
        return index;
    }

    // An edge that cannot be sampled is left without a line, as one that the sampler finds no points on, and so is
    // one whose points single precision cannot hold, or whose sampling would never end.
    void sampleRemainingEdges(double deflection)
    {
        for (BodyDescription::Edge& edge : m_body.edges) {
            if (!edge.polyline.empty())
                continue;
            const TopoDS_Edge& shape = TopoDS::Edge(*edge.shape);
            std::vector<Point> points;
            if (!isSampleable(shape))
                ++m_body.farEdges;
            else if (!locally([&] { points = sample(shape, deflection); }) || points.empty())
                ++m_body.unsampledEdges;
            else if (!allFitSinglePrecision(points))
                ++m_body.farEdges;
            else
                std::ranges::transform(points, std::back_inserter(edge.polyline.edit()), toFloat3);
        }
    }

    const double m_deflection;
    const std::unordered_set<const TopoDS_TShape*> m_listedTwice;
    const ShapeSet& m_weighed;
    BodyDescription m_body;
    TopTools_IndexedMapOfShape m_faces;
    std::vector<std::optional<int>> m_faceIndices; // in the body, by index in m_faces
    TopTools_IndexedMapOfShape m_edges;
    TopTools_IndexedMapOfShape m_vertices;
    std::vector<std::optional<int>> m_vertexIndices; // in the body, by index in m_vertices
};

// A part of a shape that the mesher is given at once, and the count of its faces.
struct Piece
{
    TopoDS_Shape shape;
    int faces = 0;
};

// The mesher keeps a model of every face and edge that it is given, some 20 KB for each face, until it is done with
// them all: for a model of thousands of bodies, more than the rest of the reading holds. It is given the shape a few
// thousand faces at a time, each solid, shell or other shape below the compounds whole in one piece, so that a model
// of any size costs it no more than a piece. An edge that two pieces share is discretised in the first, and the
// second takes that. A shape that holds an edge that cannot be sampled is given member by member, without that edge
// and the faces that it bounds.
std::vector<Piece> piecesToMesh(const TopoDS_Shape& shape, const Edges& unsampleable)
{
    constexpr int facesPerPiece = 2000;
    std::vector<Piece> pieces;
    const BRep_Builder builder;
    Piece piece;
    std::vector<TopoDS_Shape> pending{shape};
    while (!pending.empty()) {
        const TopoDS_Shape next = std::move(pending.back());
        pending.pop_back();
        const bool holdsUnsampleable = holdsAny(next, unsampleable);
        if (holdsUnsampleable && (next.ShapeType() == TopAbs_FACE || next.ShapeType() == TopAbs_EDGE))
            continue;
        if (next.ShapeType() == TopAbs_COMPOUND || holdsUnsampleable) {
            for (TopoDS_Iterator member(next); member.More(); member.Next())
                pending.push_back(member.Value());
            continue;
        }
        if (piece.shape.IsNull()) {
            TopoDS_Compound compound;
            builder.MakeCompound(compound);
            piece.shape = compound;
        }
        builder.Add(piece.shape, next);
        for (TopExp_Explorer face(next, TopAbs_FACE); face.More(); face.Next())
            ++piece.faces;
        if (piece.faces >= facesPerPiece)
            pieces.push_back(std::exchange(piece, {}));
    }
    if (!piece.shape.IsNull())
        pieces.push_back(std::move(piece));
    return pieces;
}

TopoDS_Shape compoundOf(const std::vector<Piece>& pieces)
{
    const BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const Piece& piece : pieces)
        builder.Add(compound, piece.shape);
    return compound;
}

} // namespace

double sizeOf(const TopoDS_Shape& shape)
{
    Bnd_Box bounds;
    // The bounds of an edge whose range runs backwards, or reaches past what its curve can evaluate, cannot be taken,
    // nor those of the faces that it bounds. The shape is then measured face by face, each that cannot be by its
    // vertices, as the mesher leaves out that face alone.
    if (!locally([&] { BRepBndLib::Add(shape, bounds); })) {
        bounds.SetVoid();
        for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
            Bnd_Box ofFace;
            if (locally([&] { BRepBndLib::Add(face.Current(), ofFace); }))
                bounds.Add(ofFace);
        }
        for (TopExp_Explorer vertex(shape, TopAbs_VERTEX); vertex.More(); vertex.Next())
            bounds.Add(BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current())));
    }
    const Bnd_Box finite = bounds.FinitePart();
    return finite.IsVoid() ? 0 : std::sqrt(finite.SquareExtent());
}

double mesh(const TopoDS_Shape& shape, const Message_ProgressRange& progress)
{
    const Edges unsampleable = unsampleableEdges(shape);
    const std::vector<Piece> pieces = piecesToMesh(shape, unsampleable);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    IMeshTools_Parameters parameters;
    // The size of what is meshed, which an edge left out would take far beyond the rest.
    parameters.Deflection = deflectionFor(unsampleable.empty() ? shape : compoundOf(pieces));
    parameters.Angle = angularDeflection;
    parameters.InParallel = isWorthThreads(faces.Extent());
    // This algorithm is several times faster on dense surfaces, but follows small blends less closely.
    const bool dense = std::any_of(faces.cbegin(), faces.cend(), isDense);
    if (dense)
        parameters.MeshAlgo = IMeshTools_MeshAlgoType_Delabella;
    Message_ProgressScope steps(progress, "Meshing", int(pieces.size()) + 1);
    for (const Piece& piece : pieces) {
        if (steps.UserBreak())
            break;
        const Handle(BRepMesh_Context) context = new BRepMesh_Context(parameters.MeshAlgo);
        context->SetModelHealer(healerByLoops(manyLoops));
        if (!dense)
            context->SetFaceDiscret(new BRepMesh_FaceDiscret(new TriangulationsByLoops(new BRepMesh_MeshAlgoFactory)));
        BRepMesh_IncrementalMesh mesher;
        mesher.SetShape(piece.shape);
        mesher.ChangeParameters() = parameters;
        mesher.ChangeParameters().InParallel = isWorthThreads(piece.faces);
        // The faces that an exception leaves without a mesh are meshed again one by one below. A fault is not caught
        // here, where unwinding it would cut through the mesher's threads: the mesher guards each face itself.
        try {
            mesher.Perform(context, steps.Next());
        } catch (const Standard_Failure&) {
        }
    }
    mendFaces(faces, unsampleable, parameters, steps.Next());
    return parameters.Deflection;
}

BodyDescription describe(const TopoDS_Shape& shape, double deflection, const ShapeSet& weighed)
{
    return Describer(shape, deflection, weighed).take();
}

std::vector<Point> sampleEdge(const Shape& edge)
{
    return guarded("the curve cannot be sampled", [&] { return sample(TopoDS::Edge(*edge), deflectionFor(*edge)); });
}

} // namespace kvr::zolt::host::kernel
