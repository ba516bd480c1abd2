// Faces that the mesher leaves empty or covers wrongly, read by the real program from files made here: a face is
// meshed a second way before it is left out, and what is left out is told once for its body. Faces that no shell
// holds are no loss. An edge too large for single precision costs itself and the faces that it bounds.

#include "tests/app/reading.h"
#include "tests/support/step/stepfiles.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Geom2d_Parabola.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gp_Pln.hxx>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::readWithHost;
using kvr::zolt::test::step::Seed;
using kvr::zolt::test::step::seedFile;
using kvr::zolt::test::step::StepWriter;
using testing::HasSubstr;
using testing::Not;

using Loop = std::vector<std::array<double, 2>>;
using FlatFace = std::vector<Loop>; // the outer loop first, then the holes
// Ends a loop that its last edge does not close.
constexpr std::array<double, 2> gap{-1, -1};

// A BREP file of a compound of faces on the plane z = 0, each loop a polygon of lines. A shape names those that it
// holds by their distance from the end of the table, so the table is counted first. The plane is surface 1; a face
// may name another by its place in `surfaces`, 2 for the first of `more`, or none by 0.
std::string flatFaces(const std::vector<FlatFace>& faces, const std::vector<int>& surfaces = {},
                      const std::vector<std::string>& more = {})
{
    std::string curves, shapes;
    int curveCount = 0, shapeCount = 0;
    for (const FlatFace& face : faces) {
        for (const Loop& loop : face) // a vertex and an edge per corner, but for the gap of an open loop, then the wire
            shapeCount +=
                loop.back() == gap ? 2 * static_cast<int>(loop.size()) - 2 : 2 * static_cast<int>(loop.size()) + 1;
        ++shapeCount;
    }
    const int total = shapeCount + 1;
    int written = 0;
    const auto add = [&](const std::string& record) {
        shapes += record;
        return total - written++;
    };
    std::vector<int> faceRefs;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const FlatFace& face = faces[f];
        std::vector<int> wires;
        for (const Loop& loop : face) {
            const bool open = loop.back() == gap;
            const std::size_t corners = loop.size() - (open ? 1 : 0);
            std::vector<int> vertices;
            for (std::size_t i = 0; i < corners; ++i)
                vertices.push_back(add(fmt::format("Ve\n1e-07\n{} {} 0\n0 0\n\n0101101\n*\n", loop[i][0], loop[i][1])));
            std::string edges;
            for (std::size_t i = 0; i + (open ? 1 : 0) < corners; ++i) {
                const auto& [x, y] = loop[i];
                const auto& [nx, ny] = loop[(i + 1) % corners];
                const double length = std::hypot(nx - x, ny - y);
                curves += fmt::format("1 {} {} 0 {} {} 0\n", x, y, (nx - x) / length, (ny - y) / length);
                const int edge = add(fmt::format("Ed\n 1e-07 1 1 0\n1  {} 0 0 {}\n0\n\n0101000\n+{} 0 -{} 0 *\n",
                                                 ++curveCount, length, vertices[i], vertices[(i + 1) % corners]));
                edges += fmt::format("+{} 0 ", edge);
            }
            wires.push_back(add("Wi\n\n0101100\n" + edges + "*\n"));
        }
        std::string bounds;
        for (const int wire : wires)
            bounds += fmt::format("+{} 0 ", wire);
        faceRefs.push_back(
            add(fmt::format("Fa\n0  1e-07 {} 0\n\n0111000\n", f < surfaces.size() ? surfaces[f] : 1) + bounds + "*\n"));
    }
    std::string members;
    for (const int face : faceRefs)
        members += fmt::format("+{} 0 ", face);
    add("Co\n\n1100000\n" + members + "*\n");
    return fmt::format("\nCASCADE Topology V1, (c) Matra-Datavision\nLocations 0\nCurve2ds 0\nCurves {}\n{}"
                       "Polygon3D 0\nPolygonOnTriangulations 0\nSurfaces {}\n1 0 0 0 0 0 1 1 0 0 0 1 0 \n{}"
                       "Triangulations 0\n\nTShapes {}\n{}\n+1 0 \n",
                       curveCount, curves, 1 + more.size(), fmt::join(more, ""), total, shapes);
}

