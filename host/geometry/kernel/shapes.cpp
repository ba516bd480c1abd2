/*
 * Builds kernel shapes from points and curves, cuts, joins and moves existing ones, and for some
 * of them hands back a meshed description. Work that the kernel may refuse runs inside guarded,
 * which is given the message for that case. Edges are split and joined through bounded copies of
 * their curves, and faces through copies of their shapes, so that the shapes handed in can go on
 * being shared. Motion alone keeps state between calls: a map from each earlier motion to the
 * datum that follows it, which lets shapes moved together end up with equal locations.
 */
#include "host/geometry/kernel/evaluation.h"
#include "host/geometry/kernel/occt.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeEllipse.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopLoc_Datum3D.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <map>

namespace kvr::zolt::host::kernel {
namespace {

// Meshing writes to the shape, so callers pass one that they have just built or copied.
BodyDescription meshAndDescribe(const TopoDS_Shape& shape)
{
    return describe(shape, mesh(shape));
}

// Makes flat faces that share a vertex or an edge wherever their outlines do.
class PolygonMaker
{
public:
    // The outline needs three corners or more, which describePolygons checks, and is closed by the
    // step from its last corner to its first.
    TopoDS_Face face(const std::vector<Point>& outline)
    {
        const BRep_Builder builder;
        TopoDS_Wire wire;
        builder.MakeWire(wire);
        Point normal;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Point& next = outline[(i + 1) % outline.size()];
            builder.Add(wire, edge(cornerAt(outline[i]), cornerAt(next)));
            // Sums the cross products of a fan of triangles from the first corner, which gives a
            // normal twice as long as the area and holds for outlines with inward corners too. For
            // the square (0,0), (1,0), (1,1), (0,1) the four terms are 0, 1, 1 and 0 along z, so
            // the normal is (0,0,2): a counter-clockwise outline faces the viewer.
            normal = normal + cross(outline[i] - outline.front(), next - outline.front());
        }
        const gp_Dir up(normal.x, normal.y, normal.z);
        const gp_Vec along(toOcct(outline[0]), toOcct(outline[1]));
        return BRepBuilderAPI_MakeFace(gp_Pln(gp_Ax3(toOcct(outline[0]), up, along)), wire);
    }

private:
    using Corner = std::array<double, 3>;

    static Corner cornerAt(const Point& point) { return {point.x, point.y, point.z}; }

    // Each pair of corners has one stored edge, from the lesser corner to the greater in order of
    // x, y, z. A face that runs along it the other way gets the same edge reversed, so that two
    // neighbours share it.
    TopoDS_Shape edge(const Corner& from, const Corner& to)
    {
        if (to < from)
            return edge(to, from).Reversed();
        TopoDS_Edge& known = m_edges[{from, to}];
        if (known.IsNull())
            known = BRepBuilderAPI_MakeEdge(vertex(from), vertex(to));
        return known;
    }

    TopoDS_Vertex vertex(const Corner& corner)
    {
        TopoDS_Vertex& known = m_vertices[corner];
        if (known.IsNull())
            known = BRepBuilderAPI_MakeVertex({corner[0], corner[1], corner[2]});
        return known;
    }

    // Corners are compared exactly: two that differ by a rounding error make two vertices, and the
    // faces on them share no edge there.
    std::map<Corner, TopoDS_Vertex> m_vertices;
    std::map<std::pair<Corner, Corner>, TopoDS_Edge> m_edges;
};

// The edge spans the whole range of the curve, so a piece of a curve must be trimmed before it
// comes here.
Shape edgeOn(const Handle(Geom_Curve) & curve)
{
    return share(BRepBuilderAPI_MakeEdge(curve).Edge());
}

// A copy of the edge's curve in model coordinates, bounded as the edge is.
Handle(Geom_TrimmedCurve) curveOf(const Shape& edge)
{
    // The bounds are parameters of the curve itself. The edge's orientation plays no part, so the
    // copy runs the curve's way even where the edge is reversed.
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(*edge), first, last);
    // An edge may have 2D curves on its faces alone, such as the one at the pole of a sphere.
    if (!curve)
        throw GeometryError("the edge has no curve of its own");
    return new Geom_TrimmedCurve(curve, first, last);
}

