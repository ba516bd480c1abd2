// Runs the real program on STEP files that hold a number no model holds: a radius, a length or a position that is
// not finite, or whose size in millimetres is beyond any model's, in each kind of entity whose numbers make a shape.
// Each file is the seed box with the entity beside it, in a set that the box's representation holds as #1.

#include "tests/app/reading.h"
#include "tests/app/stepcases.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::inParallel;
using kvr::zolt::test::isRefusal;
using kvr::zolt::test::readWithHost;
using testing::HasSubstr;
using namespace kvr::zolt::test::step;

// Records #4 to #7: a placement at the origin, z up and x across.
const std::vector<std::string> placement{"AXIS2_PLACEMENT_3D('',#5,#6,#7)", "CARTESIAN_POINT('',(0.,0.,0.))",
                                         "DIRECTION('',(0.,0.,1.))", "DIRECTION('',(1.,0.,0.))"};

std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string>& placed,
                                const std::vector<std::string>& more)
{
    head.insert(head.end(), placed.begin(), placed.end());
    head.insert(head.end(), more.begin(), more.end());
    return head;
}

// Surface #3 in a set, trimmed to `bounds`; `more` are records from #8 on.
Seed surface(const std::string& surface, const std::string& bounds = "0.,6.,-1.,1.",
             const std::vector<std::string>& more = {})
{
    return {.records = records(
                joined({"GEOMETRIC_SET('',(#2))", "RECTANGULAR_TRIMMED_SURFACE('',#3," + bounds + ",.T.,.T.)", surface},
                       placement, more)),
            .alsoHeld = "#1"};
}

// Curve #3 in a set, trimmed to the parameters `from` and `to`; `more` are records from #8 on.
Seed curve(const std::string& curve, const std::vector<std::string>& more = {}, const std::string& from = "0.",
           const std::string& to = "1.")
{
    return {.records = records(joined(
                {"GEOMETRIC_CURVE_SET('',(#2))",
                 "TRIMMED_CURVE('',#3,(PARAMETER_VALUE(" + from + ")),(PARAMETER_VALUE(" + to + ")),.T.,.PARAMETER.)",
                 curve},
                placement, more)),
            .alsoHeld = "#1"};
}

constexpr const char* metre = "( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT($,.METRE.) )";

Seed inMetres(Seed seed)
{
    seed.lengthUnit = metre;
    return seed;
}

std::string larger(int record, const std::string& what, const std::string& millimetres)
{
    return fmt::format("record #{} has a {} of {} mm, larger than any model", record, what, millimetres);
}

std::string notFinite(int record, const std::string& what)
{
    return fmt::format("record #{} has a {} that is not a finite number", record, what);
}

class StepValues : public StepFileTest
{};

