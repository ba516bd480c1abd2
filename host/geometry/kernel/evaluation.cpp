/*
 * Answers geometric questions about shapes by handing them to Open CASCADE's measuring tools and
 * turning the results into the kernel's own points and records. The distance questions all end in
 * `proximity`, which tries the cheap test for a common corner before the full search. Edges and
 * faces are asked in two steps: a point or a share of the length is first turned into a parameter,
 * and the parameter is then evaluated. No state is kept between calls, and the kernel's work runs
 * inside `guarded`, with a message for that question.
 */
#include "host/geometry/kernel/evaluation.h"

#include "host/geometry/kernel/occt.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_CLProps.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <set>

namespace kvr::zolt::host::kernel {
namespace {

// The order of derivatives asked for: curvature needs the second.
constexpr int withCurvature = 2;
// Serves both as the length below which a derivative counts as zero and, in `evaluateEdge`, as the
// least curvature that counts as bent.
constexpr double derivativeTolerance = 1e-9;

// The range of u and v that the face itself covers, since the surface beneath may run on without
// end.
struct ParameterBox
{
    explicit ParameterBox(const TopoDS_Face& face) { BRepTools::UVBounds(face, firstU, lastU, firstV, lastV); }

    double firstU = 0, lastU = 0, firstV = 0, lastV = 0;
};

// A search can finish without a solution, and reading solution 1 would then fail, so this must
// come before any result is read.
void requireSolution(const BRepExtrema_DistShapeShape& search)
{
    if (!search.IsDone() || search.NbSolution() == 0)
        throw GeometryError("the distance cannot be measured");
}

// Open CASCADE goes on to find every place at which two shapes touch, which takes long between a body and its copy.
std::optional<Point> commonCorner(const TopoDS_Shape& first, const TopoDS_Shape& second)
{
    // Coordinates are compared exactly. Corners that differ by rounding are missed, which costs
    // only time, as the full search then follows.
    const auto cornerAt = [](const TopExp_Explorer& vertex) {
        const gp_Pnt position = BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current()));
        return std::array{position.X(), position.Y(), position.Z()};
    };
    std::set<std::array<double, 3>> corners;
    for (TopExp_Explorer vertex(second, TopAbs_VERTEX); vertex.More(); vertex.Next())
        corners.insert(cornerAt(vertex));
    for (TopExp_Explorer vertex(first, TopAbs_VERTEX); vertex.More(); vertex.Next()) {
        if (const auto corner = cornerAt(vertex); corners.contains(corner))
            return Point{corner[0], corner[1], corner[2]};
    }
    return std::nullopt;
}

// Circles and ellipses share these accessors. On an ellipse the X axis is the major one; on a
// circle it is the direction of parameter zero.
template <class Conic>
ConicFrame frameOf(const Conic& conic)
{
    return {fromOcct(conic.Location()), fromOcct(conic.XAxis().Direction()), fromOcct(conic.Axis().Direction())};
}

} // namespace

Proximity proximity(const Shape& first, const Shape& second)
{
    return guarded("the distance cannot be measured", [&] {
        if (const std::optional<Point> corner = commonCorner(*first, *second))
            return Proximity{*corner, *corner, 0};
        const BRepExtrema_DistShapeShape search(*first, *second);
        requireSolution(search);
        // There may be several solutions, all at the same least distance; the first stands for
        // them.
        return Proximity{fromOcct(search.PointOnShape1(1)), fromOcct(search.PointOnShape2(1)), search.Value()};
    });
}

Proximity proximityToLine(const Shape& shape, const Segment& line)
{
    // Only the stretch of the line that passes the shape can be nearest to it.
    const Point direction = normalized(line.end - line.start);
    // The shape's nearest point to the start, dropped square onto the line. With the line along x
    // from the origin, a nearest point of (5, 3, 0) gives (5, 0, 0).
    const Point abreast = line.start + direction * dot(nearestPoint(shape, line.start) - line.start, direction);
    // The added 1 keeps the segment from shrinking to a point when the size is 0. A size of 10
    // about x = 5 gives the stretch from -6 to 16.
    const Point reach = direction * (sizeOf(*shape) + 1);
    return proximity(shape, makeSegment(abreast - reach, abreast + reach));
}