// The edge's curve, turned where needed so that it starts at the end nearer to the given point.
// Only the copy from curveOf is reversed, and at equal distances it keeps its direction.
Handle(Geom_TrimmedCurve) curveFrom(const Point& start, const Shape& edge)
{
    const Handle(Geom_TrimmedCurve) curve = curveOf(edge);
    if (curve->EndPoint().Distance(toOcct(start)) < curve->StartPoint().Distance(toOcct(start)))
        curve->Reverse();
    return curve;
}

} // namespace

BodyDescription describePolygons(const std::vector<std::vector<Point>>& outlines)
{
    return guarded("the polygons make no faces", [&] {
        // One maker serves all outlines, since edges are shared only within it: the six squares of
        // a box give 12 edges and 8 vertices, not 24 of each.
        PolygonMaker maker;
        std::vector<Shape> faces;
        for (const std::vector<Point>& outline : outlines) {
            if (outline.size() < 3)
                throw GeometryError("a polygon needs three corners");
            faces.push_back(share(maker.face(outline)));
        }
        return meshAndDescribe(*makeCompound(faces));
    });
}

BodyDescription describePolyline(const std::vector<Point>& points)
{
    return guarded("the points make no wire", [&] {
        // The smallest closed polyline is a triangle of four points, A, B, C, A. Its last point is
        // then not added, as Close makes the edge from C back to the first vertex; adding it too
        // would repeat the corner.
        const bool closed = points.size() > 3 && points.front() == points.back();
        BRepBuilderAPI_MakePolygon polygon;
        for (std::size_t i = 0; i < points.size() - (closed ? 1 : 0); ++i)
            polygon.Add(toOcct(points[i]));
        if (closed)
            polygon.Close();
        return meshAndDescribe(polygon.Wire());
    });
}

BodyDescription describeCylinder(double radius, double height)
{
    return guarded("no cylinder has these measures",
                   [&] { return meshAndDescribe(BRepPrimAPI_MakeCylinder(radius, height).Shape()); });
}

BodyDescription describeSplitFace(const Shape& face, const Point& onPlane, const Point& normal)
{
    return guarded("the face cannot be split", [&] {
        // The knife is a square that reaches this far each way from onPlane, so it must span both
        // the gap to the face and the face itself. A distance of 3 and a size of 10 give 23, a
        // square 46 wide.
        const double reach = distanceTo(face, onPlane) + 2 * sizeOf(*face);
        // The face is split where it lies in its own location, and the pieces are put back in that location, so that
        // their faces and the edges that the split leaves whole keep one location, and move alike.
        const TopLoc_Location& location = face->Location();
        // The plane comes in model coordinates, so it is taken back by the face's location to meet
        // the unplaced copy. For a face placed 5 up in z, a plane at z = 7 cuts the copy at z = 2.
        const gp_Pln plane = gp_Pln(toOcct(onPlane), gp_Dir(normal.x, normal.y, normal.z))
                                 .Transformed(location.Transformation().Inverted());
        TopTools_ListOfShape faces, knives;
        // Splitting and meshing write to the shapes, which copies of the body and the undo history share.
        faces.Append(BRepBuilderAPI_Copy(face->Located(TopLoc_Location())).Shape());
        knives.Append(BRepBuilderAPI_MakeFace(plane, -reach, reach, -reach, reach).Face());
        BRepAlgoAPI_Splitter splitter;
        // The result holds pieces of the arguments alone; the knife cuts but leaves no face of its
        // own.
        splitter.SetArguments(faces);
        splitter.SetTools(knives);
        splitter.Build();
        return meshAndDescribe(splitter.Shape().Moved(location));
    });
}

Shape makeVertex(const Point& position)
{
    return share(BRepBuilderAPI_MakeVertex(toOcct(position)).Vertex());
}

Shape makeSegment(const Point& start, const Point& end)
{
    return guarded("a line needs two different points",
                   [&] { return share(BRepBuilderAPI_MakeEdge(toOcct(start), toOcct(end)).Edge()); });
}

Shape makeArc(const Point& start, const Point& through, const Point& end)
{
    return guarded("no arc passes through these points",
                   [&] { return edgeOn(GC_MakeArcOfCircle(toOcct(start), toOcct(through), toOcct(end)).Value()); });
}