TEST_F(StepValues, RefusesSizesBeyondAnyModel)
{
    expect({
        // Each of these never leaves the mesher, the transfer or the sampling of edges.
        {"sphere", surface("SPHERICAL_SURFACE('',#4,1.E300)"), larger(3, "radius", "1e+300")},
        {"torusmajor", surface("TOROIDAL_SURFACE('',#4,1.E400,1.)", "0.,6.,0.,6."), notFinite(3, "major radius")},
        {"torusminor", surface("TOROIDAL_SURFACE('',#4,1.,1.E10)", "0.,6.,0.,6."), larger(3, "minor radius", "1e+10")},
        {"torusfar", surface("TOROIDAL_SURFACE('',#4,1.,1.E30)", "0.,6.,0.,6."), larger(3, "minor radius", "1e+30")},
        {"degenerate", surface("DEGENERATE_TOROIDAL_SURFACE('',#4,1.,1.E300,.T.)", "0.,6.,0.,6."),
         larger(3, "minor radius", "1e+300")},
        {"cylinder", surface("CYLINDRICAL_SURFACE('',#4,1.E300)", "0.,6.,0.,1."), larger(3, "radius", "1e+300")},
        {"cone", surface("CONICAL_SURFACE('',#4,1.E300,0.5)", "0.,6.,0.,1."), larger(3, "radius", "1e+300")},
        {"coneangle", surface("CONICAL_SURFACE('',#4,1.,1.E400)", "0.,6.,0.,1."), notFinite(3, "semi-angle")},
        {"offsetsurface", surface("OFFSET_SURFACE('',#8,1.E300,.F.)", "0.,1.,0.,1.", {"PLANE('',#4)"}),
         larger(3, "distance", "1e+300")},
        {"circle", curve("CIRCLE('',#4,1.E300)"), larger(3, "radius", "1e+300")},
        {"ellipse", curve("ELLIPSE('',#4,1.E300,1.)"), larger(3, "semi-axis", "1e+300")},
        {"hyperbola", curve("HYPERBOLA('',#4,1.,1.E300)"), larger(3, "semi-axis", "1e+300")},
        {"line", curve("LINE('',#5,#8)", {"VECTOR('',#7,1.E400)"}), notFinite(8, "magnitude")},
        {"direction", curve("LINE('',#5,#8)", {"VECTOR('',#9,1.)", "DIRECTION('',(1.E400,0.,0.))"}),
         notFinite(9, "component")},
        {"offsetcurve", curve("OFFSET_CURVE_3D('',#8,1.E300,.F.,#6)", {"CIRCLE('',#4,1.)"}),
         larger(3, "distance", "1e+300")},
        {"extrusion",
         surface("SURFACE_OF_LINEAR_EXTRUSION('',#8,#9)", "0.,1.,0.,1.", {"CIRCLE('',#4,1.)", "VECTOR('',#6,1.E300)"}),
         larger(9, "magnitude", "1e+300")},
        {"point",
         {.records = records({"GEOMETRIC_SET('',(#2))", "CARTESIAN_POINT('',(1.E17,0.,0.))"}), .alsoHeld = "#1"},
         larger(2, "coordinate", "1e+17")},
        {"polyline",
         {.records = records({"GEOMETRIC_CURVE_SET('',(#2))", "POLYLINE('',(#3,#4))", "CARTESIAN_POINT('',(0.,0.,0.))",
                              "CARTESIAN_POINT('',(0.,-1.E300,0.))"}),
          .alsoHeld = "#1"},
         larger(4, "coordinate", "1e+300")},
    });
}

// A size too small to mean anything is read as the kernel reads it, as a size of 0 is.
TEST_F(StepValues, ReadsSizesTooSmallToMeanAnything)
{
    // The box, and the edge of a circle that closes on one vertex, or the face of a cone: the sector of 6 radians of
    // a cone of semi-angle 0.5 from its apex, as far as 1 along its axis, which the reader takes 1 / cos 0.5 along its
    // side, is 3 sin 0.5 / cos^2 0.5 = 1.8675 and its mesh a little less.
    const std::string circle = "bodies=2 faces=6 edges=13 vertices=9 triangles=12 area=2200\n";
    const std::string farEdge = "bodies=2 faces=6 edges=12 vertices=9 triangles=12 area=2200\n";
    const std::string cone = "bodies=2 faces=7 edges=15 vertices=11 triangles=[0-9]+ area=2201\\.8[0-9]*\n";
    expect({
        {"apex", surface("CONICAL_SURFACE('',#4,1.79362E-15,0.5)", "0.,6.,0.,1."), "", cone},
        {"sharpapex", surface("CONICAL_SURFACE('',#4,0.,0.5)", "0.,6.,0.,1."), "", cone},
        {"point", curve("CIRCLE('',#4,1.E-300)"), "", circle},
        // 2.5e29 mm across, in the range of single precision, and sampled at once.
        {"narrowparabola", curve("PARABOLA('',#4,1.E-30)"), "",
         "bodies=2 faces=6 edges=13 vertices=10 triangles=12 area=2200\n"},
        // A parabola of focal length f spans 1 / 4f from 0 to 1, and a hyperbola cosh 700 at 700: beyond single
        // precision, where the sampling of such an edge never ends. The edge and its far vertex are left out and
        // told; its other vertex and the box are drawn.
        {"parabola", curve("PARABOLA('',#4,1.E-300)"), "", farEdge,
         "the edge of a body of 'P0' could not be kept in single precision and is not drawn\nwarning: 1 of the 2 "
         "vertices of a body of 'P0' could not be kept in single precision and are not drawn\n"},
        {"hyperbola700", curve("HYPERBOLA('',#4,1.,1.)", {}, "0.", "700."), "", farEdge,
         "the edge of a body of 'P0' could not be kept in single precision and is not drawn\nwarning: 1 of the 2 "
         "vertices of a body of 'P0' could not be kept in single precision and are not drawn\n"},
    });
}