const Loop square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Its border crosses itself, and encloses nothing.
const Loop bowTie{{20, 0}, {30, 10}, {30, 0}, {20, 10}};
// A hole of 8 by 8 that runs the way of its outer wire, as if it were a second outline.
const Loop sameWayHole{{1, 1}, {9, 1}, {9, 9}, {1, 9}};
const Loop hole{{1, 1}, {1, 9}, {9, 9}, {9, 1}};
// Five corners of a hexagon of radius 10, its fifth and sixth sides missing. The mesher closes it over the gap into a
// pentagon: the hexagon of 150 sqrt 3 less the triangle of the missing corner, 25 sqrt 3.
const Loop openHexagon{{10, 0},  {5, 8.660254037844386},   {-5, 8.660254037844386},
                       {-10, 0}, {-5, -8.660254037844386}, gap};

class Meshing : public testing::Test
{
protected:
    Meshing() { fs::create_directories(folder); }
    ~Meshing() override { fs::remove_all(folder); }

    ChildRun read(const std::string& name, const std::string& content) const
    {
        std::ofstream(folder / name, std::ios::binary) << content;
        return readWithHost(name, folder);
    }

    const fs::path folder = fs::temp_directory_path() / ("lumivane-meshing-" + std::to_string(getpid()));
};

TEST_F(Meshing, TellsOnceForTheBodyTheFacesThatNoWayCouldMesh)
{
    struct Case
    {
        const char* name;
        std::vector<FlatFace> faces;
        std::string stats;
        std::string warnings;
    };
    const Case cases[]{
        {"plate", {{square}}, "bodies=1 faces=1 edges=4 vertices=4 triangles=2 area=100\n", ""},
        {"ties",
         {{square}, {bowTie}, {bowTie}},
         "bodies=1 faces=1 edges=12 vertices=12 triangles=2 area=100\n",
         "warning: 2 of the 3 faces of a body of 'ties' could not be meshed and are not drawn\n"},
        {"tie",
         {{bowTie}},
         "bodies=1 faces=0 edges=4 vertices=4 triangles=0 area=0\n",
         "warning: the face of a body of 'tie' could not be meshed and is not drawn\n"},
        // The mesher fills the hole and leaves out the ring; healed, the face is the ring of 100 - 64.
        {"turned", {{square, sameWayHole}}, "bodies=1 faces=1 edges=8 vertices=8 triangles=8 area=36\n", ""},
        {"holed", {{square, hole}}, "bodies=1 faces=1 edges=8 vertices=8 triangles=8 area=36\n", ""},
        // The mesher closes the border over the gap, and that is drawn; the kernel's exact area follows the four edges
        // there are, and is another, which is told.
        {"open",
         {{openHexagon}},
         "bodies=1 faces=1 edges=4 vertices=5 triangles=3 area=216.5064\n",
         "warning: the face of a body of 'open' is meshed to an area more than 2% from its own, and is drawn so\n"},
    };
    for (const Case& test : cases) {
        const ChildRun run = read(std::string(test.name) + ".brep", flatFaces(test.faces));
        EXPECT_EQ(run.status, 0) << test.name << ": " << run.describe();
        EXPECT_EQ(run.out, test.stats) << test.name;
        EXPECT_EQ(run.err, test.warnings) << test.name;
    }
}

