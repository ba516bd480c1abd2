// Runs the real program on BREP files that Open CASCADE writes of an edge on each kind of curve, a face bounded by each
// kind of 2D curve and a face on each kind of surface, each of their numbers set in turn to numbers out of range and to
// a word that is none: each gives a model, a told loss or one line, in a moment.

#include "tests/app/reading.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Hyperbola.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom2d_Parabola.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Poly_Polygon3D.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Pln.hxx>
#include <gp_Quaternion.hxx>

#include <gmock/gmock.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

using kvr::zolt::test::ChildRun;
using kvr::zolt::test::inParallel;
using kvr::zolt::test::isModel;
using kvr::zolt::test::isRefusal;
using kvr::zolt::test::Mutant;
using kvr::zolt::test::readWithHost;
using kvr::zolt::test::replaced;
using kvr::zolt::test::sanitizerSlowdown;
using kvr::zolt::test::shortOfTheKernel;
using kvr::zolt::test::sweepEvery;

const gp_Ax2 frame(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
const gp_Ax22d frame2d(gp_Pnt2d(0, 0), gp_Dir2d(1, 0), gp_Dir2d(0, 1));

TColgp_Array1OfPnt points(std::initializer_list<gp_Pnt> given)
{
    TColgp_Array1OfPnt array(1, static_cast<int>(given.size()));
    int i = 1;
    for (const gp_Pnt& point : given)
        array(i++) = point;
    return array;
}

TColgp_Array1OfPnt2d points2d(std::initializer_list<gp_Pnt2d> given)
{
    TColgp_Array1OfPnt2d array(1, static_cast<int>(given.size()));
    int i = 1;
    for (const gp_Pnt2d& point : given)
        array(i++) = point;
    return array;
}

// Knots 0 and 1 of multiplicity `ends`, and 0.5 once between them.
struct Knots
{
    explicit Knots(int ends) : values(1, 3), multiplicities(1, 3)
    {
        values.SetValue(1, 0), values.SetValue(2, 0.5), values.SetValue(3, 1);
        multiplicities.SetValue(1, ends), multiplicities.SetValue(2, 1), multiplicities.SetValue(3, ends);
    }
    TColStd_Array1OfReal values;
    TColStd_Array1OfInteger multiplicities;
};

TColStd_Array1OfReal weights(std::initializer_list<double> given)
{
    TColStd_Array1OfReal array(1, static_cast<int>(given.size()));
    int i = 1;
    for (const double weight : given)
        array(i++) = weight;
    return array;
}

std::string written(const TopoDS_Shape& shape)
{
    std::ostringstream text;
    BRepTools::Write(shape, text);
    return text.str();
}

// An edge on the curve over its parameters from `first` to `last`, the curve kept as it is given.
TopoDS_Shape edgeOn(const Handle(Geom_Curve) & curve, double first, double last)
{
    TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(curve, first, last);
    BRep_Builder().UpdateEdge(edge, curve, 1e-7);
    return edge;
}

const Handle(Geom_Plane) plane = new Geom_Plane(gp_Pln(frame));

// A face of the plane z = 0 bounded by the 2D curve over its parameters from `first` to `last` and, where that does not
// close, by two lines back to its start through a corner off to one side.
TopoDS_Shape faceWithin(const Handle(Geom2d_Curve) & curve, double first, double last)
{
    const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(curve, plane, first, last);
    BRepBuilderAPI_MakeWire wire(edge);
    const gp_Pnt2d start = curve->Value(first), end = curve->Value(last);
    if (start.Distance(end) > 1e-7) {
        TopoDS_Vertex from, to;
        TopExp::Vertices(edge, from, to);
        const gp_XY chord = end.XY() - start.XY();
        const gp_Pnt2d corner((start.XY() + end.XY()) / 2 + gp_XY(-chord.Y(), chord.X()));
        const TopoDS_Vertex aside = BRepBuilderAPI_MakeVertex(plane->Value(corner.X(), corner.Y()));
        for (const auto& [a, b, p, q] : {std::tuple{end, corner, to, aside}, std::tuple{corner, start, aside, from}}) {
            const Handle(Geom2d_TrimmedCurve) side = GCE2d_MakeSegment(a, b);
            wire.Add(BRepBuilderAPI_MakeEdge(side, plane, p, q, side->FirstParameter(), side->LastParameter()));
        }
    }
    TopoDS_Shape face = BRepBuilderAPI_MakeFace(plane, wire.Wire(), true);
    BRepLib::BuildCurves3d(face);
    return face;
}

// A face on the surface over its parameters, the surface kept as it is given.
TopoDS_Shape faceOn(const Handle(Geom_Surface) & surface, double u0, double u1, double v0, double v1)
{
    TopoDS_Face face = BRepBuilderAPI_MakeFace(surface, u0, u1, v0, v1, 1e-7);
    BRep_Builder().UpdateFace(face, surface, TopLoc_Location(), 1e-7);
    return face;
}

// An edge from (0, 0, 0) by (5, 1, 0) to (10, 0, 0) stored as a 3D polygon alone, without a curve.
TopoDS_Shape alongPolygon()
{
    const BRep_Builder builder;
    TopoDS_Edge edge;
    builder.MakeEdge(edge);
    builder.Add(edge, BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Vertex().Oriented(TopAbs_FORWARD));
    builder.Add(edge, BRepBuilderAPI_MakeVertex(gp_Pnt(10, 0, 0)).Vertex().Oriented(TopAbs_REVERSED));
    builder.UpdateEdge(edge, new Poly_Polygon3D(points({{0, 0, 0}, {5, 1, 0}, {10, 0, 0}})));
    return edge;
}

// A thread: a strip of a cylinder between two 2D lines that run round it `turns` times, 1 wide and 2 apart a turn.
TopoDS_Shape thread(double turns)
{
    const Handle(Geom_CylindricalSurface) cylinder = new Geom_CylindricalSurface(frame, 5);
    const double along = 2 * M_PI * turns, rise = 2 * turns;
    const gp_Pnt2d corners[] = {{0, 0}, {along, rise}, {along, rise + 1}, {0, 1}};
    BRepBuilderAPI_MakeWire wire;
    for (int i = 0; i < 4; ++i) {
        const Handle(Geom2d_TrimmedCurve) side = GCE2d_MakeSegment(corners[i], corners[(i + 1) % 4]);
        wire.Add(BRepBuilderAPI_MakeEdge(side, cylinder));
    }
    TopoDS_Shape face = BRepBuilderAPI_MakeFace(cylinder, wire.Wire(), true);
    BRepLib::BuildCurves3d(face);
    return face;
}

// A turn of 0.5 about (1, 1, 1) and a shift.
TopLoc_Location placement()
{
    gp_Trsf transformation;
    transformation.SetTransformation(gp_Quaternion(gp_Vec(1, 1, 1), 0.5), gp_Vec(10, 20, 30));
    return transformation;
}

TopoDS_Shape beside(const TopoDS_Shape& first, const TopoDS_Shape& second)
{
    TopoDS_Compound both;
    BRep_Builder().MakeCompound(both);
    BRep_Builder().Add(both, first);
    BRep_Builder().Add(both, second);
    return both;
}

struct Kind
{
    std::string name;
    TopoDS_Shape shape;
};

std::vector<Kind> kinds()
{
    const Handle(Geom_Curve) circle = new Geom_Circle(frame, 5);
    const Handle(Geom2d_Curve) circle2d = new Geom2d_Circle(frame2d, 5);
    const Handle(Geom_Curve) line = new Geom_Line(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0));
    const Knots cubic(4);
    const TColgp_Array1OfPnt poles = points({{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 1, 0}, {4, 0, 2}});
    const TColgp_Array1OfPnt2d poles2d = points2d({{0, 0}, {1, 2}, {2, 3}, {3, 2}, {4, 0}});
    TColgp_Array2OfPnt patch(1, 2, 1, 2);
    patch(1, 1) = {0, 0, 0}, patch(1, 2) = {0, 1, 0}, patch(2, 1) = {1, 0, 0}, patch(2, 2) = {1, 1, 1};
    TColStd_Array2OfReal patchWeights(1, 2, 1, 2);
    patchWeights.Init(1), patchWeights(2, 2) = 2;
    const Knots linear(2);
    TColStd_Array1OfReal ends(1, 2);
    ends(1) = 0, ends(2) = 1;
    TColStd_Array1OfInteger twice(1, 2);
    twice.Init(2);
    const double turn = 2 * M_PI;
    return {
        {"line", edgeOn(line, -2, 3)},
        {"circle", edgeOn(circle, 0, 2)},
        {"ellipse", edgeOn(new Geom_Ellipse(frame, 5, 3), 0, turn)},
        {"parabola", edgeOn(new Geom_Parabola(frame, 2), -3, 3)},
        {"hyperbola", edgeOn(new Geom_Hyperbola(frame, 5, 3), -1, 1)},
        {"bezier", edgeOn(new Geom_BezierCurve(poles, weights({1, 2, 1, 2, 1})), 0, 1)},
        {"bspline",
         edgeOn(new Geom_BSplineCurve(poles, weights({1, 2, 1, 2, 1}), cubic.values, cubic.multiplicities, 3), 0, 1)},
        {"trimmed", edgeOn(new Geom_TrimmedCurve(circle, 0, 3), 0.5, 2.5)},
        {"offset", edgeOn(new Geom_OffsetCurve(circle, 2, gp_Dir(0, 0, 1)), 0, 2)},

        {"line2d", faceWithin(new Geom2d_Line(gp_Pnt2d(0, 0), gp_Dir2d(1, 1)), 0, 4)},
        {"circle2d", faceWithin(circle2d, 0, turn)},
        {"ellipse2d", faceWithin(new Geom2d_Ellipse(frame2d, 5, 3), 0, 3)},
        {"parabola2d", faceWithin(new Geom2d_Parabola(frame2d, 2), -3, 3)},
        {"hyperbola2d", faceWithin(new Geom2d_Hyperbola(frame2d, 5, 3), -1, 1)},
        {"bezier2d", faceWithin(new Geom2d_BezierCurve(poles2d), 0, 1)},
        {"bspline2d",
         faceWithin(new Geom2d_BSplineCurve(poles2d, weights({1, 2, 1, 2, 1}), cubic.values, cubic.multiplicities, 3),
                    0, 1)},
        {"trimmed2d", faceWithin(new Geom2d_TrimmedCurve(circle2d, 0, 3), 0.5, 2.5)},
        {"offset2d", faceWithin(new Geom2d_OffsetCurve(circle2d, 1), 0, turn)},

        {"plane", faceOn(plane, -1, 2, -3, 4)},
        {"cylinder", faceOn(new Geom_CylindricalSurface(frame, 5), 0, 3, 0, 4)},
        {"cone", faceOn(new Geom_ConicalSurface(frame, 0.5, 2), 0, 3, 0, 4)},
        {"sphere", faceOn(new Geom_SphericalSurface(frame, 5), 0, 3, -1, 1)},
        {"torus", faceOn(new Geom_ToroidalSurface(frame, 5, 2), 0, 3, 0, 3)},
        {"extrusion", faceOn(new Geom_SurfaceOfLinearExtrusion(circle, gp_Dir(0, 0.6, 0.8)), 0, 3, 0, 4)},
        {"revolution", faceOn(new Geom_SurfaceOfRevolution(new Geom_TrimmedCurve(line, 1, 4),
                                                           gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0))),
                              0, 3, 1, 4)},
        {"beziersurface", faceOn(new Geom_BezierSurface(patch, patchWeights), 0, 1, 0, 1)},
        {"bsplinesurface",
         faceOn(new Geom_BSplineSurface(patch, patchWeights, ends, ends, twice, twice, 1, 1), 0, 1, 0, 1)},
        {"trimmedsurface",
         faceOn(new Geom_RectangularTrimmedSurface(new Geom_CylindricalSurface(frame, 5), 0., 3., 0., 4.), 0.5, 2.5, 1,
                3)},
        {"offsetsurface", faceOn(new Geom_OffsetSurface(plane, 2), -1, 2, -3, 4)},
        {"located", faceOn(plane, -1, 2, -3, 4).Moved(placement())},
        {"besidevertex", beside(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)), edgeOn(circle, 0, 2))},
    };
}