TEST_F(StepValues, RefusesParametersThatAreNotFinite)
{
    const std::string line = "B_SPLINE_CURVE_WITH_KNOTS('',1,(#5,#8),.UNSPECIFIED.,.F.,.F.,(2,2),(0.,1.E400),"
                             ".UNSPECIFIED.)";
    const std::string rational =
        "( BOUNDED_CURVE() B_SPLINE_CURVE(1,(#5,#8),.UNSPECIFIED.,.F.,.F.) B_SPLINE_CURVE_WITH_KNOTS((2,2),(0.,1.),"
        ".UNSPECIFIED.) CURVE() GEOMETRIC_REPRESENTATION_ITEM() RATIONAL_B_SPLINE_CURVE((1.,1.E400)) "
        "REPRESENTATION_ITEM('') )";
    const std::string patch = "B_SPLINE_SURFACE_WITH_KNOTS('',1,1,((#5,#8),(#9,#10)),.UNSPECIFIED.,.F.,.F.,.F.,(2,2),"
                              "(2,2),(0.,1.),(-1.E400,1.),.UNSPECIFIED.)";
    const std::vector<std::string> corners{"CARTESIAN_POINT('',(1.,0.,0.))", "CARTESIAN_POINT('',(0.,1.,0.))",
                                           "CARTESIAN_POINT('',(1.,1.,0.))"};
    expect({
        {"knot", curve(line, corners), notFinite(3, "knot")},
        {"weight", curve(rational, corners), notFinite(3, "weight")},
        {"surfaceknot", surface(patch, "0.,1.,0.,1.", corners), notFinite(3, "knot")},
        {"trimmed", curve("CIRCLE('',#4,1.)", {}, "0.", "1.E400"), notFinite(2, "trimming parameter")},
        {"trimmedsurface", surface("SPHERICAL_SURFACE('',#4,1.)", "0.,-1.E400,0.,1."),
         notFinite(2, "trimming parameter")},
        // The target of a mapped item, which places a set of one point.
        {"scale",
         {.records = records({"MAPPED_ITEM('',#2,#5)", "REPRESENTATION_MAP(#3,#4)", "AXIS2_PLACEMENT_3D('',#8,$,$)",
                              "SHAPE_REPRESENTATION('',(#3,#9),#10)",
                              "CARTESIAN_TRANSFORMATION_OPERATOR_3D('','','',#6,#7,#8,1.E400,#6)",
                              "DIRECTION('',(1.,0.,0.))", "DIRECTION('',(0.,1.,0.))", "CARTESIAN_POINT('',(0.,0.,0.))",
                              "GEOMETRIC_SET('',(#8))", "REPRESENTATION_CONTEXT('','')"}),
          .alsoHeld = "#1"},
         notFinite(5, "scale")},
    });
}