// A face whose surface the file does not give, or gives in terms that the reader takes and cannot make a surface of,
// has nothing to mesh: it is left out and told, and the three squares of 10 by 10 beside it are drawn, each of two
// triangles, and the edges of all four.
TEST_F(Meshing, LeavesOutAFaceWithoutASurfaceAndDrawsTheOthers)
{
    struct Case
    {
        const char* name;
        int surface;
        std::vector<std::string> more;
    };
    // A bilinear patch over the second square, of weight `weight` at its far corner and `multiplicity` at its last u.
    const auto patch = [](const char* weight, const char* multiplicity) {
        return fmt::format("9 1 1 0 0 1 1 2 2 2 2 20 0 0 1 20 10 0 1\n30 0 0 1 30 10 0 {}\n0 2\n1 {}\n0 2\n1 2\n",
                           weight, multiplicity);
    };
    const Case cases[]{
        {"none", 0, {}},
        {"flatcone", 2, {"3 0 0 0 0 0 1 1 0 0 0 1 0 5 0\n"}},
        {"negativesphere", 2, {"4 0 0 0 0 0 1 1 0 0 0 1 0 -5\n"}},
        {"tinydirection", 2, {"1 0 0 0 0 0 1 1 0 0 0 1e-320 0\n"}},
        {"zeroweight", 2, {patch("0", "2")}},
        {"negativemultiplicity", 2, {patch("2", "-2")}},
    };
    const auto square = [](double x) { return FlatFace{{{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}}}; };
    for (const Case& test : cases) {
        const ChildRun run =
            read(std::string(test.name) + ".brep",
                 flatFaces({square(0), square(20), square(40), square(60)}, {1, test.surface, 1, 1}, test.more));
        EXPECT_EQ(run.status, 0) << test.name << ": " << run.describe();
        EXPECT_EQ(run.out, "bodies=1 faces=3 edges=16 vertices=16 triangles=6 area=300\n") << test.name;
        // The entry that the kernel could not make is told as well as the face that it costs.
        const std::string unmade = test.surface == 0 ? ""
                                                     : fmt::format("warning: surface {} of the BREP file could not be "
                                                                   "made, and is left out of the shapes that name it\n",
                                                                   test.surface);
        EXPECT_EQ(run.err, fmt::format("{}warning: 1 of the 4 faces of a body of '{}' could not be meshed and are not "
                                       "drawn\n",
                                       unmade, test.name))
            << test.name;
    }
}

// A face of triangles alone, as Open CASCADE writes one: a square of 10 by 10 in two triangles, with its nodes in the
// parameters of no surface or without them.
TEST_F(Meshing, DrawsAFaceOfTrianglesAlone)
{
    for (const bool parameters : {true, false}) {
        const std::string name = parameters ? "parameters.brep" : "nodes.brep";
        const ChildRun run =
            read(name, fmt::format("\nCASCADE Topology V3, (c) Open Cascade\nLocations 0\nCurve2ds 0\nCurves 0\n"
                                   "Polygon3D 0\nPolygonOnTriangulations 0\nSurfaces 0\nTriangulations 1\n"
                                   "4 2 {} 0 0\n0 0 0 10 0 0 10 10 0 0 10 0 {}1 2 3 1 3 4 \n\nTShapes 1\nFa\n"
                                   "0  2.22044604925031e-16 0 0\n2  1\n1101000\n*\n\n+1 0 \n",
                                   parameters ? 1 : 0, parameters ? "0 0 10 0 10 10 0 10 " : ""));
        EXPECT_EQ(run.status, 0) << name << ": " << run.describe();
        EXPECT_EQ(run.out, "bodies=1 faces=1 edges=0 vertices=0 triangles=2 area=100\n") << name;
        EXPECT_EQ(run.err, "") << name;
    }
}

// An edge along the parabola of focal length f from -1 to 1 through the origin, which spans 1 / 4f: one of 1e-15 mm
// is drawn, and one of 1e-300 mm, whose sampling would never end, is left out and told, its vertex drawn.
TEST_F(Meshing, ReadsATinySizeAndLeavesOutAnEdgeFarLargerThanAnyModel)
{
    const auto parabola = [](const char* focal) {
        return fmt::format("\nCASCADE Topology V1, (c) Matra-Datavision\nLocations 0\nCurve2ds 0\nCurves 1\n"
                           "4 0 0 0 0 0 1 1 0 0 0 1 0 {}\nPolygon3D 0\nPolygonOnTriangulations 0\nSurfaces 0\n"
                           "Triangulations 0\n\nTShapes 2\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\nEd\n 1e-07 1 1 0\n"
                           "1  1 0 -1 1\n0\n\n0101000\n+2 0 -2 0 *\n\n+1 0 \n",
                           focal);
    };
    const ChildRun drawn = read("drawn.brep", parabola("1e-15"));
    EXPECT_EQ(drawn.status, 0) << drawn.describe();
    EXPECT_EQ(drawn.out, "bodies=1 faces=0 edges=1 vertices=1 triangles=0 area=0\n");
    EXPECT_EQ(drawn.err, "");
    const ChildRun lost = read("lost.brep", parabola("1e-300"));
    EXPECT_EQ(lost.status, 0) << lost.describe();
    EXPECT_EQ(lost.out, "bodies=1 faces=0 edges=0 vertices=1 triangles=0 area=0\n");
    EXPECT_EQ(lost.err,
              "warning: the edge of a body of 'lost' could not be kept in single precision and is not drawn\n");
    EXPECT_LT(lost.ran(), std::chrono::seconds(5) * kvr::zolt::test::sanitizerSlowdown) << lost.describe();
}