Point nearestPoint(const Shape& shape, const Point& point)
{
    return proximity(shape, makeVertex(point)).onFirst;
}

double distanceTo(const Shape& shape, const Point& point)
{
    return proximity(shape, makeVertex(point)).distance;
}

double nearestParameter(const Shape& edge, const Point& point)
{
    return guarded("the point cannot be projected onto the edge", [&] {
        const BRepExtrema_DistShapeShape search(*edge, *makeVertex(point));
        requireSolution(search);
        // Only a solution inside the edge carries a parameter. One at a vertex is settled below by
        // the nearer end.
        if (search.SupportTypeShape1(1) == BRepExtrema_IsOnEdge) {
            double parameter = 0;
            search.ParOnEdgeS1(1, parameter);
            return parameter;
        }
        const BRepAdaptor_Curve curve(TopoDS::Edge(*edge));
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        const auto gap = [&](double parameter) { return curve.Value(parameter).Distance(toOcct(point)); };
        // On a closed edge both ends lie at the same place, and the tolerance makes the first
        // parameter win despite rounding.
        return gap(first) <= gap(last) + linearTolerance ? first : last;
    });
}

double parameterAlong(const Shape& edge, double share)
{
    return guarded("the edge has no length", [&] {
        constexpr double tolerance = 1e-10;
        const BRepAdaptor_Curve curve(TopoDS::Edge(*edge));
        // The ends are returned exactly, without measuring, and shares out of range are clamped to
        // them.
        if (share <= 0 || share >= 1)
            return share <= 0 ? curve.FirstParameter() : curve.LastParameter();
        // Parameters need not advance evenly with length, as on an ellipse, so the length is
        // measured and walked. A share of 0.25 on an edge of length 8 stops 2 from the first
        // parameter, whatever the edge's orientation.
        const double distance = share * GCPnts_AbscissaPoint::Length(curve, tolerance);
        return GCPnts_AbscissaPoint(tolerance, curve, distance, curve.FirstParameter()).Parameter();
    });
}

CurvePoint evaluateEdge(const Shape& edge, double parameter)
{
    return guarded("the edge has no direction there", [&] {
        BRepLProp_CLProps curve(BRepAdaptor_Curve(TopoDS::Edge(*edge)), parameter, withCurvature, derivativeTolerance);
        gp_Dir tangent;
        curve.Tangent(tangent);
        CurvePoint result{fromOcct(curve.Value()), fromOcct(tangent)};
        // A straight curve has no centre, and asking for one would throw. The limit treats radii
        // beyond 1e9 as straight.
        if (curve.Curvature() > derivativeTolerance) {
            gp_Pnt center;
            curve.CentreOfCurvature(center);
            result.centerOfCurvature = fromOcct(center);
        }
        return result;
    });
}

std::optional<ConicFrame> conicFrame(const Shape& edge)
{
    return guarded("the edge has no curve", [&]() -> std::optional<ConicFrame> {
        const BRepAdaptor_Curve curve(TopoDS::Edge(*edge));
        if (curve.GetType() == GeomAbs_Circle)
            return frameOf(curve.Circle());
        if (curve.GetType() == GeomAbs_Ellipse)
            return frameOf(curve.Ellipse());
        return std::nullopt;
    });
}