// Sizes that the kernel's geometry cannot take, though each is finite and below the largest size: parameters that it
// takes for infinite, an angle unit of no size, and an offset or an uncertainty as large as the whole model (the box
// and the set's placement span 37.4166 mm); and those that it reads all the same, as it reads them.
TEST_F(StepValues, RefusesValuesThatTheKernelsGeometryCannotTake)
{
    const std::vector<std::string> corners{"CARTESIAN_POINT('',(1.,0.,0.))", "CARTESIAN_POINT('',(0.,1.,0.))",
                                           "CARTESIAN_POINT('',(1.,1.,0.))"};
    const auto patch = [](const std::string& vKnots) {
        return "B_SPLINE_SURFACE_WITH_KNOTS('',1,1,((#5,#8),(#9,#10)),.UNSPECIFIED.,.F.,.F.,.F.,(2,2),(2,2),(0.,1.),(" +
               vKnots + "),.UNSPECIFIED.)";
    };
    const auto infinite = [](int record, const std::string& what, const std::string& value) {
        return fmt::format("record #{} has a {} of {}, which the kernel takes for infinite", record, what, value);
    };
    const auto edited = [](const std::string& pattern, const std::string& by, const std::string& more = "") {
        return Seed{.edit = [=](const std::string& text) {
            std::string edited = std::regex_replace(text, std::regex(pattern), by);
            return edited.insert(edited.rfind("ENDSEC;"), more);
        }};
    };
    const std::string angleUnit = R"(\( NAMED_UNIT\(\*\) PLANE_ANGLE_UNIT\(\) SI_UNIT\(\$,\.RADIAN\.\) \))";
    const auto degrees = [&](const std::string& factor) {
        return edited(angleUnit, "( CONVERSION_BASED_UNIT('DEGREE',#900001) NAMED_UNIT(#900002) PLANE_ANGLE_UNIT() )",
                      "#900001=PLANE_ANGLE_MEASURE_WITH_UNIT(PLANE_ANGLE_MEASURE(" + factor +
                          "),#900003);\n#900002=DIMENSIONAL_EXPONENTS(0.,0.,0.,0.,0.,0.,0.);\n"
                          "#900003=( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) );\n");
    };
    const auto withUnit = [](Seed seed, const Seed& unit) {
        seed.edit = unit.edit;
        return seed;
    };
    const std::string cone =
        "warning: record #3 has a semi-angle of {}, where a cone's is 0 or more, and it is read as "
        "the kernel raises it, to 1e-12: all but a cylinder\n";
    const std::string flatCone = "bodies=2 faces=7 edges=16 vertices=12 triangles=[0-9]+ area=2205\\.9[0-9]*\n";
    // A cylinder of radius 2 trimmed to 6 about and 3 along, its placement's x axis `across`.
    const auto axisOf = [](const std::string& across) {
        return Seed{.records = records(
                        joined({"GEOMETRIC_SET('',(#2))", "RECTANGULAR_TRIMMED_SURFACE('',#3,0.,6.,0.,3.,.T.,.T.)",
                                "CYLINDRICAL_SURFACE('',#4,2.)"},
                               {"AXIS2_PLACEMENT_3D('',#5,#6,#7)", "CARTESIAN_POINT('',(0.,0.,0.))",
                                "DIRECTION('',(0.,0.,1.))", across},
                               {})),
                    .alsoHeld = "#1"};
    };
    expect({
        {"knot100", surface(patch("0.,1.E100"), "0.,1.,0.,1.", corners), infinite(3, "knot", "1e+100")},
        {"knot300", surface(patch("-1.E300,1."), "0.,1.,0.,1.", corners), infinite(3, "knot", "-1e+300")},
        {"trim", curve("CIRCLE('',#4,1.)", {}, "0.", "1.E200"), infinite(2, "trimming parameter", "1e+200")},
        // Round a sphere the kernel takes the trimming parameters into one turn: the sphere of radius 2 is drawn whole
        // round, 42.3 beside the box's 2200. From pole to pole they stay as they are.
        {"trimround", surface("SPHERICAL_SURFACE('',#4,2.)", "0.,1.E300,-1.,1."), "",
         "bodies=2 faces=7 edges=15 vertices=10 triangles=[0-9]+ area=2241\\.[0-9]*\n"},
        {"trimalong", surface("SPHERICAL_SURFACE('',#4,2.)", "0.,6.,-1.,1.E300"),
         infinite(2, "trimming parameter", "1e+300")},
        // A direction that the kernel takes for none is the default axis of a placement, and costs a line its vector.
        {"axis",
         axisOf("DIRECTION('',(1.E300,0.,0.))"),
         "",
         "bodies=2 faces=7 edges=16 vertices=12 triangles=[0-9]+ area=2235\\.9[0-9]*\n",
         "warning: record #7 has a component of 1e+300, which the kernel takes for infinite, and the placement that "
         "needs it takes its default axis\n",
         {},
         true},
        {"axisnotfinite",
         axisOf("DIRECTION('',(1.,0.,1.E400))"),
         "",
         "bodies=2 faces=7 edges=16 vertices=12 triangles=[0-9]+ area=2235\\.9[0-9]*\n",
         "warning: record #7 has a component that is not a finite number, and the placement that needs it takes its "
         "default axis\n",
         {},
         true},
        {"vector", curve("LINE('',#5,#8)", {"VECTOR('',#9,2.)", "DIRECTION('',(-1.E300,0.,0.))"}),
         infinite(9, "component", "-1e+300") + ", and record #1, which holds it, is left out of 'P0'"},
        // A cone that does not open is the cylinder that it means: 6 of radius 1 about, 1 along, beside the box. One
        // that opens the wrong way the kernel raises to its least angle, and draws as that cylinder, whatever its
        // angle.
        {"flatcone", surface("CONICAL_SURFACE('',#4,1.,0.)", "0.,6.,0.,1."), "", flatCone},
        {"negativecone", surface("CONICAL_SURFACE('',#4,1.,-0.5)", "0.,6.,0.,1."), "", flatCone,
         fmt::format(fmt::runtime(cone), "-0.5")},
        {"negativeconefar", surface("CONICAL_SURFACE('',#4,1.,-1.E300)", "0.,6.,0.,1."), "", flatCone,
         fmt::format(fmt::runtime(cone), "-1e+300")},
        {"offset", surface("OFFSET_SURFACE('',#8,9.E8,.F.)", "0.,1.,0.,1.", {"PLANE('',#4)"}),
         "record #3 has an offset of 9e+08 mm, more than 100000 times the model's extent of 37.4166 mm"},
        {"offsetbeyond", surface("OFFSET_SURFACE('',#8,1.E3,.F.)", "0.,1.,0.,1.", {"PLANE('',#4)"}), "",
         "bodies=2 faces=7 edges=16 vertices=12 triangles=[0-9]+ area=2201\n"},
        {"degrees", degrees("0.0174532925"), ""},
        // An angle unit of no size is read as Open CASCADE alone reads it: the box, which has no angles, whole, and
        // beside it a cone trimmed in degrees, whose surface it cannot make, left out and told.
        {"noangle", degrees("0."), ""},
        {"noanglecone", withUnit(surface("CONICAL_SURFACE('',#4,1.,30.)", "0.,360.,0.,1."), degrees("0.")), "", oneBox,
         "warning: 1 of the file's 1 surfaces could not be read\n"},
        // An uncertainty larger than the model is read as Open CASCADE alone reads it: the box whole.
        {"uncertainty", edited(R"(LENGTH_MEASURE\(1\.E-07\))", "LENGTH_MEASURE(1000.)"), ""},
        // A negative one is read as the kernel reads it, down to its infinite, below which every shape is lost.
        {"negativeuncertainty", edited(R"(LENGTH_MEASURE\(1\.E-07\))", "LENGTH_MEASURE(-2.E100)"), ""},
        {"infiniteuncertainty", edited(R"(LENGTH_MEASURE\(1\.E-07\))", "LENGTH_MEASURE(-1.E300)"),
         "record #8 has an uncertainty of -1e+300 mm, which the kernel takes for infinite"},
    });
}