// Every number of the file after its version line, set to each of `values` in turn.
std::vector<Mutant> mutantsOf(const Kind& kind)
{
    static const std::vector<std::string> values{"0", "-1", "1e300", "-1e300", "nan", "x"};
    static const std::regex number(R"([-+]?[0-9]+(\.[0-9]*)?(e[-+]?[0-9]+)?)");
    const std::string text = written(kind.shape);
    const auto original = std::make_shared<const std::string>(text);
    const std::size_t start = text.find('\n', text.find("CASCADE Topology"));
    std::vector<Mutant> mutants;
    for (auto word = std::sregex_iterator(text.begin() + static_cast<long>(start), text.end(), number);
         word != std::sregex_iterator(); ++word) {
        const auto at = static_cast<std::size_t>(word->position()) + start;
        const auto size = static_cast<std::size_t>(word->length());
        const bool whole = (at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]))) &&
                           (at + size == text.size() || std::isspace(static_cast<unsigned char>(text[at + size])));
        if (!whole)
            continue;
        const std::size_t line = text.rfind('\n', at) + 1;
        for (const std::string& value : values) {
            if (value == word->str())
                continue;
            mutants.push_back({fmt::format("{}: {} for {} at column {} of \"{}\"", kind.name, value, word->str(),
                                           at - line + 1, text.substr(line, text.find('\n', at) - line)),
                               replaced(original, at, size, value)});
        }
    }
    return mutants;
}