gsc::GSCPoint2D nearestParameters(const Shape& face, const Point& point)
{
    return guarded("the point cannot be projected onto the face", [&] {
        // This is the whole surface without the face's borders, so the parameters found may lie
        // outside the face.
        ShapeAnalysis_Surface surface(BRep_Tool::Surface(TopoDS::Face(*face)));
        const gp_Pnt2d parameters = surface.ValueOfUV(toOcct(point), linearTolerance);
        return gsc::GSCPoint2D{parameters.X(), parameters.Y()};
    });
}

gsc::GSCSurfaceEvaluation evaluateFace(const Shape& face, const gsc::GSCPoint2D& parameters)
{
    return guarded("the face has no normal there", [&] {
        BRepLProp_SLProps surface(BRepAdaptor_Surface(TopoDS::Face(*face)), parameters.u, parameters.v, withCurvature,
                                  derivativeTolerance);
        // The surface's normal ignores the face's orientation, so a reversed face needs it turned.
        // The curvatures change sign with it: 0 and -0.5 become 0 and 0.5, so the first is not
        // always the greater.
        const double side = face->Orientation() == TopAbs_REVERSED ? -1 : 1;
        gsc::GSCSurfaceEvaluation result{fromOcct(surface.Normal()) * side, normalized(fromOcct(surface.D1U()))};
        if (surface.IsCurvatureDefined()) {
            result.firstCurvature = side * surface.MaxCurvature();
            result.secondCurvature = side * surface.MinCurvature();
            // Where the surface bends alike in every direction, as on a plane or a sphere, there
            // are no principal directions to ask for, and the direction of growing u set above
            // stays.
            if (!surface.IsUmbilic()) {
                gp_Dir ofMaximum, ofMinimum;
                surface.CurvatureDirections(ofMaximum, ofMinimum);
                result.firstDirection = fromOcct(ofMaximum);
            }
        }
        // Taken last, because it depends on the final normal and first direction; the three then
        // form a right-handed frame.
        result.secondDirection = cross(result.normal, result.firstDirection);
        return result;
    });
}

Point faceCenter(const Shape& face)
{
    return guarded("the face has no centre", [&] {
        const ParameterBox box(TopoDS::Face(*face));
        const BRepAdaptor_Surface surface(TopoDS::Face(*face));
        // The middle is taken in parameters, not in space: a full cylinder with v from 0 to 10
        // gives the point at u = pi, v = 5, on its wall and not on its axis.
        return fromOcct(surface.Value((box.firstU + box.lastU) / 2, (box.firstV + box.lastV) / 2));
    });
}

std::optional<Segment> faceAxis(const Shape& face)
{
    return guarded("the face has no surface", [&]() -> std::optional<Segment> {
        const BRepAdaptor_Surface surface(TopoDS::Face(*face));
        if (surface.GetType() != GeomAbs_Cylinder && surface.GetType() != GeomAbs_Cone)
            return std::nullopt;
        const gp_Ax1 axis = surface.GetType() == GeomAbs_Cone ? surface.Cone().Axis() : surface.Cylinder().Axis();
        const Point origin = fromOcct(axis.Location()), direction = fromOcct(axis.Direction());
        const ParameterBox box(TopoDS::Face(*face));
        // On a cone v runs along the slanted side, so it cannot serve as a distance along the
        // axis: at a half-angle of 60 degrees, v = 10 is only 5 along it. Projecting a surface
        // point works for both kinds, and any u would do.
        const auto axisAt = [&](double v) {
            return origin + direction * dot(fromOcct(surface.Value(box.firstU, v)) - origin, direction);
        };
        return Segment{axisAt(box.firstV), axisAt(box.lastV)};
    });
}

MassProperties massProperties(const Shape& faces)
{
    return guarded("the area cannot be measured", [&] {
        GProp_GProps properties;
        BRepGProp::SurfaceProperties(*faces, properties);
        // With no density given, the mass of a surface is its area. The centroid of a curved face
        // may lie off the face.
        return MassProperties{properties.Mass(), fromOcct(properties.CentreOfMass())};
    });
}

} // namespace kvr::zolt::host::kernel