// A torus whose tube is far wider than its ring holds sizes that models reach, and the mesher works on it without
// end, taking memory as it goes: the bounds of the read end it in one line.
TEST_F(StepValues, EndsATorusThatTheMesherNeverFinishesAtTheReadsBounds)
{
    const std::vector<std::string> minorRadii{"1.E6", "1.E7", "1.E8"};
    std::vector<std::pair<std::string, ChildRun>> runs(minorRadii.size());
    inParallel(minorRadii.size(), [&](std::size_t job) {
        const std::string file = "spindle" + std::to_string(job) + ".step";
        std::ofstream(folder / file, std::ios::binary)
            << seedFile(surface("TOROIDAL_SURFACE('',#4,1.," + minorRadii[job] + ")", "0.,6.,0.,6."));
        runs[job] = {file, readWithHost(file, folder)};
    });
    for (const auto& [file, run] : runs) {
        EXPECT_EQ(faultOf(run, file), "") << file;
        EXPECT_TRUE(isRefusal(run, file)) << run.describe();
        EXPECT_THAT(run.err, testing::AnyOf(HasSubstr(": reading it takes more than "),
                                            HasSubstr(": reading and meshing it take longer than ")))
            << run.describe();
    }
}

// A size is judged in millimetres: a radius of 1e14 m is refused, and one of 1e13 m, 1e16 mm, is read.
TEST_F(StepValues, JudgesSizesInTheFileUnit)
{
    expect({
        {"metres", inMetres(curve("CIRCLE('',#4,1.E14)")), larger(3, "radius", "1e+17")},
    });
    const std::string file = "opens.step";
    std::ofstream(folder / file, std::ios::binary) << seedFile(inMetres(curve("CIRCLE('',#4,1.E13)")));
    const ChildRun run = readWithHost(file, folder);
    EXPECT_EQ(faultOf(run, file), "");
    EXPECT_THAT(run.out, testing::StartsWith("bodies=2 faces=6 edges=13 vertices=10 ")) << run.describe();
}