Shape makeCircle(const Point& start, const Point& opposite)
{
    return guarded("no circle passes through these points", [&] {
        const gp_Pnt center = toOcct((start + opposite) * 0.5);
        // The vector to start is also the x direction of the circle's axes, where its parameter is
        // 0, so the edge begins and ends at start. From (4,0,0) and (0,0,0) come the center
        // (2,0,0) and the radius 2.
        const gp_Vec radius(center, toOcct(start));
        return share(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(center, gp::DZ(), radius), radius.Magnitude())).Edge());
    });
}

Shape makeEllipse(const Point& center, const Point& majorEnd, const Point& minorEnd)
{
    // The kernel makes no ellipse whose major radius is less than its minor one, so the ends are
    // swapped. The second call cannot swap again, as the comparison is strict.
    if (length(majorEnd - center) < length(minorEnd - center))
        return makeEllipse(center, minorEnd, majorEnd);
    return guarded("no ellipse has these axes",
                   [&] { return edgeOn(GC_MakeEllipse(toOcct(majorEnd), toOcct(minorEnd), toOcct(center)).Value()); });
}

Shape makeSpline(const std::vector<Point>& through)
{
    return guarded("no spline passes through these points", [&] {
        // The kernel's array counts from 1, the vector from 0.
        const Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, static_cast<int>(through.size()));
        for (int i = 1; i <= points->Length(); ++i)
            points->SetValue(i, toOcct(through[i - 1]));
        // False asks for an open curve, not a periodic one.
        GeomAPI_Interpolate interpolation(points, false, linearTolerance);
        interpolation.Perform();
        return edgeOn(interpolation.Curve());
    });
}

// The shapes go in as they are, not copied, so faces that share edges still share them inside the
// compound.
Shape makeCompound(const std::vector<Shape>& shapes)
{
    const BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const Shape& shape : shapes)
        builder.Add(compound, *shape);
    return share(compound);
}

Shape reversedFace(const Shape& face)
{
    return share(face->Reversed());
}

std::array<Shape, 2> splitEdge(const Shape& edge, const Point& at)
{
    return guarded("the edge cannot be split there", [&] {
        const Handle(Geom_TrimmedCurve) curve = curveOf(edge);
        // This parameter fits the curve above as well, since trimming keeps the parameters of the
        // edge's curve.
        const double parameter = nearestParameter(edge, at);
        // A split at an end would leave one piece with no length.
        for (const gp_Pnt& end : {curve->StartPoint(), curve->EndPoint()}) {
            if (end.Distance(curve->Value(parameter)) < linearTolerance)
                throw GeometryError("an edge cannot be split at its end");
        }
        return std::array{edgeOn(new Geom_TrimmedCurve(curve, curve->FirstParameter(), parameter)),
                          edgeOn(new Geom_TrimmedCurve(curve, parameter, curve->LastParameter()))};
    });
}

Shape joinEdges(const Shape& first, const Shape& second, const Point& joint)
{
    return guarded("the edges cannot be joined", [&] {
        const Handle(Geom_TrimmedCurve) before = curveFrom(joint, first);
        // curveFrom starts both curves at the joint. Turning the first makes the two run on from
        // each other: edges A to J and B to J become A to J and J to B.
        before->Reverse();
        const Handle(Geom_TrimmedCurve) after = curveFrom(joint, second);
        const Point start = fromOcct(before->StartPoint()), end = fromOcct(after->EndPoint());
        const auto isLine = [](const Shape& edge) {
            return BRepAdaptor_Curve(TopoDS::Edge(*edge)).GetType() == GeomAbs_Line;
        };
        // Two lines that go straight on become one line again, not a spline. Lines that double
        // back on themselves have an angle of pi between them and do not pass.
        if (isLine(first) && isLine(second) && angleBetween(joint - start, end - joint) < linearTolerance)
            return makeSegment(start, end);

        // The tolerance is widened by the gap at the joint, so that ends that do not quite meet
        // are still joined. True puts the second curve after the first where it would fit at both
        // ends, as with two half circles.
        GeomConvert_CompCurveToBSplineCurve joined(before);
        if (!joined.Add(after, linearTolerance + before->EndPoint().Distance(after->StartPoint()), true))
            throw GeometryError("the edges do not meet");
        return edgeOn(joined.BSplineCurve());
    });
}