// An edge on the parabola of focal length 1e-300 mm from -1 to 1, 2.5e299 mm across, or of `focal`, whose apex at
// `apex` is its one vertex, or that has none.
TopoDS_Edge farEdge(const gp_Pnt& apex, bool withVertex = true, double focal = 1e-300)
{
    const BRep_Builder builder;
    TopoDS_Edge edge;
    builder.MakeEdge(edge, new Geom_Parabola(gp_Ax2(apex, gp::DZ(), gp::DX()), focal), 1e-7);
    builder.Range(edge, -1, 1);
    if (withVertex) {
        TopoDS_Vertex vertex;
        builder.MakeVertex(vertex, apex, 1e-7);
        builder.Add(edge, vertex.Oriented(TopAbs_FORWARD));
        builder.Add(edge, vertex.Oriented(TopAbs_REVERSED));
    }
    return edge;
}

TopoDS_Shape compoundOf(const std::vector<TopoDS_Shape>& shapes)
{
    const BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Shape& shape : shapes)
        builder.Add(compound, shape);
    return compound;
}

// A box of 10 mm whose first edge runs along that parabola, from 0 to 10: the two faces that it bounds cannot be
// meshed without it.
TopoDS_Shape boxOfAFarEdge()
{
    const TopoDS_Shape box = BRepBuilderAPI_Copy(BRepPrimAPI_MakeBox(10, 10, 10).Shape()).Shape();
    const TopoDS_Edge edge = TopoDS::Edge(TopExp_Explorer(box, TopAbs_EDGE).Current());
    BRep_Builder().UpdateEdge(edge, new Geom_Parabola(gp_Ax2(gp::Origin(), gp::DZ(), gp::DX()), 1e-300), 1e-7);
    return box;
}

// A face on the plane z = 0 bounded by that edge alone, closed at its apex at x = 20.
TopoDS_Face farFace(double focal = 1e-300)
{
    const BRep_Builder builder;
    const gp_Pnt apex(20, 0, 0);
    TopoDS_Edge edge = farEdge(apex, true, focal);
    TopoDS_Face face;
    builder.MakeFace(face, new Geom_Plane(gp_Pln(gp::XOY())), 1e-7);
    builder.UpdateEdge(edge, new Geom2d_Parabola(gp_Ax22d(gp_Pnt2d(20, 0), gp::DX2d(), gp::DY2d()), focal), face, 1e-7);
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    builder.Add(wire, edge);
    builder.Add(face, wire);
    return face;
}