// A second product, 'W', whose wireframe representation holds `item`, and the box that holds nothing but its placement.
std::string wireframeBeside(std::string text, const std::string& item, bool withBox = true)
{
    const auto numberOf = [&](const std::string& kind) {
        const std::size_t at = text.find("=" + kind);
        return text.substr(text.rfind('#', at), at - text.rfind('#', at));
    };
    const std::string context = numberOf("( GEOMETRIC_REPRESENTATION_CONTEXT");
    const std::string product =
        "#900001=PRODUCT('W','W','',(" + numberOf("PRODUCT_CONTEXT(") + "));\n" +
        "#900002=PRODUCT_DEFINITION_FORMATION('','',#900001);\n" + "#900003=PRODUCT_DEFINITION('design','',#900002," +
        numberOf("PRODUCT_DEFINITION_CONTEXT(") + ");\n" + "#900004=PRODUCT_DEFINITION_SHAPE('','',#900003);\n" +
        "#900005=GEOMETRICALLY_BOUNDED_WIREFRAME_SHAPE_REPRESENTATION('',(" + item + ")," + context + ");\n" +
        "#900006=SHAPE_DEFINITION_REPRESENTATION(#900004,#900005);\n";
    if (!withBox) {
        const std::size_t items = text.find("=ADVANCED_BREP_SHAPE_REPRESENTATION('',(") +
                                  std::string_view("=ADVANCED_BREP_SHAPE_REPRESENTATION('',(").size();
        text.erase(items, text.find(',', items) + 1 - items);
    }
    return text.insert(text.rfind("ENDSEC;"), product);
}

// A set of a circle of radius 1, and of a curve or a surface that the kernel cannot make.
Seed withUnmadeCurve(const std::string& curve, const std::vector<std::string>& more = {})
{
    return {.records = records(joined({"GEOMETRIC_CURVE_SET('',(#2,#3))", "CIRCLE('',#4,1.)", curve}, placement, more)),
            .alsoHeld = "#1"};
}

// A wireframe of two edges: a line from (1, 0, 0) to (3, 0, 0), and `curve` closed on the line's first vertex.
Seed withUnmadeEdge(const std::string& curve)
{
    return {.records = records({"EDGE_BASED_WIREFRAME_MODEL('',(#2))", "CONNECTED_EDGE_SET('',(#3,#4))",
                                "EDGE_CURVE('',#5,#6,#7,.T.)", "EDGE_CURVE('',#5,#5,#8,.T.)", "VERTEX_POINT('',#9)",
                                "VERTEX_POINT('',#10)", "LINE('',#9,#11)", curve, "CARTESIAN_POINT('',(1.,0.,0.))",
                                "CARTESIAN_POINT('',(3.,0.,0.))", "VECTOR('',#12,2.)", "DIRECTION('',(1.,0.,0.))",
                                "AXIS2_PLACEMENT_3D('',#14,#15,#16)", "CARTESIAN_POINT('',(0.,0.,0.))",
                                "DIRECTION('',(0.,0.,1.))", "DIRECTION('',(1.,0.,0.))"}),
            .alsoHeld = "#1"};
}