// Every so many mutants of all the kinds are run, from a fixed start, so that a failure can be repeated; the
// environment's BREP_SWEEP_EVERY=1 runs them all.
TEST(BrepMutations, EveryNumberOutOfRangeGivesAModelOrOneLine)
{
    std::vector<Mutant> mutants;
    for (const Kind& kind : kinds()) {
        std::vector<Mutant> more = mutantsOf(kind);
        mutants.insert(mutants.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    sweepEvery(mutants, "BREP_SWEEP", 50, ".brep", shortOfTheKernel);
}

// A file of a kind changed where `pattern` first matches ("^$" leaves it as it is written), and what it must give: a
// refusal that says `refusal`, or a model with a warning that `warning` finds, or none, and counts that `stats`
// matches where it is given.
struct Change
{
    std::string kind;
    std::string pattern;
    std::string by;
    std::string refusal;
    std::string warning;
    std::string stats;
};

// The kinds of the sweep, and a thread, whose borders run round their cylinder many times, an edge stored as a polygon
// alone, a box, a cone of radius 6 and height 10, the box with a hole of radius 3 through it, and the box beside a
// cylinder of radius 5 and height 10 placed at (10, 20, 30). Their numbers are not swept yet: with the degree, a knot
// or a multiplicity of the thread's B-spline curves in space changed, the read takes up to 4 s.
std::vector<Kind> seeds()
{
    std::vector<Kind> all = kinds();
    all.push_back({"thread", thread(30)});
    all.push_back({"polygon", alongPolygon()});
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 20, 30).Shape();
    all.push_back({"box", box});
    all.push_back({"conesolid", BRepPrimAPI_MakeCone(6, 0, 10).Shape()});
    const TopoDS_Shape hole = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 10, -1), gp_Dir(0, 0, 1)), 3, 32).Shape();
    all.push_back({"cutbox", BRepAlgoAPI_Cut(box, hole).Shape()});
    gp_Trsf shift;
    shift.SetTranslation(gp_Vec(10, 20, 30));
    all.push_back({"placedcylinder", beside(box, BRepPrimAPI_MakeCylinder(5, 10).Shape().Moved(shift))});
    return all;
}