Shape joinFaces(const Shape& first, const Shape& second)
{
    return guarded("the faces cannot be joined", [&] {
        // Two faces can be unified only across an edge that they share, so sewing first makes one
        // edge of the two along their common border. It works on copies, to leave the originals
        // alone.
        BRepBuilderAPI_Sewing sewing(linearTolerance);
        sewing.Add(BRepBuilderAPI_Copy(*first).Shape());
        sewing.Add(BRepBuilderAPI_Copy(*second).Shape());
        sewing.Perform();
        // False keeps the border's edges apart even where they would run on as one; true merges
        // the faces.
        ShapeUpgrade_UnifySameDomain unifier(sewing.SewedShape(), false, true);
        unifier.Build();
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(unifier.Shape(), TopAbs_FACE, faces);
        // Faces that do not touch or lie on different surfaces are still two here.
        if (faces.Extent() != 1)
            throw GeometryError("the faces do not lie on one surface");
        return share(faces(1));
    });
}

namespace {

// The datum of a motion. Where a shape's location begins with one, the next motion takes its place, where the kernel
// would add another to the location, so that a body moved a thousand times is as quick to handle as one never moved.
class MotionDatum : public TopLoc_Datum3D
{
public:
    using TopLoc_Datum3D::TopLoc_Datum3D;
};

const MotionDatum* motionDatumOf(const TopLoc_Location& location)
{
    // An identity location has no first datum to ask for. A datum raised to another power, such as
    // an inverse, does not stand for a motion as it was made, so it is not replaced.
    if (location.IsIdentity() || location.FirstPower() != 1)
        return nullptr;
    return dynamic_cast<const MotionDatum*>(location.FirstDatum().get());
}

} // namespace

// Each earlier motion is followed by one new datum, the same for every shape and location that this motion moves from
// there.
struct Motion::Followers
{
    struct Follower
    {
        Handle(TopLoc_Datum3D) earlier; // kept, so that no other datum takes its address while this motion lasts
        TopLoc_Location location;
    };

    // Puts this motion before a location. A body moved by 2 and then by 3 along x gets one datum
    // of 5 in place of the first, followed by the rest of its location.
    TopLoc_Location follow(const TopLoc_Location& location)
    {
        const MotionDatum* earlier = motionDatumOf(location);
        // Null is the key for locations that begin with no motion. Later calls with the same key
        // find the stored datum; a new one each time would make equal placements compare as
        // different.
        auto [follower, fresh] = byEarlier.try_emplace(earlier);
        if (fresh && earlier)
            follower->second = {location.FirstDatum(),
                                TopLoc_Location(new MotionDatum(transform * earlier->Transformation()))};
        else if (fresh)
            follower->second = {nullptr, TopLoc_Location(new MotionDatum(transform))};
        return follower->second.location * (earlier ? location.NextLocation() : location);
    }

    gp_Trsf transform;
    std::map<const MotionDatum*, Follower> byEarlier;
};

Motion::Motion(const gsc::GSCMatrix& matrix) : m_followers(std::make_shared<Followers>())
{
    // Directions are scaled to length 1 and column 1 is not read, since the y axis follows from z
    // and x. A scale or a mirroring in the matrix would thus be lost.
    const auto direction = [&](std::size_t index) { return gp_Dir(toOcct(column(matrix, index)).XYZ()); };
    m_followers->transform.SetDisplacement(gp::XOY(), gp_Ax3(toOcct(column(matrix, 3)), direction(2), direction(0)));
}

// Though const, this may add to the map, which copies of the motion share, so they must not be
// used from several threads at once.
Shape Motion::operator()(const Shape& shape) const
{
    // The location from follow already includes the shape's own, so it replaces that one. False
    // keeps the kernel from raising an error where the transformation's scale strays from 1.
    return share(shape->Located(m_followers->follow(shape->Location()), false));
}

Location Motion::operator()(const Location& location) const
{
    // A null location counts as the identity; the result is never null.
    return std::make_shared<const TopLoc_Location>(m_followers->follow(location ? *location : TopLoc_Location()));
}

Shape located(const Shape& shape, const Location& location)
{
    // Moved puts the placement before the shape's own location, and without a placement the very
    // same shape is returned.
    return location ? share(shape->Moved(*location, false)) : shape;
}

} // namespace kvr::zolt::host::kernel