TEST_F(StepValues, TellsCurvesSurfacesAndProductsThatTheKernelCannotMake)
{
    // The box and the circle's edge, which closes on one vertex.
    const std::string boxAndCircle = "bodies=2 faces=6 edges=13 vertices=9 triangles=12 area=2200\n";
    const std::string oneCurve = "warning: 1 of the 2 curves of a body of 'P0' could not be made and are not drawn\n";
    const std::string poles = "(#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5,#5)";
    const Seed lostCurve{
        .records = records(joined(
            {"GEOMETRIC_CURVE_SET('',(#2))", "CIRCLE('',#4,-1.)", "CARTESIAN_POINT('',(0.,0.,0.))"}, placement, {})),
        .edit = [](std::string text) { return wireframeBeside(text, "#1"); }};
    Seed nothingElse = lostCurve;
    nothingElse.edit = [](std::string text) { return wireframeBeside(text, "#1", false); };
    expect({
        {"negativeradius", withUnmadeCurve("CIRCLE('',#4,-1.)"), "", boxAndCircle, oneCurve},
        {"degree26",
         withUnmadeCurve("B_SPLINE_CURVE_WITH_KNOTS('',26," + poles +
                         ",.UNSPECIFIED.,.F.,.F.,(27,27),(0.,1.),.UNSPECIFIED.)"),
         "", boxAndCircle, oneCurve},
        {"decreasingknots",
         withUnmadeCurve("B_SPLINE_CURVE_WITH_KNOTS('',1,(#5,#8),.UNSPECIFIED.,.F.,.F.,(2,2),(1.,0.),.UNSPECIFIED.)",
                         {"CARTESIAN_POINT('',(1.,0.,0.))"}),
         "", boxAndCircle, oneCurve},
        {"zerodirection", withUnmadeCurve("LINE('',#5,#8)", {"VECTOR('',#9,1.)", "DIRECTION('',(0.,0.,0.))"}), "",
         boxAndCircle, oneCurve},
        // The box and the line, of two vertices; a circle that cannot be made takes its whole set with it.
        {"edgeofnosize", withUnmadeEdge("CIRCLE('',#13,0.)"), "",
         "bodies=2 faces=6 edges=13 vertices=10 triangles=12 area=2200\n",
         "warning: 1 of the 2 edges of a body of 'P0' could not be made and are not drawn\n"},
        {"edgesset", withUnmadeEdge("CIRCLE('',#13,-1.)"), "", oneBox,
         "warning: 2 of the 2 edges of a body of 'P0' could not be made and are not drawn\n"},
        {"edgesdrawn", withUnmadeEdge("CIRCLE('',#13,2.)"), "",
         "bodies=2 faces=6 edges=14 vertices=10 triangles=12 area=2200\n", ""},
        // A surface without bounds has no face.
        {"unboundedsurface", withUnmadeCurve("TOROIDAL_SURFACE('',#4,3.,1.)"), "", boxAndCircle,
         "warning: 1 of the file's 1 surfaces could not be read\n"},
        {"wireframe", lostCurve, "", oneBox,
         "warning: the curve of a body of 'W' could not be made and is not drawn\nwarning: 1 of the file's 2 products "
         "could not be read\n"},
        // The box's records are held by no representation, and the one curve that is cannot be made.
        {"nothingelse", nothingElse,
         "none of its geometry can be read: the curve of a body of 'W' could not be made and is not drawn; 2 of the "
         "file's 2 products could not be read"},
        // Lines of no length make no edge: each face of the box is left without a mesh, and the six are told in four.
        {"zerovectors",
         {.edit =
              [](const std::string& text) {
                  return std::regex_replace(text, std::regex(R"(VECTOR\('',(#\d+),[0-9.]+\))"), "VECTOR('',$1,0.)");
              }},
         "none of its geometry can be read: 1 of the file's 1 solids could not be read; 12 of the file's 12 edges "
         "could not be read; 1 of the file's 1 products could not be read; the face of a body of 'P0' could not be "
         "meshed and is not drawn; the face of a body of 'P0' could not be meshed and is not drawn; the face of a body "
         "of 'P0' could not be meshed and is not drawn; 3 more bodies have 3 faces in all that could not be meshed "
         "and are not drawn"},
    });
}

// The box in an assembly that places it `times` over at `x` along the x axis.
Seed farBox(const std::string& x, int times = 1, int moved = 0)
{
    return {.levels = 1, .times = times, .edit = [=](std::string text) {
                constexpr std::string_view placing = "=ITEM_DEFINED_TRANSFORMATION('','',";
                int left = moved > 0 ? moved : times;
                for (std::size_t at = text.find(placing); at != std::string::npos && left-- > 0;
                     at = text.find(placing, at + 1)) {
                    const std::size_t second = text.find(',', at + placing.size()) + 1;
                    text.replace(second, text.find(')', second) - second, "#900001");
                }
                return text.insert(text.rfind("ENDSEC;"), "#900001=AXIS2_PLACEMENT_3D('',#900002,#900003,#900004);\n"
                                                          "#900002=CARTESIAN_POINT('',(" +
                                                              x +
                                                              ",0.,0.));\n"
                                                              "#900003=DIRECTION('',(0.,0.,1.));\n"
                                                              "#900004=DIRECTION('',(1.,0.,0.));\n");
            }};
}