// One edge or face too large for the display's single precision costs that edge, and the faces that it bounds, told
// for its body: the box of 600 mm2 beside it is drawn, or what is left of the box that it is an edge of, and a body
// of nothing else to draw is left out. A file of nothing to draw is refused. Many such bodies are told in a few lines.
TEST_F(Meshing, AnEdgeBeyondSinglePrecisionCostsItselfAndTheFacesThatItBounds)
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
    // 2.5e31 mm across, which is sampled at once, placed 1e8 times as large: its points come out beyond, and the mesher
    // does not cover its face.
    gp_Trsf larger;
    larger.SetScaleFactor(1e8);
    const TopoDS_Shape scaledFace = farFace(1e-32).Located(TopLoc_Location(larger), false);
    std::vector<TopoDS_Shape> manyWires;
    for (int i = 0; i < 1000; ++i) {
        TopoDS_Wire wire;
        BRep_Builder().MakeWire(wire);
        BRep_Builder().Add(wire, farEdge(gp_Pnt(20 + i, 0, 0)));
        manyWires.push_back(wire);
    }
    const std::string farEdgeOf = "could not be kept in single precision and is not drawn\n";
    struct Case
    {
        std::string name;
        TopoDS_Shape shape;
        std::string out, err;
    };
    const std::vector<Case> cases{
        {"freeedge", compoundOf({box, farEdge(gp_Pnt(20, 0, 0))}),
         "bodies=2 faces=6 edges=12 vertices=9 triangles=12 area=600\n",
         "warning: the edge of a body of 'freeedge' " + farEdgeOf},
        {"bareedge", compoundOf({box, farEdge(gp_Pnt(20, 0, 0), false)}),
         "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=600\n",
         "warning: the edge of a body of 'bareedge' " + farEdgeOf},
        {"boxedge", boxOfAFarEdge(), "bodies=1 faces=4 edges=11 vertices=8 triangles=8 area=400\n",
         "warning: 2 of the 6 faces of a body of 'boxedge' could not be meshed and are not drawn\n"
         "warning: 1 of the 12 edges of a body of 'boxedge' could not be kept in single precision and are not "
         "drawn\n"},
        {"farface", compoundOf({box, farFace()}), "bodies=2 faces=6 edges=12 vertices=9 triangles=12 area=600\n",
         "warning: the face of a body of 'farface' could not be meshed and is not drawn\n"
         "warning: the edge of a body of 'farface' " +
             farEdgeOf},
        {"scaledface", compoundOf({box, scaledFace}), "bodies=2 faces=6 edges=12 vertices=9 triangles=12 area=600\n",
         "warning: the face of a body of 'scaledface' could not be meshed and is not drawn\n"
         "warning: the edge of a body of 'scaledface' " +
             farEdgeOf},
        {"manywires", compoundOf(manyWires), "bodies=1000 faces=0 edges=0 vertices=1000 triangles=0 area=0\n",
         "warning: the edge of a body of 'manywires' " + farEdgeOf + "warning: the edge of a body of 'manywires' " +
             farEdgeOf + "warning: the edge of a body of 'manywires' " + farEdgeOf +
             "warning: 997 more bodies have 997 edges in all that could not be kept in single precision and are not "
             "drawn\n"},
        {"nothing", farEdge(gp_Pnt(20, 0, 0), false), "",
         "lumivane-host: cannot open nothing.brep: none of its geometry can be read: the edge of a body of 'nothing' "
         "could not be kept in single precision and is not drawn\n"},
    };
    for (const Case& test : cases) {
        std::ostringstream text;
        BRepTools::Write(test.shape, text);
        const ChildRun run = read(test.name + ".brep", text.str());
        EXPECT_EQ(kvr::zolt::test::faultOf(run, test.name + ".brep"), "") << test.name;
        EXPECT_EQ(run.out, test.out) << test.name << ": " << run.describe();
        EXPECT_EQ(run.err, test.err) << test.name << ": " << run.describe();
        // The thousand wires take 0.3 s of processor time in a release build, and ten times that under the address
        // sanitizer.
        EXPECT_LT(run.processor, std::chrono::seconds(1) * (kvr::zolt::test::sanitizerSlowdown == 1 ? 1 : 6))
            << run.describe();
    }
}

// Exporters write the faces of a coloured shape once more for the colour records alone: the reader leaves them out,
// and nothing is lost.
TEST_F(Meshing, FacesThatNoShellHoldsAreNoLoss)
{
    Seed seed;
    seed.records = [](StepWriter& step) {
        using namespace kvr::zolt::test::step;
        std::vector<std::string> corners;
        for (const auto& [x, y] : square)
            corners.push_back(point(step, x, y, 50));
        const std::string loop = step.add("POLY_LOOP(''," + list(corners) + ")");
        const std::string bound = step.add("FACE_OUTER_BOUND(''," + loop + ",.T.)");
        const std::string placement = step.add("AXIS2_PLACEMENT_3D(''," + point(step, 0, 0, 50) + "," +
                                               direction(step, 0, 0, 1) + "," + direction(step, 1, 0, 0) + ")");
        const std::string face =
            step.add("FACE_SURFACE('',(" + bound + ")," + step.add("PLANE(''," + placement + ")") + ",.T.)");
        styled(step, face, "COLOUR_RGB('',1.,0.4,0.)");
    };
    const ChildRun run = read("coloured.step", seedFile(seed));
    EXPECT_EQ(run.status, 0) << run.describe();
    EXPECT_EQ(run.out, "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=2200\n");
    EXPECT_THAT(run.err, Not(HasSubstr("could not be read"))) << run.err;
}