std::string changed(const Change& change)
{
    for (const Kind& kind : seeds()) {
        if (kind.name != change.kind)
            continue;
        const std::string text = written(kind.shape);
        const std::regex pattern(change.pattern);
        if (change.pattern != "^$" && !std::regex_search(text, pattern))
            ADD_FAILURE() << change.pattern << " is nowhere in the " << kind.name << " as written:\n" << text;
        return std::regex_replace(text, pattern, change.by, std::regex_constants::format_first_only);
    }
    ADD_FAILURE() << "no kind " << change.kind;
    return {};
}

// What the edges hold as the reader read them: how far and how many times round they run along their curves, the
// curves that the reader could not make, and a polygon in place of a curve; and the shapes as it names them, by an
// orientation that it does not know, and the root placed by a location that the file ends before. Each seed opens
// as it is written.
TEST(BrepMutations, EdgesAreJudgedByWhatTheReaderMadeOfThem)
{
    const std::string cylinderBorder = R"(\n2  2 1 0 0 3\n)";
    // Each of them as the kernel alone counts it, but for an edge that shrinks to a point, as at the cone's apex, which
    // is not drawn.
    const std::string box = R"(bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=2200\n)";
    const std::string cutbox = R"(bodies=1 faces=7 edges=15 vertices=10 triangles=\d+ area=2708\.5\d*\n)";
    const auto told = [](const std::string& kind, int faces) {
        return fmt::format("^warning: 1 of the {} faces of a body of '{}\\d+' are meshed to areas more than 2% from "
                           "their own, and are drawn so\n$",
                           faces, kind);
    };
    const std::string conesolidTold = told("conesolid", 2);
    const std::string cutboxTold = told("cutbox", 7);
    const std::string circleBorder = R"(\n2  1 1 0 0 6.28318530717959\n)";
    std::vector<Change> changes{
        // A 2D line run 160 times round a cylinder, which the mesher would take minutes over.
        {"cylinder", cylinderBorder, "\n2  2 1 0 -1000 3\n",
         "shape 5 goes 159 times more round its 2D curve or its surface than along its curve in space"},
        {"cylinder", cylinderBorder, "\n2  2 1 0 -6.4 3\n"},
        {"circle2d", circleBorder, "\n2  1 1 0 -1e5 6.28318530717959\n",
         "shape 2 goes 1.59e+04 times more round its 2D curve or its surface than along its curve in space"},
        // A border run along its 2D curve from -1e300, which the kernel takes for infinite and on which Open CASCADE
        // alone meshes past 15 s, is read without that 2D curve: the disc of radius 5 is drawn whole, from its
        // curve in space.
        {"circle2d", circleBorder, "\n2  1 1 0 -1e300 6.28318530717959\n", "",
         "^warning: shape 2 of the BREP file runs along its 2D curve as far as -1e\\+300, which the kernel takes for "
         "infinite, and the shape is read without it\n$",
         R"(bodies=1 faces=1 edges=1 vertices=1 triangles=\d+ area=78\.\d+\n)"},
        // An edge whose flags say that it runs as far along each of its curves, run along its ellipse in space as far
        // as 1e300, is read along it as far as along its 2D curve, from 0 to 3, as Open CASCADE alone meshes it (1
        // face of an area of 70.93 by its triangles, 71.03 exact).
        {"ellipse2d", R"(\n1  1 0 0 3\n)", "\n1  1 0 0 1e300\n", "",
         "^warning: shape 3 of the BREP file runs along its curve as far as 1e\\+300, which the kernel takes for "
         "infinite, and is read along it as far as along its 2D curves, as its flags say that it runs\n$",
         R"(bodies=1 faces=1 edges=3 vertices=3 triangles=\d+ area=70\.9\d*\n)"},
        // A cylinder trimmed round its axis at a bound that is no number, which its reader takes, and which Open
        // CASCADE alone meshes as it meshes the face trimmed at numbers (an area of 19.99 by its triangles).
        {"trimmedsurface", R"(\n10 0 3 0 4\n)", "\n10 nan 3 0 4\n", "", "",
         R"(bodies=1 faces=1 edges=4 vertices=4 triangles=\d+ area=19\.99\d*\n)"},
        // A patch whose corner (1, 1, 1) weighs 1e300 against 1 is all but that corner: its exact area is 0, it gives
        // neither points nor normals at its other corners, and Open CASCADE alone meshes it between its corners, 1.41,
        // where the triangles stand in for its normals.
        {"beziersurface", R"(\n1 0 0  1 1 1 1  2 \n)", "\n1 0 0  1 1 1 1  1e300 \n", "",
         "^warning: the face of a body of 'beziersurface\\d+' is meshed to an area more than 2% from its own, and is "
         "drawn so\n$",
         R"(bodies=1 faces=1 edges=4 vertices=4 triangles=\d+ area=1\.41\d*\n)"},
        // A curve in space is sampled once, however many times it is run round.
        {"circle", R"(\n1  1 0 0 2\n)", "\n1  1 0 -1e5 2\n"},
        // A circle of a radius below 0, which the kernel does not make.
        {"besidevertex", R"( 1 0 5\n)", " 1 0 -5\n", "",
         "shape 4 of the BREP file is an edge with no curve that can be made, and is not drawn"},
        // A 2D curve that the reader takes no words for, so that the next is a flat ellipse, which the healing of the
        // face that then lacks a border on its surface would intersect without end: the border is read without it,
        // and the face is drawn, of which Open CASCADE alone meshes nothing.
        {"cone", R"(\n1 3 0 0 1 \n1 0 4 1 0 \n)", "\n-1 3 0 0 1 \n1 0 4 1 0 \n", "",
         "the 2D curve of shape 8 of the BREP file has a semi-axis of 0 mm, flat beside its other of 1 mm, and the "
         "shape is read without it\n$",
         R"(bodies=1 faces=1 edges=4 vertices=4 triangles=\d+ area=35\.5\d*\n)"},

        // An edge stored as a 3D polygon alone, of which the kernel alone reads 1 edge and 2 vertices, is drawn along
        // the polygon; a polygon of one node has nothing to be drawn along, and the vertices are drawn without it.
        {"polygon", "^$", "", "", "", R"(bodies=1 faces=0 edges=1 vertices=2 triangles=0 area=0\n)"},
        {"polygon", R"(\n3 0\n0\n0 0 0 5 1 0 10 0 0 \n)", "\n1 0\n0\n0 0 0 \n", "",
         "^warning: shape 3 of the BREP file is an edge with no curve that can be made, and is not drawn\n$",
         R"(bodies=1 faces=0 edges=0 vertices=2 triangles=0 area=0\n)"},

        // The root's location, the last number that the reader reads, which its stream reads as 0, no location, where
        // the word is none, and leaves unset where the file ends before it: the kernel alone reads the box whole, 6
        // faces, 12 edges, 8 vertices and an area of 2200. Without the root's word, it reads what was never set.
        {"box", R"(\n\+1 0 $)", "\n+1", "", "", box},
        {"box", R"(\n\+1 0 $)", "\n+1 \n", "", "", box},
        {"box", R"(\n\+1 0 $)", "\n+1 x", "", "", box},
        {"box", R"(\n\+1 0 $)", "\n", "the BREP file is damaged or incomplete"},

        // A sub-shape named by an orientation other than + - i e, which the reader leaves as it made it, forward, as
        // the kernel alone does. An edge that starts at both its vertices still holds both, and where that costs its
        // faces no area, the model is drawn untold. A cone's base that runs round the wrong way, which the kernel alone
        // leaves unmeshed beside its side's 219.5 and takes for an exact area of -113.1 (106.7 in all), is meshed
        // after healing, and told; and so is a hole whose wire runs along its seam twice the same way, meshed round
        // once (2708.5 in all) where its exact area is twice its own (the kernel alone's 3274.4 in all).
        {"line", R"( -2 0 \*)", " x2 0 *", "", "", R"(bodies=1 faces=0 edges=1 vertices=2 triangles=0 area=0\n)"},
        {"conesolid", R"(\n-7 0 \*)", "\nx7 0 *", "", conesolidTold,
         R"(bodies=1 faces=2 edges=2 vertices=2 triangles=\d+ area=332\.6\d*\n)"},
        {"cutbox", R"(\+11 0 -6 0 \*)", "+11 0 x6 0 *", "", cutboxTold, cutbox},
        {"cutbox", R"(-44 0 \+43 0 \*)", "x44 0 +43 0 *", "", "", cutbox},

        // A cylinder placed beside the box at 1e300 mm, which Open CASCADE alone meshes there, where no display draws
        // it: the box is drawn as the kernel alone draws it.
        {"placedcylinder", R"( 10 \n)", " 1e300 \n", "",
         "^warning: 3 of the 3 faces of a body of 'placedcylinder\\d+' could not be kept in single precision and are "
         "not drawn\n",
         box},
    };
    for (const Kind& kind : seeds())
        changes.push_back({kind.name, "^$", ""});

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("BrepEdges_{}", getpid());
    std::filesystem::create_directories(folder);
    std::vector<std::string> failures(changes.size());
    inParallel(changes.size(), [&](std::size_t job) {
        const Change& change = changes[job];
        const std::string file = fmt::format("{}{}.brep", change.kind, job);
        std::ofstream(folder / file, std::ios::binary) << changed(change);
        const ChildRun run = readWithHost(file, folder);
        const bool asExpected =
            change.refusal.empty()
                ? isModel(run) && !run.out.starts_with("bodies=0") &&
                      (change.warning.empty() ? run.err.empty()
                                              : std::regex_search(run.err, std::regex(change.warning))) &&
                      (change.stats.empty() || std::regex_match(run.out, std::regex(change.stats)))
                : isRefusal(run, file) && run.err.find(change.refusal) != std::string::npos;
        if (!asExpected)
            failures[job] = file + ": " + run.describe();
        // Each takes under a second of processor time on a quiet machine, and up to twice that beside the rest of
        // the suite on shared cores.
        else if (run.processor > std::chrono::seconds(2) * sanitizerSlowdown)
            failures[job] = fmt::format("{}: {:.2f} s of processor time", file, run.processor.count());
    });
    std::filesystem::remove_all(folder);
    std::erase(failures, "");
    EXPECT_THAT(failures, testing::IsEmpty());
}