// A value is judged where the transfer reads it: in what a product's shape leads to, or in the placement of an
// occurrence. A record that nothing the transfer reads refers to is loaded and left alone, and the box opens.
TEST_F(StepValues, JudgesOnlyTheValuesThatTheTransferReads)
{
    const auto stray = [](const std::string& alsoHeld) {
        return Seed{.records = records({"CARTESIAN_POINT('stray',(1.E300,0.,0.))", "GEOMETRIC_SET('',(#1))"}),
                    .alsoHeld = alsoHeld};
    };
    const auto unitContext = [](const std::string& angleFactor) {
        return Seed{.records = records({"( GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNIT_ASSIGNED_CONTEXT((#2)) "
                                        "REPRESENTATION_CONTEXT('','') )",
                                        "( CONVERSION_BASED_UNIT('DEGREE',#3) NAMED_UNIT(#4) PLANE_ANGLE_UNIT() )",
                                        "PLANE_ANGLE_MEASURE_WITH_UNIT(PLANE_ANGLE_MEASURE(" + angleFactor + "),#5)",
                                        "DIMENSIONAL_EXPONENTS(0.,0.,0.,0.,0.,0.,0.)",
                                        "( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) )"})};
    };
    expect({
        {"straypoint", stray(""), "", oneBox},
        {"heldpoint", stray("#2"), larger(1, "coordinate", "1e+300")},
        // A point among the items of a shape's representation, of which the transfer makes no shape.
        {"pointitem", stray("#1"), "", oneBox},
        // A context that no representation is in, with an angle unit of no size.
        {"straycontext", unitContext("0."), "", oneBox},
        // The placement of an occurrence, which is in no representation.
        {"farplacement", farBox("1.E400"), notFinite(900002, "coordinate")},
    });
}

// In single precision, 1e9 + 10 rounds to 1e9, and the box's faces across x fold to nothing; 1e7 + 10 is exact. Open
// CASCADE alone meshes the box placed at 1e11 and at 1e16 mm whole, and the host reads it as single precision keeps it.
TEST_F(StepValues, TellsBodiesTooFarFromTheOriginForTheDisplay)
{
    const std::string far = "too far from the origin for the display's single precision";
    expect({
        {"near", farBox("1.E7"), "", oneBox, ""},
        {"far", farBox("1.E9"), "", "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=1200\n",
         "warning: a body of 'P1' lies " + far + ": its shape is lost\n"},
        {"twice", farBox("1.E9", 2), "", "bodies=2 faces=12 edges=24 vertices=16 triangles=24 area=2400\n",
         "warning: 2 bodies, the first of 'P1', lie " + far + ": their shapes are lost\n"},
        {"farther", farBox("1.E11"), "", "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=1200\n",
         "warning: a body of 'P1' lies " + far + ": its shape is lost\n"},
        {"farthest", farBox("1.E16"), "", "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=1200\n",
         "warning: a body of 'P1' lies " + far + ": its shape is lost\n"},
        // A placement beyond any model places its body as Open CASCADE alone places it: at 1e17 mm as far as single
        // precision draws it, and beyond that range not at all, beside the box left at the origin (6 faces of 2200,
        // as Open CASCADE alone draws them), or alone, which leaves nothing to draw.
        {"beyondreach", farBox("1.E17"), "", "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=1200\n",
         "warning: a body of 'P1' lies " + far + ": its shape is lost\n"},
        {"beyondsingle",
         farBox("1.E300", 2, 1),
         "",
         oneBox,
         "warning: a body of 'P1' is placed beyond the range of single precision and is not drawn\n",
         {},
         true},
        {"beyondsinglealone", farBox("1.E300"),
         "none of its geometry can be read: a body of 'P1' is placed beyond the range of single precision and is not "
         "drawn"},
    });
}

} // namespace