// A plate of 100 by 100 with a grid of 10 by 10 square holes of 2 by 2, and what a face of so many loops may hold that
// no mesh can follow: a hole whose border crosses itself, or a further hole across one of the grid.
std::vector<FlatFace> perforated(const std::optional<Loop>& odd)
{
    FlatFace face{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
    for (int column = 0; column < 10; ++column) {
        for (int row = 0; row < 10; ++row) {
            const double x = 10 * column + 4, y = 10 * row + 4;
            face.push_back({{x, y}, {x, y + 2}, {x + 2, y + 2}, {x + 2, y}});
        }
    }
    if (odd)
        face.push_back(*odd);
    return {face};
}

TEST_F(Meshing, AFaceOfManyLoopsIsLeftOutWhereTwoOfThemCrossOrOneCrossesItself)
{
    struct Case
    {
        const char* name;
        std::optional<Loop> odd;
        std::string stats;
    };
    // Nothing crosses: a triangle for each corner and two for each hole, less two; the plate less the holes.
    const std::string none = "bodies=1 faces=0 edges=408 vertices=408 triangles=0 area=0\n";
    const Case cases[]{
        {"clear", std::nullopt, "bodies=1 faces=1 edges=404 vertices=404 triangles=602 area=9600\n"},
        {"across", Loop{{95, 95}, {95, 97}, {97, 97}, {97, 95}}, none},
        {"tied", Loop{{90, 90}, {92, 92}, {92, 90}, {90, 92}}, none},
    };
    for (const Case& test : cases) {
        const ChildRun run = read(std::string(test.name) + ".brep", flatFaces(perforated(test.odd)));
        EXPECT_EQ(run.status, 0) << test.name << ": " << run.describe();
        EXPECT_EQ(run.out, test.stats) << test.name;
        EXPECT_EQ(run.err, test.stats == none ? fmt::format("warning: the face of a body of '{}' could not be meshed "
                                                            "and is not drawn\n",
                                                            test.name)
                                              : "")
            << test.name;
    }
}

} // namespace

namespace {

// A cylinder of radius 5 and height 20, of 200 pi + 50 pi mm2, whose top circle the file puts at `top` mm up.
TopoDS_Shape cylinderWithTopAt(double top)
{
    const TopoDS_Shape cylinder = BRepBuilderAPI_Copy(BRepPrimAPI_MakeCylinder(5, 20).Shape()).Shape();
    for (TopExp_Explorer edge(cylinder, TopAbs_EDGE); edge.More(); edge.Next()) {
        const TopoDS_Edge& circle = TopoDS::Edge(edge.Current());
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(circle, first, last);
        if (curve->IsKind(STANDARD_TYPE(Geom_Circle)) && curve->Value(first).Z() > 10)
            BRep_Builder().UpdateEdge(circle, new Geom_Circle(gp_Ax2(gp_Pnt(0, 0, top), gp::DZ()), 5),
                                      BRep_Tool::Tolerance(circle));
    }
    return cylinder;
}

// The cylinder's shell listed twice in its solid.
TopoDS_Shape solidOfItsShellTwice()
{
    const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(5, 20).Shape();
    TopoDS_Solid solid;
    BRep_Builder().MakeSolid(solid);
    for (TopExp_Explorer shell(cylinder, TopAbs_SHELL); shell.More(); shell.Next()) {
        BRep_Builder().Add(solid, shell.Current());
        BRep_Builder().Add(solid, shell.Current());
    }
    return solid;
}

// The first face of `shape`, listing its wire twice.
TopoDS_Shape faceOfItsWireTwice(const TopoDS_Shape& shape)
{
    const TopoDS_Face face = TopoDS::Face(TopExp_Explorer(shape, TopAbs_FACE).Current());
    TopoDS_Face twice = TopoDS::Face(face.EmptyCopied());
    for (TopExp_Explorer wire(face, TopAbs_WIRE); wire.More(); wire.Next()) {
        BRep_Builder().Add(twice, wire.Current());
        BRep_Builder().Add(twice, wire.Current());
    }
    return twice;
}

// A B-spline patch of 3 by 3 spans over the square of 30 mm, its heights going up and down by 8 mm, `offset` mm along
// along each axis from the origin.
TopoDS_Shape wavyPatchAt(double offset)
{
    constexpr std::array<std::array<double, 4>, 4> heights{{{8, 0, 4, 8}, {0, 4, 8, 0}, {4, 8, 0, 4}, {8, 0, 4, 8}}};
    TColgp_Array2OfPnt poles(1, 4, 1, 4);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            poles(i + 1, j + 1) = gp_Pnt(10 * i, 10 * j, heights[i][j]);
    }
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = 0;
    knots(2) = 1;
    TColStd_Array1OfInteger multiplicities(1, 2);
    multiplicities.Init(4);
    const Handle(Geom_BSplineSurface) surface =
        new Geom_BSplineSurface(poles, knots, knots, multiplicities, multiplicities, 3, 3);
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(surface, 1e-7).Face();
    gp_Trsf shift;
    shift.SetTranslation(gp_Vec(offset, offset, offset));
    return BRepBuilderAPI_Transform(face, shift, true).Shape();
}

} // namespace