// A box of 10 by 20 by 30 with one more entry at the end of a table of its 24 2D curves, 12 curves or 6 surfaces, which
// `used` has the box's first edge, or its first face, take in place of its own. The reader builds every entry, and a
// bound of a trimmed curve that is not finite is refused wherever it stands, as the reader never ends the building of
// a line so trimmed: the rest is judged for what the mesher, the sampling of edges and the display make of it, which
// they never meet in an entry that no shape names.
TEST(BrepMutations, JudgesTheGeometryThatTheShapesName)
{
    struct Entry
    {
        std::string name, table, entry, refusal;
        int added = 1;
        // The number by which the shape names the last entry added: the reader's tables hold every entry that it
        // could not make as one.
        int named = 0;
        // Where the entry is not refused, the warning that the used file gives, and its stats where they are not the
        // box's.
        std::string warning, stats;
    };
    const std::string frame = "0 0 0 0 0 1 1 0 0 0 1 0 ";
    const std::string frame2d = "0 0 1 0 0 1 ";
    // An entry that the kernel cannot take is left out of the shape that names it: the first edge is read without its
    // curve, or without its 2D curve on the first face, and the first face without its surface, which is then not
    // meshed. Open CASCADE alone meshes the box whole but for the flat ellipse's face and the sphere's, and its
    // triangles of the circle's edge are not numbers (6 faces of an area of 2200, 5 of 1600 for those two).
    const std::string readWithout = " of the BREP file has a {}, and the shape is read without it";
    const auto without = [&](const std::string& what, const std::string& flaw) {
        return what + fmt::format(fmt::runtime(readWithout), flaw);
    };
    const std::string radius = "radius of 1e+300 mm, larger than any model";
    std::vector<Entry> entries{
        {"circle", "Curves", "2 " + frame + "1e300", "", 1, 0, without("the curve of shape 3", radius)},
        {"line", "Curves", "1 0 0 0 1e300 0 0", "", 1, 0,
         without("the curve of shape 3", "direction of no length, or one that is not made of finite numbers")},
        {"flatellipse", "Curve2ds", "3 0 0 1 0 0 1 5 0", "", 1, 0,
         without("the 2D curve of shape 3", "semi-axis of 0 mm, flat beside its other of 5 mm")},
        {"sphere", "Surfaces", "4 " + frame + "1e300", "", 1, 0,
         without("the surface of shape 10", radius) +
             "\nwarning: 1 of the 6 faces of a body of 'sphereused' could not be meshed and are not drawn",
         "bodies=1 faces=5 edges=12 vertices=8 triangles=10 area=1600\n"},
        // Two circles of a radius below 0, which the kernel does not make, before the one of 1e300.
        {"afterunmade", "Curves", "2 " + frame + "-1\n2 " + frame + "-1\n2 " + frame + "1e300", "", 3, 14,
         without("the curve of shape 3", radius)},
    };
    // Entries that the kernel does not make, which the reader leaves out of the shapes that name them: circles of a
    // radius below 0, an ellipse whose major semi-axis is the shorter, and a sphere of a radius below 0, without which
    // the face is not meshed. The box's planes and 2D lines are enough for the rest of it.
    const std::string leftOut = " of the BREP file could not be made, and is left out of the shapes that name it";
    for (const std::string radius : {"-1", "-1e300"}) {
        entries.push_back({"circle" + radius, "Curves", "2 " + frame + radius, "", 1, 0, "curve 13" + leftOut});
        entries.push_back(
            {"circle2d" + radius, "Curve2ds", "2 " + frame2d + radius, "", 1, 0, "2D curve 25" + leftOut});
    }
    entries.push_back({"ellipse", "Curves", "3 " + frame + "1 5", "", 1, 0, "curve 13" + leftOut});
    entries.push_back({"sphere-1", "Surfaces", "4 " + frame + "-1", "", 1, 0,
                       "surface 7" + leftOut +
                           "\nwarning: 1 of the 6 faces of a body of 'sphere-1used' could not be "
                           "meshed and are not drawn",
                       "bodies=1 faces=5 edges=12 vertices=8 triangles=10 area=1600\n"});
    const std::string box = written(BRepPrimAPI_MakeBox(10, 20, 30).Shape());
    const auto withEntry = [&](const Entry& entry, bool used) {
        const std::map<std::string, std::pair<std::string, int>> tables{
            {"Curve2ds", {"Curves ", 24}}, {"Curves", {"Polygon3D", 12}}, {"Surfaces", {"Triangulations", 6}}};
        const auto& [next, count] = tables.at(entry.table);
        std::string text = box;
        text.insert(text.find("\n" + next) + 1, entry.entry + "\n");
        const std::string heading = fmt::format("\n{} {}\n", entry.table, count);
        text.replace(text.find(heading), heading.size(), fmt::format("\n{} {}\n", entry.table, count + entry.added));
        if (!used)
            return text;
        // The first edge holds its curve, then its 2D curves on the faces' surfaces; the first face its surface.
        const std::map<std::string, std::string> takes{
            {"Curve2ds", "\n2  {} 1 0 "}, {"Curves", "\n1  {} 0 "}, {"Surfaces", "\nFa\n0  1e-07 {} 0"}};
        const std::string& pattern = takes.at(entry.table);
        const std::string own = fmt::format(fmt::runtime(pattern), 1);
        return text.replace(text.find(own), own.size(),
                            fmt::format(fmt::runtime(pattern), entry.named > 0 ? entry.named : count + 1));
    };
    struct Run
    {
        std::string file, refusal;
        std::string stats = "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=2200\n", warning;
        ChildRun run;
    };
    std::vector<Run> runs;
    for (const Entry& entry : entries) {
        runs.push_back({entry.name + "unused.brep", ""});
        runs.push_back({entry.name + "used.brep", entry.refusal});
        runs.back().warning = entry.warning;
        if (!entry.stats.empty())
            runs.back().stats = entry.stats;
    }
    // A trimmed line whose parameters are not numbers, which the reader never finishes building.
    runs.push_back({"notanumber.brep", "curve 13 has a parameter that is not a finite number"});

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("BrepNamed_{}", getpid());
    std::filesystem::create_directories(folder);
    inParallel(runs.size(), [&](std::size_t job) {
        const std::string text = job < 2 * entries.size()
                                     ? withEntry(entries[job / 2], job % 2 == 1)
                                     : withEntry({"", "Curves", "8 nan nan\n1 0 0 0 1 0 0", ""}, false);
        std::ofstream(folder / runs[job].file, std::ios::binary) << text;
        runs[job].run = readWithHost(runs[job].file, folder);
    });
    std::filesystem::remove_all(folder);
    for (const Run& run : runs) {
        if (run.refusal.empty()) {
            EXPECT_EQ(run.run.out, run.stats) << run.run.describe();
            EXPECT_EQ(run.run.err, run.warning.empty() ? "" : "warning: " + run.warning + "\n") << run.file;
        } else {
            EXPECT_TRUE(isRefusal(run.run, run.file)) << run.run.describe();
            EXPECT_THAT(run.run.err, testing::HasSubstr(run.refusal)) << run.file;
        }
    }
}

} // namespace