// A face is drawn as its mesh covers it, and where that is more than 2% from its exact area, as the kernel works it
// out, that is told for its body: a curve of an edge moved off its face, which the mesher follows, a face or a shell
// that its shape lists twice, which the kernel counts twice and the display draws once, and a face so far from the
// origin that single precision rounds its mesh away from its shape, whatever its surface. The intact cylinder is
// drawn within the chords of its mesh of 785.40 mm2, untold. Each in well under a second.
TEST_F(Meshing, AFaceDrawnWithAnAreaFarFromItsOwnIsTold)
{
    struct Case
    {
        std::string name;
        TopoDS_Shape shape;
        std::string faces, err;
    };
    const std::vector<Case> cases{
        {"intact", cylinderWithTopAt(20), "faces=3 ", ""},
        // The side and the top follow the circle 21 mm down; the bottom keeps its area.
        {"movedcircle", cylinderWithTopAt(-1), "faces=3 ",
         "warning: 2 of the 3 faces of a body of 'movedcircle' are meshed to areas more than 2% from their own, and "
         "are drawn so\n"},
        {"shelltwice", solidOfItsShellTwice(), "faces=3 ",
         "warning: 3 of the 3 faces of a body of 'shelltwice' are listed more than once in it and are drawn once\n"},
        // 100 mm2 drawn, 200 counted.
        {"wiretwice", faceOfItsWireTwice(BRepBuilderAPI_MakeFace(gp_Pln(), 0, 10, 0, 10).Face()),
         "faces=1 edges=4 vertices=4 triangles=2 area=100\n",
         "warning: the face of a body of 'wiretwice' is listed more than once in it and is drawn once\n"},
        // Its mesh covers half of what the kernel counts, and is not made again finer, which takes seconds.
        {"toruswiretwice", faceOfItsWireTwice(BRepPrimAPI_MakeTorus(20, 3).Shape()), "faces=1 ",
         "warning: the face of a body of 'toruswiretwice' is listed more than once in it and is drawn once\n"},
        {"nearpatch", wavyPatchAt(0), "faces=1 ", ""},
        // Single precision keeps 4 mm steps at 4e7 mm, which round the patch's mesh more than a tenth off its area.
        {"farpatch", wavyPatchAt(4e7), "faces=1 ",
         "warning: a body of 'farpatch' lies too far from the origin for the display's single precision: its shape "
         "is lost\n"},
    };
    for (const Case& test : cases) {
        std::ostringstream text;
        BRepTools::Write(test.shape, text);
        const ChildRun run = read(test.name + ".brep", text.str());
        EXPECT_EQ(kvr::zolt::test::faultOf(run, test.name + ".brep"), "") << test.name;
        EXPECT_THAT(run.out, HasSubstr(test.faces)) << test.name << ": " << run.describe();
        EXPECT_EQ(run.err, test.err) << test.name << ": " << run.describe();
        EXPECT_LT(run.processor, std::chrono::seconds(1) * kvr::zolt::test::sanitizerSlowdown) << run.describe();
    }
}
