// Runs the real program on STEP files whose records the reader cannot read whole: a parameter missing, of another type
// or cut off, in geometry, in the box's topology and in an occurrence's placement. What the reader could not fill is
// never read: the face that needs such a record, or the item that holds it, is left out and told, or the file is
// refused in one line that names it. A sweep then sets every parameter of a file of each kind of geometry to numbers
// out of range, to nothing and to another type, and each gives a model, a told loss or one line, in a moment.

#include "tests/app/reading.h"
#include "tests/app/stepcases.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>

namespace {

using kvr::zolt::test::ChildRun;
using kvr::zolt::test::Mutant;
using kvr::zolt::test::replaced;
using kvr::zolt::test::shortOfTheKernel;
using kvr::zolt::test::sweepEvery;
using namespace kvr::zolt::test::step;

// Records #4 to #7: a placement at the origin, z up and x across.
const std::vector<std::string> placement{"AXIS2_PLACEMENT_3D('',#5,#6,#7)", "CARTESIAN_POINT('',(0.,0.,0.))",
                                         "DIRECTION('',(0.,0.,1.))", "DIRECTION('',(1.,0.,0.))"};

// Record #1, a set of the circle #2 of radius 1 and of `curve` as #3, then the placement and `more` from #8 on.
Seed besideACircle(const std::string& curve, const std::vector<std::string>& more = {})
{
    std::vector<std::string> texts{"GEOMETRIC_CURVE_SET('',(#2,#3))", "CIRCLE('',#4,1.)", curve};
    texts.insert(texts.end(), placement.begin(), placement.end());
    texts.insert(texts.end(), more.begin(), more.end());
    return {.records = records(texts), .alsoHeld = "#1"};
}

// Surface #3 in a set, trimmed to `bounds`, then the placement and `more` from #8 on.
Seed trimmedSurface(const std::string& surface, const std::string& bounds, const std::vector<std::string>& more = {})
{
    std::vector<std::string> texts{"GEOMETRIC_SET('',(#2))",
                                   "RECTANGULAR_TRIMMED_SURFACE('',#3," + bounds + ",.T.,.T.)", surface};
    texts.insert(texts.end(), placement.begin(), placement.end());
    texts.insert(texts.end(), more.begin(), more.end());
    return {.records = records(texts), .alsoHeld = "#1"};
}

// A change of the seed's text: `pattern` replaced by `by` wherever it is.
Seed editedBox(const std::string& pattern, const std::string& by)
{
    return {.edit = [=](const std::string& text) { return std::regex_replace(text, std::regex(pattern), by); }};
}

std::string leftOut(int record, const std::string& reason, int holder = 1)
{
    return fmt::format("warning: record #{} cannot be read: {}, and record #{}, which holds it, is left out of 'P0'\n",
                       record, reason, holder);
}

std::string parameter(const std::string& name)
{
    return "the parameter '" + name + "' is missing or of another type";
}

class StepMutations : public StepFileTest
{};

TEST_F(StepMutations, TakesARecordThatTheReaderCannotReadAsMissing)
{
    const std::vector<std::string> patchPoints{"CARTESIAN_POINT('',(0.,0.,0.))", "CARTESIAN_POINT('',(0.,1.,0.))",
                                               "CARTESIAN_POINT('',(1.,0.,0.))", "CARTESIAN_POINT('',(1.,1.,1.))"};
    const std::string box = oneBox;
    const std::string circles = "bodies=2 faces=6 edges=14 vertices=10 triangles=12 area=2200\n";
    // A triangle as a surface model of its own, #1, beside the box, its list of shells starting `shells`.
    const auto triangleModel = [](const std::string& shells) {
        return Seed{.records = surfaceModel([](StepWriter& step) {
                        return std::vector{planeFace(step, {polygon(step, {{0, 0}, {2, 0}, {0, 1}})})};
                    }),
                    .alsoHeld = "#1",
                    .edit = [=](std::string text) {
                        const std::string model = "SHELL_BASED_SURFACE_MODEL('',(";
                        return text.replace(text.find(model) + model.size() - 1, 1, shells);
                    }};
    };
    const std::string triangleAndBox = "bodies=2 faces=7 edges=15 vertices=11 triangles=13 area=2201\n";
    const auto setTo = [](int record, const std::string& name, const std::string& reading) {
        return fmt::format("warning: record #{} has the parameter '{}' missing or of another type, which is read as "
                           "{}\n",
                           record, name, reading);
    };
    const auto absent = [&](int record, const std::string& name) { return setTo(record, name, "absent"); };
    // A box placed in an assembly by #900001, whose axis #900003 cannot be read; where `listed`, the assembly's
    // representation lists the placement among its items too.
    const auto placedBy = [](bool listed) {
        return Seed{.levels = 1, .edit = [=](std::string text) {
                        text = std::regex_replace(
                            text, std::regex(R"((ITEM_DEFINED_TRANSFORMATION\('','',#\d+,)#\d+\))"), "$1#900001)");
                        if (listed)
                            text = std::regex_replace(text, std::regex(R"(=SHAPE_REPRESENTATION\('',\()"),
                                                      "=SHAPE_REPRESENTATION('',(#900001,",
                                                      std::regex_constants::format_first_only);
                        return text.insert(text.rfind("ENDSEC;"),
                                           "#900001=AXIS2_PLACEMENT_3D('',#900002,#900003,#900004);\n"
                                           "#900002=CARTESIAN_POINT('',(5.,0.,0.));\n"
                                           "#900003=DIRECTION('',(0.,$,1.));\n"
                                           "#900004=DIRECTION('',(1.,0.,0.));\n");
                    }};
    };
    const std::string defaulted = "warning: record #900003 cannot be read: " + parameter("direction ratios") +
                                  ", and the placement that needs it takes its default axis\n";
    expect({
        // The parameters that it leaves unset are read as nothing: the set that holds the record is left out.
        {"magnitude", besideACircle("LINE('',#5,#8)", {"VECTOR('',#9,$)", "DIRECTION('',(1.,0.,0.))"}), "", box,
         leftOut(8, parameter("magnitude"))},
        {"ratio", besideACircle("LINE('',#5,#8)", {"VECTOR('',#9,1.)", "DIRECTION('',(1.,$,0.))"}), "", box,
         leftOut(9, parameter("direction ratios"))},
        {"ratiotext", besideACircle("LINE('',#5,#8)", {"VECTOR('',#9,1.)", "DIRECTION('',(1.,'0',0.))"}), "", box,
         leftOut(9, parameter("direction ratios"))},
        {"fewer", besideACircle("LINE('',#5,#8)", {"VECTOR('',#9)", "DIRECTION('',(1.,0.,0.))"}), "", box,
         leftOut(8, "it holds more or fewer parameters than its kind")},
        {"reference", besideACircle("LINE('',#5,$)"), "", box, leftOut(3, parameter("dir"))},
        {"semiangle", trimmedSurface("CONICAL_SURFACE('',#4,1.,$)", "0.,6.,0.,1."), "", box,
         leftOut(3, parameter("semi angle"))},
        // What the reader sets all the same, the transfer reads as set: a flag as true, a point's coordinate as 0.
        {"flag",
         besideACircle("TRIMMED_CURVE('',#8,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),$,.PARAMETER.)",
                       {"CIRCLE('',#4,2.)"}),
         "", "bodies=2 faces=6 edges=14 vertices=11 triangles=12 area=2200\n", setTo(3, "sense agreement", "true")},
        {"coordinate",
         besideACircle("CIRCLE('',#8,2.)", {"AXIS2_PLACEMENT_3D('',#9,#6,#7)", "CARTESIAN_POINT('',(0.,'x',0.))"}), "",
         circles, setTo(9, "coordinates", "0")},
        // A name that is not a string is read as none, or a point's as empty, and the circle is drawn.
        {"name", besideACircle("CIRCLE($,#4,2.)"), "", circles, ""},
        {"pointname",
         besideACircle("CIRCLE('',#8,2.)", {"AXIS2_PLACEMENT_3D('',#9,#6,#7)", "CARTESIAN_POINT(*,(0.,1.,0.))"}), "",
         circles, ""},
        // The optional axes of a placement in space that the reader cannot read it reads as absent, as it reads `$`,
        // and the transfer takes the default ones: a reference to no record, and one to a point. Its location it
        // needs.
        {"axis", besideACircle("CIRCLE('',#8,2.)", {"AXIS2_PLACEMENT_3D('',#5,#99999,#7)"}), "", circles,
         absent(8, "axis")},
        {"refdirection", besideACircle("CIRCLE('',#8,2.)", {"AXIS2_PLACEMENT_3D('',#5,#6,#5)"}), "", circles,
         absent(8, "ref direction")},
        // The form of a B-spline, its knots' kind and its flags but a curve's closure the transfer does not read: the
        // patch is drawn. A curve's closure it reads, and the set that holds the curve is left out.
        {"splineflags",
         trimmedSurface("B_SPLINE_SURFACE_WITH_KNOTS('',1,1,((#8,#9),(#10,#11)),0.,.F.,$,'x',(2,2),(2,2),(0.,1.),"
                        "(0.,1.),.FOO.)",
                        "0.,1.,0.,1.", patchPoints),
         "", "bodies=2 faces=7 edges=16 vertices=12 triangles=[0-9]+ area=2201\\.[0-9]+\n",
         setTo(3, "surface form", "a value that the transfer does not read") +
             setTo(3, "v closed", "a value that the transfer does not read") +
             setTo(3, "self intersect", "a value that the transfer does not read")},
        // Nor whether an offset surface intersects itself: the face of the unit square offset by 2 is drawn.
        {"offsetflag", trimmedSurface("OFFSET_SURFACE('',#8,2.,'x')", "0.,1.,0.,1.", {"PLANE('',#4)"}), "",
         "bodies=2 faces=7 edges=16 vertices=12 triangles=14 area=2201\n",
         setTo(3, "self intersect", "a value that the transfer does not read")},
        {"splineclosed",
         besideACircle("B_SPLINE_CURVE_WITH_KNOTS('',1,(#5,#8),.UNSPECIFIED.,'x',.F.,(2,2),(0.,1.),.UNSPECIFIED.)",
                       {"CARTESIAN_POINT('',(1.,1.,0.))"}),
         "", box, leftOut(3, parameter("closed curve"))},
        // A shell-based model that lists itself among its shells: the reader leaves that element empty, and the
        // transfer passes over it. Without its list, the model is left out.
        {"shellsitself", triangleModel("(#1,"), "", triangleAndBox, ""},
        {"noshells", triangleModel("$)"), "", box,
         "warning: record #1 cannot be read: " + parameter("sbsm boundary") + ", and it is left out of 'P0'\n"},
        {"location", besideACircle("CIRCLE('',#8,2.)", {"AXIS2_PLACEMENT_3D('',#99999,#6,#7)"}), "", box,
         leftOut(8, parameter("location"))},
        // Every line of the box: nothing is left.
        {"box", editedBox(R"(VECTOR\('',(#\d+),[0-9.]+\))", "VECTOR('',$1,$)"), "it is damaged: record #"},
        // The transfer reads the units of a context, and an occurrence's placement through its relationship, not
        // through an item; an axis of that placement that cannot be read is taken as the default one.
        {"angleunit",
         editedBox(R"(PLANE_ANGLE_UNIT\(\) SI_UNIT\(\$,\.RADIAN\.\))", "PLANE_ANGLE_UNIT() SI_UNIT($$,$$)"), "", box,
         setTo(6, "name", "a metre, and an angle's unit as a radian, of no prefix")},
        // A prefix of an SI unit that it cannot read it reads as none, as it reads `$`: the box of 2,200 mm2 is read in
        // metres, of 2.2e9 mm2.
        {"prefix", editedBox(R"(SI_UNIT\(\.MILLI\.,\.METRE\.\))", "SI_UNIT(nan,.METRE.)"), "",
         "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=2\\.2e\\+09\n",
         "has the parameter 'prefix' missing or of another type, which is read as absent, and the unit as one of no "
         "prefix\n"},
        {"prefixword", editedBox(R"(SI_UNIT\(\.MILLI\.,\.METRE\.\))", "SI_UNIT(.FOO.,.METRE.)"), "",
         "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=2\\.2e\\+09\n",
         "cannot be read: the reader fails on it, and it is read as absent, and the unit as one of no prefix\n"},
        // Its name too, where the unit is a part of a complex record: as a metre of no prefix, whatever the prefix.
        {"unitname", editedBox(R"(SI_UNIT\(\.MILLI\.,\.METRE\.\))", "SI_UNIT(.MILLI.,$$)"), "",
         "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=2\\.2e\\+09\n",
         "has the parameter 'name' missing or of another type, which is read as a metre, and an angle's unit as a "
         "radian, of no prefix\n"},
        {"angleprefix", editedBox(R"(PLANE_ANGLE_UNIT\(\) SI_UNIT\(\$,)", "PLANE_ANGLE_UNIT() SI_UNIT(nan,"), "", box,
         "has the parameter 'prefix' missing or of another type, which is read as absent, and the unit as one of no "
         "prefix\n"},
        // An uncertainty it reads only with a length unit that it knows, and passes over without one.
        {"uncertaintyunit", editedBox(R"((UNCERTAINTY_MEASURE_WITH_UNIT\(LENGTH_MEASURE\(1\.E-07\),)#\d+)", "$1*"), "",
         box,
         "has the parameter 'unit component' missing or of another type, which is read as none, and the uncertainty "
         "is passed over\n"},
        {"placement", placedBy(false), "", box, defaulted},
        // So does one that the assembly's representation lists among its items as well, once.
        {"placementitem", placedBy(true), "", box, defaulted, {}, true},
    });
}

// The colour pass reads a colour's components wherever the reader left them, and throws on one below 0, ending the
// read: a colour that it cannot read is left out and told, and the face that it styles is drawn without it.
TEST_F(StepMutations, LeavesOutAColourThatCannotBeRead)
{
    const auto colouredBox = [](const std::string& colour) {
        return Seed{.records = [colour](StepWriter& step) {
            const std::string loop = step.add(
                "POLY_LOOP(''," + list({point(step, 0, 0, 50), point(step, 1, 0, 50), point(step, 0, 1, 50)}) + ")");
            const std::string placement = step.add("AXIS2_PLACEMENT_3D(''," + point(step, 0, 0, 50) + "," +
                                                   direction(step, 0, 0, 1) + "," + direction(step, 1, 0, 0) + ")");
            const std::string face = step.add("FACE_SURFACE('',(" + step.add("FACE_OUTER_BOUND(''," + loop + ",.T.)") +
                                              ")," + step.add("PLANE(''," + placement + ")") + ",.T.)");
            styled(step, face, colour);
        }};
    };
    // The colour is the first record after the eleven of the face.
    const auto colourLeftOut = [](const std::string& why) { return "record #" + why + ", and the colour is left out"; };
    expect({
        {"colour", colouredBox("COLOUR_RGB('',1.,0.4,0.)"), "", oneBox, ""},
        {"bright", colouredBox("COLOUR_RGB('',2.E300,0.4,0.)"), "", oneBox, ""},
        {"unsetred", colouredBox("COLOUR_RGB('',$,0.4,0.)"), "", oneBox,
         colourLeftOut("12 cannot be read: " + parameter("red"))},
        {"stargreen", colouredBox("COLOUR_RGB('',1.,*,0.)"), "", oneBox,
         colourLeftOut("12 cannot be read: " + parameter("green"))},
        {"textblue", colouredBox("COLOUR_RGB('',1.,0.4,'0')"), "", oneBox,
         colourLeftOut("12 cannot be read: " + parameter("blue"))},
        {"fewer", colouredBox("COLOUR_RGB('',1.,0.4)"), "", oneBox,
         colourLeftOut("12 cannot be read: it holds more or fewer parameters than its kind")},
        {"negative", colouredBox("COLOUR_RGB('',1.,-1.,0.)"), "", oneBox,
         colourLeftOut("12 has a colour component of -1, which no colour has")},
        {"unnamed", colouredBox("DRAUGHTING_PRE_DEFINED_COLOUR($)"), "", oneBox,
         colourLeftOut("12 cannot be read: it names no colour")},
    });
}

// The parameters of a record's text: where each starts and how long it is. A parameter is a number, a string, an
// enumeration, a reference, `$` or `*`, as a whole between the brackets and commas of the record.
std::vector<std::pair<std::size_t, std::size_t>> parametersOf(const std::string& record)
{
    static const std::regex parameter(R"('[^']*'|\.[A-Z_]+\.|#\d+|[-+]?[0-9]+\.?[0-9]*(E[-+]?[0-9]+)?|\$|\*)");
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t at = record.find('(') + 1; at < record.size(); ++at) {
        if (record[at - 1] != '(' && record[at - 1] != ',')
            continue;
        std::smatch match;
        if (std::regex_search(record.cbegin() + static_cast<long>(at), record.cend(), match, parameter,
                              std::regex_constants::match_continuous) &&
            at + match.length() < record.size() &&
            (record[at + match.length()] == ',' || record[at + match.length()] == ')'))
            found.emplace_back(at, match.length());
    }
    return found;
}

// A solid cylinder of radius 5 and height 10 about the z axis, its record the first of the file: its side #48, whose
// loop runs up the seam x = 5, y = 0 and back down it, and two discs. The seam's curve #40 is a seam curve of the line
// #27 with its 2D lines on the side, #33 at u = 0 and #39 at u = 2 pi, each in a representation of its own.
Records cylinder()
{
    return [](StepWriter& step) {
        const std::string solid = step.reserve();
        const auto placed = [&](double z) {
            return step.add("AXIS2_PLACEMENT_3D(''," + point(step, 0, 0, z) + "," + direction(step, 0, 0, 1) + "," +
                            direction(step, 1, 0, 0) + ")");
        };
        const std::string side = step.add("CYLINDRICAL_SURFACE(''," + placed(0) + ",5.)");
        const std::string bottom = step.add("VERTEX_POINT(''," + point(step, 5, 0, 0) + ")");
        const std::string top = step.add("VERTEX_POINT(''," + point(step, 5, 0, 10) + ")");
        const auto rim = [&](const std::string& vertex, double z) {
            return step.add("EDGE_CURVE(''," + vertex + "," + vertex + "," +
                            step.add("CIRCLE(''," + placed(z) + ",5.)") + ",.T.)");
        };
        const std::string lower = rim(bottom, 0), upper = rim(top, 10);
        const std::string context =
            step.add("( GEOMETRIC_REPRESENTATION_CONTEXT(2) PARAMETRIC_REPRESENTATION_CONTEXT() "
                     "REPRESENTATION_CONTEXT('','') )");
        const auto pcurve = [&](double u) {
            const std::string line =
                step.add(fmt::format("LINE('',{},{})", step.add(fmt::format("CARTESIAN_POINT('',({:.15f},0.))", u)),
                                     step.add("VECTOR(''," + step.add("DIRECTION('',(0.,1.))") + ",1.)")));
            return step.add("PCURVE(''," + side + "," +
                            step.add("DEFINITIONAL_REPRESENTATION('',(" + line + ")," + context + ")") + ")");
        };
        const std::string line = step.add("LINE(''," + point(step, 5, 0, 0) + "," +
                                          step.add("VECTOR(''," + direction(step, 0, 0, 1) + ",1.)") + ")");
        const std::string start = pcurve(0), end = pcurve(2 * std::numbers::pi);
        const std::string seam =
            step.add("EDGE_CURVE(''," + bottom + "," + top + "," +
                     step.add("SEAM_CURVE(''," + line + ",(" + start + "," + end + "),.CURVE_3D.)") + ",.T.)");
        const auto oriented = [&](const std::string& edge, bool forward) {
            return step.add("ORIENTED_EDGE('',*,*," + edge + (forward ? ",.T.)" : ",.F.)"));
        };
        const auto face = [&](const std::vector<std::string>& loop, const std::string& surface) {
            return step.add("ADVANCED_FACE('',(" +
                            step.add("FACE_OUTER_BOUND(''," + step.add("EDGE_LOOP(''," + list(loop) + ")") + ",.T.)") +
                            ")," + surface + ",.T.)");
        };
        const std::string around =
            face({oriented(lower, true), oriented(seam, true), oriented(upper, false), oriented(seam, false)}, side);
        const std::string under = step.add("AXIS2_PLACEMENT_3D(''," + point(step, 0, 0, 0) + "," +
                                           direction(step, 0, 0, -1) + "," + direction(step, 1, 0, 0) + ")");
        const std::string base = face({oriented(lower, false)}, step.add("PLANE(''," + under + ")"));
        const std::string lid = face({oriented(upper, true)}, step.add("PLANE(''," + placed(10) + ")"));
        step.fill(solid, "MANIFOLD_SOLID_BREP('cylinder'," +
                             step.add("CLOSED_SHELL(''," + list({around, base, lid}) + ")") + ")");
    };
}

// A file of each kind of geometry beside the box, the box alone among them.
struct Kind
{
    std::string name;
    Seed seed;
    // The records whose parameters are changed: #1 to this; with none, the first record of each kind of the whole
    // file; with `inBox`, those from #900001 on and those that refer to them.
    int records = 0;
};

constexpr int inBox = -1;

// The box with its first face, the plane x = 0 facing -x, on `surface` as #900001 and `more` from #900002 on.
Seed boxFaceOn(const std::string& surface, const std::vector<std::string>& more)
{
    return {.edit = [=](std::string text) {
        const std::size_t plane = text.find("=PLANE('',");
        text.replace(plane + 1, text.find(';', plane) - plane - 1, "OFFSET_SURFACE('',#900001,0.,.F.)");
        std::string added = "#900001=" + surface + ";\n";
        for (std::size_t i = 0; i < more.size(); ++i)
            added += fmt::format("#{}={};\n", 900002 + i, more[i]);
        return text.insert(text.rfind("ENDSEC;"), added);
    }};
}

std::vector<Kind> kinds()
{
    const std::string poles = "(#8,#9,#10,#11)";
    const std::vector<std::string> points{"CARTESIAN_POINT('',(0.,0.,0.))", "CARTESIAN_POINT('',(1.,1.,0.))",
                                          "CARTESIAN_POINT('',(2.,-1.,0.))", "CARTESIAN_POINT('',(3.,0.,1.))"};
    const std::vector<std::string> patch{"CARTESIAN_POINT('',(0.,0.,0.))", "CARTESIAN_POINT('',(0.,1.,0.))",
                                         "CARTESIAN_POINT('',(1.,0.,0.))", "CARTESIAN_POINT('',(1.,1.,1.))"};
    return {
        {"box", {}, 0},
        {"sphere", trimmedSurface("SPHERICAL_SURFACE('',#4,2.)", "0.,6.,-1.,1."), 7},
        {"cylinder", trimmedSurface("CYLINDRICAL_SURFACE('',#4,2.)", "0.,6.,0.,3."), 7},
        {"cone", trimmedSurface("CONICAL_SURFACE('',#4,2.,0.5)", "0.,6.,0.,3."), 7},
        {"torus", trimmedSurface("TOROIDAL_SURFACE('',#4,3.,1.)", "0.,6.,0.,6."), 7},
        {"offset", trimmedSurface("OFFSET_SURFACE('',#8,2.,.F.)", "0.,1.,0.,1.", {"PLANE('',#4)"}), 8},
        {"bsplinesurface",
         trimmedSurface("B_SPLINE_SURFACE_WITH_KNOTS('',1,1,((#8,#9),(#10,#11)),.UNSPECIFIED.,.F.,.F.,.F.,(2,2),(2,2),"
                        "(0.,1.),(0.,1.),.UNSPECIFIED.)",
                        "0.,1.,0.,1.", patch),
         11},
        {"ellipse", besideACircle("ELLIPSE('',#4,3.,2.)"), 7},
        {"line", besideACircle("LINE('',#5,#8)", {"VECTOR('',#9,2.)", "DIRECTION('',(1.,0.,0.))"}), 9},
        {"bsplinecurve",
         besideACircle(
             "B_SPLINE_CURVE_WITH_KNOTS('',3," + poles + ",.UNSPECIFIED.,.F.,.F.,(4,4),(0.,1.),.UNSPECIFIED.)", points),
         11},
        {"rational",
         besideACircle(
             "( BOUNDED_CURVE() B_SPLINE_CURVE(3," + poles +
                 ",.UNSPECIFIED.,.F.,.F.) "
                 "B_SPLINE_CURVE_WITH_KNOTS((4,4),(0.,1.),.UNSPECIFIED.) CURVE() GEOMETRIC_REPRESENTATION_ITEM() "
                 "RATIONAL_B_SPLINE_CURVE((1.,2.,2.,1.)) REPRESENTATION_ITEM('') )",
             points),
         11},
        {"trimmed",
         besideACircle("TRIMMED_CURVE('',#8,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(2.)),.T.,.PARAMETER.)",
                       {"CIRCLE('',#4,2.)"}),
         8},
        {"polyline", besideACircle("POLYLINE('',(#5,#8))", {"CARTESIAN_POINT('',(1.,2.,3.))"}), 8},
        // Faces of a solid: u along z and v along y, so that the patch faces -x.
        {"bsplineface",
         boxFaceOn("B_SPLINE_SURFACE_WITH_KNOTS('',1,1,((#900002,#900003),(#900004,#900005)),.UNSPECIFIED.,.F.,.F.,"
                   ".F.,(2,2),(2,2),(0.,1.),(0.,1.),.UNSPECIFIED.)",
                   {"CARTESIAN_POINT('',(0.,0.,0.))", "CARTESIAN_POINT('',(0.,20.,0.))",
                    "CARTESIAN_POINT('',(0.,0.,30.))", "CARTESIAN_POINT('',(0.,20.,30.))"}),
         inBox},
        // The cylinder's seam and its side, whose 2D curves the transfer reads.
        {"seam", {.records = cylinder(), .alsoHeld = "#1", .withBox = false}, 48},
        {"cylinderface",
         boxFaceOn("CYLINDRICAL_SURFACE('',#900002,1.E6)",
                   {"AXIS2_PLACEMENT_3D('',#900003,#900004,#900005)", "CARTESIAN_POINT('',(1.E6,0.,0.))",
                    "DIRECTION('',(0.,0.,1.))", "DIRECTION('',(-1.,0.,0.))"}),
         inBox},
    };
}

// Each parameter of the records that a kind's file is swept over, set to each of `values` in turn. The texts of those
// that write no number for a number of a record's own, outside its lists, are added to `unset` by their hashes.
std::vector<Mutant> mutantsOf(const Kind& kind, std::unordered_set<std::size_t>& unset)
{
    static const std::vector<std::string> values{"0.", "-1.", "1.E300", "-1.E300", "nan", "$", "*", "'x'"};
    const std::string text = seedFile(kind.seed);
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::set<std::string> kindsSeen;
    for (std::size_t at = text.find("\n#"); at != std::string::npos; at = text.find("\n#", at + 1)) {
        const std::size_t start = at + 1, end = text.find('\n', start);
        const std::size_t equals = text.find('=', start);
        const int number = std::stoi(text.substr(start + 1, equals - start - 1));
        const std::string recordKind = text.substr(equals + 1, text.find('(', equals + 2) - equals - 1);
        const bool chosen = kind.records == inBox
                                ? number > 900000 || text.substr(start, end - start).find("#9000") != std::string::npos
                            : kind.records > 0 ? number <= kind.records
                                               : kindsSeen.insert(recordKind).second;
        if (chosen)
            lines.emplace_back(start, end - start);
    }
    const auto original = std::make_shared<const std::string>(text);
    std::vector<Mutant> mutants;
    for (const auto& [start, length] : lines) {
        const std::string record = text.substr(start, length);
        for (const auto& [at, size] : parametersOf(record)) {
            const std::string written = record.substr(at, size);
            const bool number = written.find_first_not_of("0123456789.E+-") == std::string::npos;
            const bool own =
                std::ranges::count(record.substr(0, at), '(') - std::ranges::count(record.substr(0, at), ')') == 1;
            for (const std::string& value : values) {
                mutants.push_back({fmt::format("{}: {} with {} for {}", kind.name, record, value, written),
                                   replaced(original, start + at, size, value)});
                if (number && own && (value == "nan" || value == "$" || value == "*" || value == "'x'"))
                    unset.insert(std::hash<std::string>{}(mutants.back().text()));
            }
        }
    }
    return mutants;
}

// Every so many mutants of all the kinds are run (see sweepEvery): STEP_SWEEP_EVERY=1 runs them all, and
// STEP_SWEEP_CHECKER giving valgrind's path runs each under its memory checker.
TEST_F(StepMutations, EveryParameterOutOfRangeGivesAModelOrOneLine)
{
    std::vector<Mutant> mutants;
    std::unordered_set<std::size_t> unset;
    for (const Kind& kind : kinds()) {
        std::vector<Mutant> more = mutantsOf(kind, unset);
        mutants.insert(mutants.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    // A number of a record's own that the file writes as none the reader leaves in a variable that it never sets, and
    // the transfer reads whatever the stack held there, which the memory checker takes for a value set: of the torus
    // trimmed in v to 6, written 'x', Open CASCADE alone draws the ring whole round, 2312.61 in all where the file
    // written whole gives 2305.86. What the stack held is no reading of the file, and no measure of what the program
    // should draw: it leaves out what needs the number.
    const auto judge = [&](const std::string& file, const std::filesystem::path& folder, const ChildRun& run) {
        std::ostringstream text;
        text << std::ifstream(folder / file, std::ios::binary).rdbuf();
        return unset.contains(std::hash<std::string>{}(text.str())) ? std::string()
                                                                    : shortOfTheKernel(file, folder, run);
    };
    sweepEvery(mutants, "STEP_SWEEP", 25, ".step", judge);
}

// An assembly as Open CASCADE's own writer writes one, with names and colours, to `file`: a box and a cylinder placed
// side by side in a pair, the pair placed twice, a board of a cone placed three times and a sphere beside them. The
// cylinder, the cone and the sphere have their seams and 2D curves, the sphere its poles as loops of one vertex.
void writeAssembly(const std::filesystem::path& file)
{
    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    const auto part = [&](const TopoDS_Shape& shape, Quantity_NameOfColor colour) {
        const TDF_Label label = shapes->AddShape(shape, false);
        colours->SetColor(label, Quantity_Color(colour), XCAFDoc_ColorSurf);
        return label;
    };
    const auto at = [](double x, double y, double z) {
        gp_Trsf move;
        move.SetTranslation(gp_Vec(x, y, z));
        return TopLoc_Location(move);
    };
    const TDF_Label box = part(BRepPrimAPI_MakeBox(10, 20, 30).Shape(), Quantity_NOC_RED);
    const TDF_Label cylinder = part(BRepPrimAPI_MakeCylinder(5, 10).Shape(), Quantity_NOC_BLUE1);
    const TDF_Label cone = part(BRepPrimAPI_MakeCone(4, 1, 6).Shape(), Quantity_NOC_GREEN);
    const TDF_Label pair = shapes->NewShape();
    shapes->AddComponent(pair, box, at(0, 0, 0));
    shapes->AddComponent(pair, cylinder, at(30, 0, 0));
    // A board of the cone placed three times over.
    const TDF_Label board = shapes->NewShape();
    for (int i = 0; i < 3; ++i)
        shapes->AddComponent(board, cone, at(0, 12 * i, 0));
    const TDF_Label root = shapes->NewShape();
    shapes->AddComponent(root, pair, at(0, 0, 0));
    shapes->AddComponent(root, pair, at(0, 50, 0));
    shapes->AddComponent(root, board, at(-20, 0, 0));
    shapes->AddComponent(root, part(BRepPrimAPI_MakeSphere(3).Shape(), Quantity_NOC_YELLOW), at(-40, 0, 0));
    shapes->UpdateAssemblies();
    // The writer's statistics are no part of a test's output.
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    STEPCAFControl_Writer writer;
    if (writer.Transfer(document))
        writer.Write(file.c_str());
}

// The assembly's text. It is written in a process of its own: the writer keeps links that it never frees, which the
// leak checker would count against the test.
std::string writtenAssembly()
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / fmt::format("assembly{}.step", getpid());
    if (const pid_t writer = fork(); writer == 0) {
        writeAssembly(file);
        _exit(0);
    } else {
        int status = 0;
        waitpid(writer, &status, 0);
    }
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    std::filesystem::remove(file);
    return text.str();
}

// Each record of a STEP file damaged alone in each way that a writer's slip or a cut file damages one: its first
// number written as a word, its first reference as `$`, `*` or to a record that the file lacks, its last parameter
// left off, its type one that the reader does not know.
std::vector<Mutant> eachRecordDamaged(const std::string& name, std::shared_ptr<const std::string> text)
{
    std::vector<Mutant> mutants;
    const std::size_t data = text->find("DATA;");
    static const std::regex record(R"(#(\d+)\s*=\s*([A-Z_0-9]*)\s*\()");
    for (auto match = std::sregex_iterator(text->begin() + static_cast<std::ptrdiff_t>(data), text->end(), record);
         match != std::sregex_iterator(); ++match) {
        const std::size_t start = data + static_cast<std::size_t>(match->position(0));
        const std::size_t open = start + static_cast<std::size_t>(match->length(0)) - 1;
        // The record's top-level commas and its closing parenthesis, outside strings.
        std::vector<std::size_t> commas;
        std::size_t close = std::string::npos;
        int depth = 0;
        bool quoted = false;
        for (std::size_t at = open; at < text->size() && close == std::string::npos; ++at) {
            const char c = (*text)[at];
            if (c == '\'')
                quoted = !quoted;
            else if (quoted)
                continue;
            else if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0)
                close = at;
            else if (c == ',' && depth == 1)
                commas.push_back(at);
            else if (c == ';')
                break;
        }
        if (close == std::string::npos)
            continue;
        const std::string label = fmt::format("{} #{}", name, match->str(1));
        const auto add = [&](const std::string& how, std::size_t at, std::size_t size, const std::string& by) {
            mutants.push_back({label + " " + how, replaced(text, at, size, by)});
        };
        if (const std::size_t type = static_cast<std::size_t>(match->length(2)); type > 0)
            add("of an unknown type", start + static_cast<std::size_t>(match->position(2) - match->position(0)), type,
                "FOO_BAR");
        if (!commas.empty())
            add("without its last parameter", commas.back(), close - commas.back(), "");
        // Its first number and first reference after the name, outside strings.
        std::smatch found;
        std::string blanked = text->substr(open, close - open);
        for (std::size_t at = 0, quote = 0; (at = blanked.find('\'', at)) != std::string::npos; at = quote + 1) {
            quote = blanked.find('\'', at + 1);
            if (quote == std::string::npos)
                break;
            std::fill(blanked.begin() + static_cast<std::ptrdiff_t>(at),
                      blanked.begin() + static_cast<std::ptrdiff_t>(quote) + 1, ' ');
        }
        static const std::regex number(R"((?:^|[(,])\s*([-+]?[0-9]+\.?[0-9]*(?:E[-+]?[0-9]+)?)\s*(?=[,)]))");
        if (std::regex_search(blanked, found, number))
            add("with a number written as a word", open + static_cast<std::size_t>(found.position(1)),
                static_cast<std::size_t>(found.length(1)), "'x'");
        static const std::regex reference(R"(#[0-9]+)");
        if (std::regex_search(blanked, found, reference)) {
            const std::size_t at = open + static_cast<std::size_t>(found.position(0));
            const std::size_t size = static_cast<std::size_t>(found.length(0));
            add("with a reference $", at, size, "$");
            add("with a reference *", at, size, "*");
            add("with a reference to no record", at, size, "#99999999");
        }
    }
    return mutants;
}

// Every record of an assembly that Open CASCADE's writer wrote, and of the files that `STEP_SWEEP_FILES` names (a
// list with colons between), damaged alone: each shows no less than Open CASCADE alone shows where it reads the file
// cleanly, and otherwise a model or one line.
TEST_F(StepMutations, EveryRecordDamagedShowsWhatOpenCascadeAloneReads)
{
    std::vector<std::pair<std::string, std::string>> files{{"assembly", writtenAssembly()}};
    if (const char* named = std::getenv("STEP_SWEEP_FILES")) {
        std::stringstream list(named);
        for (std::string path; std::getline(list, path, ':');) {
            std::ostringstream text;
            text << std::ifstream(path, std::ios::binary).rdbuf();
            files.emplace_back(std::filesystem::path(path).stem().string(), text.str());
        }
    }
    std::vector<Mutant> mutants;
    for (auto& [name, text] : files) {
        ASSERT_FALSE(text.empty()) << name;
        std::vector<Mutant> more = eachRecordDamaged(name, std::make_shared<const std::string>(std::move(text)));
        mutants.insert(mutants.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    sweepEvery(mutants, "STEP_KERNEL_SWEEP", 7, ".step", shortOfTheKernel);
}

// The seed's box of 10 by 20 by 30 and a unit box beside it, from #1 on, in the same representation.
Seed besideAUnitBox(const std::string& pattern, const std::string& by)
{
    StepWriter numbering;
    return {.records =
                [](StepWriter& step) {
                    box(step, {1, 1, 1});
                },
            .alsoHeld = box(numbering, {1, 1, 1}),
            .edit =
                [=](const std::string& text) {
                    return std::regex_replace(text, std::regex(pattern), by, std::regex_constants::format_first_only);
                }};
}

// A record that a face needs costs that face, which is taken out of its shell: the solid is not made, and the shell
// is drawn with the other faces. One that an edge or a vertex needs costs the faces on it. Each box lists its faces
// x = 0, x = 1, then y and z; the first plane is that of x = 0, and the first point of a vertex is the corner x = 0,
// y = 0, z = 30 of the big box, whose first edge runs from it along y.
TEST_F(StepMutations, TakesOutOfItsShellAFaceThatNeedsARecordThatCannotBeRead)
{
    const auto first = [](const std::string& pattern, const std::string& by) {
        return Seed{.edit = [=](const std::string& text) {
            return std::regex_replace(text, std::regex(pattern), by, std::regex_constants::format_first_only);
        }};
    };
    const std::string solid = "warning: 1 of the file's 1 solids could not be read\n";
    // The box without its face x = 0, of 20 by 30.
    const std::string lessX = "bodies=1 faces=5 edges=12 vertices=8 triangles=10 area=1600\n";
    // Without the faces x = 0 and z = 30, which meet along the first edge: 2200 - 600 - 200.
    const std::string lessEdge = "bodies=1 faces=4 edges=11 vertices=8 triangles=8 area=1400\n";
    const std::string edgeLost = "warning: 1 of the file's 12 edges could not be read\n";
    const auto onEdge = [&](int record, const std::string& reason) {
        return leftOut(record, reason, 57) + leftOut(record, reason, 165) + solid + edgeLost;
    };
    // The first edge's line made a surface curve with 2D curves, as writers write edges: `pcurves` are the records
    // from #910002 on, of which the surface curve lists `associated`, and #910003 is the line's 2D line on the first
    // plane, which it lies on.
    const auto withPcurves = [](Seed seed, const std::string& associated, const std::string& pcurves) {
        seed.edit = [=, edit = seed.edit](std::string text) {
            text = edit(std::move(text));
            std::smatch edge;
            std::regex_search(text, edge, std::regex(R"(EDGE_CURVE\('',#\d+,#\d+,(#\d+),)"));
            const std::string line = edge[1];
            text.replace(static_cast<std::size_t>(edge.position(1)), line.size(), "#910001");
            return text.insert(text.rfind("ENDSEC;"),
                               "#910001=SURFACE_CURVE(''," + line + ",(" + associated + "),.CURVE_3D.);\n" + pcurves +
                                   "#910003=DEFINITIONAL_REPRESENTATION('',(#910004),#910008);\n"
                                   "#910004=LINE('',#910005,#910006);\n#910005=CARTESIAN_POINT('',(0.,0.));\n"
                                   "#910006=VECTOR('',#910007,20.);\n#910007=DIRECTION('',(1.,0.));\n"
                                   "#910008=( GEOMETRIC_REPRESENTATION_CONTEXT(2) PARAMETRIC_REPRESENTATION_CONTEXT() "
                                   "REPRESENTATION_CONTEXT('','') );\n");
        };
        return seed;
    };
    const Seed onItsPlane =
        withPcurves(first(R"(PLANE\('',#\d+\))", "PLANE('',#999999)"), "#910002", "#910002=PCURVE('',#56,#910003);\n");
    // A 2D curve that cannot be read costs nothing: the transfer makes it again from the line, as it does where it
    // cannot read the one given. Where the surface curve has two on the surface of a face whose loop lists the edge
    // once, the transfer reads their lines to tell whether the edge parts two faces on one surface, and Open CASCADE
    // alone faults on the one that it cannot read: it costs that face, and not the face beside it on another plane.
    const auto unreadCurve = [&](const std::string& pcurve) {
        return withPcurves({}, "#910002", "#910002=" + pcurve + ";\n");
    };
    const auto madeAgain = [](const std::string& reason, int record = 910002) {
        return fmt::format("warning: record #{} cannot be read: {}, and the 2D curve is made again from the curve of "
                           "its edge\n",
                           record, reason);
    };
    // The cylinder with each of `edits` made once. Its side, 2 pi 5 by 10, and its discs, 2 pi 25 each, are 471.2,
    // less what the triangles cut off the round; the discs alone 157.1.
    const auto onCylinder = [](const std::vector<std::pair<std::string, std::string>>& edits) {
        return Seed{.records = cylinder(), .alsoHeld = "#1", .withBox = false, .edit = [=](std::string text) {
                        for (const auto& [pattern, by] : edits)
                            text = std::regex_replace(text, std::regex(pattern), by,
                                                      std::regex_constants::format_first_only);
                        return text;
                    }};
    };
    const std::string whole = "bodies=1 faces=3 edges=3 vertices=2 triangles=[0-9]+ area=47[01]\\.[0-9]+\n";
    const std::string discs = "bodies=1 faces=2 edges=2 vertices=2 triangles=[0-9]+ area=15[67]\\.[0-9]+\n";
    // A seam's 2D curve that cannot be read is made again, whether the seam is a seam curve or a surface curve that
    // the loop of the side runs twice; so is a surface curve's 2D curve that its list names as nothing that it takes,
    // such as itself: the transfer reads that as none.
    const std::pair<std::string, std::string> surfaceCurve{"=SEAM_CURVE", "=SURFACE_CURVE"};
    const auto readWithout = [](const std::string& reason) {
        return "warning: record #40 cannot be read: " + reason +
               ", and it is read without the 2D curves that it cannot name\n";
    };
    const std::vector<Kind> all = kinds();
    Seed pole = std::ranges::find(all, std::string("bsplineface"), &Kind::name)->seed;
    pole.edit = [edit = pole.edit](std::string text) {
        return std::regex_replace(edit(std::move(text)), std::regex(R"(#900003=CARTESIAN_POINT\('',\(0\.,20\.,)"),
                                  "#900003=CARTESIAN_POINT('',(0.,$$,");
    };
    // A word where the patch's last flag is due, before its lists: the parser hands the first list over as "nan$4",
    // both where it stands and where it is referred to, and the reader took the number of neither.
    Seed word = std::ranges::find(all, std::string("bsplineface"), &Kind::name)->seed;
    word.edit = [edit = word.edit](std::string text) {
        return std::regex_replace(edit(std::move(text)), std::regex(R"(\.UNSPECIFIED\.,\.F\.,\.F\.,\.F\.,\(2,2\),)"),
                                  ".UNSPECIFIED.,.F.,.F.,.F.,(2,nan),");
    };
    expect({
        // Of two boxes, the unit box without its face x = 0: 2206 - 1.
        {"twoboxes", besideAUnitBox(R"(PLANE\('',#\d+\))", "PLANE('',#999999)"), "",
         "bodies=2 faces=11 edges=24 vertices=16 triangles=22 area=2205\n",
         leftOut(39, parameter("position"), 40) + "warning: 1 of the file's 2 solids could not be read\n"},
        {"plane", first(R"(PLANE\('',#\d+\))", "PLANE('',#999999)"), "", lessX,
         leftOut(56, parameter("position"), 57) + solid},
        // The solid's shell an oriented shell of the box's: the face is taken out of the shell that it turns over,
        // which lists the faces; the oriented shell lists none of its own.
        {"orientedshell",
         {.edit =
              [](std::string text) {
                  text = std::regex_replace(text, std::regex(R"(PLANE\('',#\d+\))"), "PLANE('',#999999)",
                                            std::regex_constants::format_first_only);
                  return std::regex_replace(
                      text, std::regex(R"(MANIFOLD_SOLID_BREP\('box',(#\d+)\);)"),
                      "MANIFOLD_SOLID_BREP('box',#900001);\n#900001=ORIENTED_CLOSED_SHELL('',*,$1,.F.);");
              }},
         "",
         lessX,
         leftOut(56, parameter("position"), 57) + solid},
        // The first edge written with its 2D curve on that plane, as writers write edges: the face z = 30 beside it
        // reads the edge's 2D curve on its own plane alone, and is drawn.
        {"pcurve", onItsPlane, "", lessX, leftOut(56, parameter("position"), 57) + solid},
        {"pcurveline", unreadCurve("PCURVE('',#56,$)"), "", oneBox, madeAgain(parameter("reference to curve"))},
        {"pcurvemissing", unreadCurve("PCURVE('',#56,#999999)"), "", oneBox,
         madeAgain(parameter("reference to curve"))},
        {"pcurvesurface", unreadCurve("PCURVE('',$,#910003)"), "", oneBox, madeAgain(parameter("basis surface"))},
        // On the first face made a patch, on which the transfer reads the 2D curve given, where it makes a plane's
        // itself.
        {"pcurvepatch",
         withPcurves(std::ranges::find(all, std::string("bsplineface"), &Kind::name)->seed, "#910002",
                     "#910002=PCURVE('',#56,$);\n"),
         "", oneBox, madeAgain(parameter("reference to curve"))},
        {"pcurvetwins",
         withPcurves({}, "#910002,#910009", "#910002=PCURVE('',#56,$);\n#910009=PCURVE('',#56,#910003);\n"), "", lessX,
         leftOut(910002, parameter("reference to curve"), 57) + solid},
        // The same two 2D curves, both sound, where the loop of the face on their plane lacks a member: the
        // transfer goes over the loop's members to count the edge, and Open CASCADE alone faults on the one missing.
        {"pcurvegap",
         withPcurves(first(R"(EDGE_LOOP\('',\()", "EDGE_LOOP('',(#999999,"), "#910002,#910009",
                     "#910002=PCURVE('',#56,#910003);\n#910009=PCURVE('',#56,#910003);\n"),
         "", lessX, leftOut(50, parameter("oriented edge"), 57) + solid},
        {"cylinder", onCylinder({}), "", whole, ""},
        {"seampcurve", onCylinder({{R"(PCURVE\('',(#\d+),#\d+\))", "PCURVE('',$1,$$)"}}), "", whole,
         madeAgain(parameter("reference to curve"), 33)},
        {"seamtwice", onCylinder({surfaceCurve, {R"(PCURVE\('',(#\d+),#\d+\))", "PCURVE('',$1,#999999)"}}), "", whole,
         madeAgain(parameter("reference to curve"), 33)},
        // A 2D line whose vector cannot be read: the transfer makes that 2D curve again, and the side is drawn.
        {"seamvector", onCylinder({{R"((DIRECTION\('',\(0\.,1\.\)\);\n#\d+=VECTOR\('',#\d+,)1\.\))", "$1$$)"}}), "",
         whole, "and the 2D curve is made again from the curve of its edge\n"},
        {"seamvectorstar", onCylinder({{R"((DIRECTION\('',\(0\.,1\.\)\);\n#\d+=VECTOR\('',#\d+,)1\.\))", "$1*)"}}), "",
         whole, "and the 2D curve is made again from the curve of its edge\n"},
        {"seamvectornan", onCylinder({{R"((DIRECTION\('',\(0\.,1\.\)\);\n#\d+=VECTOR\('',#\d+,)1\.\))", "$1.NAN.)"}}),
         "", whole, "and the 2D curve is made again from the curve of its edge\n"},
        {"seamvectorhuge",
         onCylinder({{R"((DIRECTION\('',\(0\.,1\.\)\);\n#\d+=VECTOR\('',#\d+,)(1\.)\))", "$1$2E400)"}}), "", whole,
         "warning: record #29 has a magnitude that is not a finite number, and the 2D curve is made again from the "
         "curve "
         "of its edge\n"},
        // The seam's line of a kind that the reader does not know: the seam is read without it.
        {"seamlinetype", onCylinder({{R"(#27=LINE)", "#27=FOO_BAR"}}), "",
         "bodies=2 faces=2 edges=2 vertices=2 triangles=[0-9]+ area=15[67]\\.[0-9]+\n",
         "warning: record #40 has the parameter 'curve 3d' missing or of another type, which is read as absent, and "
         "the curve in space is made again from its 2D curves\n"},
        {"seammember", onCylinder({{R"(\(#33,#39\))", "(#999999,#39)"}}), "", whole,
         readWithout(parameter("associated geometry"))},
        {"seamitself", onCylinder({surfaceCurve, {R"(\(#33,#39\))", "(#33,#40)"}}), "", whole,
         readWithout(parameter("associated geometry"))},
        // The seam's reader then finds the member that it left as the first one, and says so.
        {"seamcurveitself", onCylinder({{R"(\(#33,#39\))", "(#33,#40)"}}), "", whole,
         readWithout(parameter("associated geometry"))},
        // Without its list of 2D curves, or its line, the seam costs the side: Open CASCADE alone faults on the one,
        // which the program reads as an edge without its curve, and reads the seam of its 2D curves alone without the
        // other, as the program does: the side is then not meshed, and told.
        {"seamlist", onCylinder({surfaceCurve, {R"(\(#33,#39\))", "$$"}}), "",
         "bodies=2 faces=2 edges=2 vertices=2 triangles=[0-9]+ area=15[67]\\.[0-9]+\n",
         "warning: record #40 cannot be read: " + parameter("associated geometry") +
             ", and the edges on it are read without their curve, and left out of their loops\n" + solid +
             "warning: 1 of the file's 3 edges could not be read\nwarning: the face of a body of 'P0' could not be "
             "meshed and is not drawn\n"},
        {"seamline", onCylinder({{R"(SEAM_CURVE\('',#27,)", "SEAM_CURVE('',$$,"}}), "",
         "bodies=2 faces=2 edges=2 vertices=2 triangles=[0-9]+ area=15[67]\\.[0-9]+\n",
         "warning: record #40 has the parameter 'curve 3d' missing or of another type, which is read as absent, and "
         "the curve in space is made again from its 2D curves\nwarning: 1 of the file's 1 solids could not be "
         "read\nwarning: 1 of the file's 3 edges could not be read\nwarning: the face of a body of 'P0' could not be "
         "meshed and is not drawn\n"},
        // A seam whose line holds a record that cannot be read is read without it, of its 2D curves alone.
        {"seamlinevector",
         onCylinder({{R"((DIRECTION\('',\(0\.0,0\.0,1\.0\)\);\n#\d+=VECTOR\('',#\d+,)1\.\))", "$1$$)"}}), "",
         "bodies=2 faces=2 edges=2 vertices=2 triangles=[0-9]+ area=15[67]\\.[0-9]+\n",
         "the parameter 'magnitude' is missing or of another type, and the curve in space of its edges is made again "
         "from their 2D curves\n"},
        // A seam of more or fewer parameters than its kind the reader leaves with neither its line nor its 2D curves:
        // the transfer makes an edge of the side again, which is not meshed, as without its line alone.
        {"seamcount", onCylinder({{R"(,\.CURVE_3D\.\))", ")"}}), "",
         "bodies=2 faces=2 edges=2 vertices=2 triangles=[0-9]+ area=15[67]\\.[0-9]+\n",
         "warning: record #40 cannot be read: it holds more or fewer parameters than its kind, and it is read as a "
         "surface curve of nothing, whose edges the transfer makes again\n"},
        {"loop", first(R"(FACE_OUTER_BOUND\('',#\d+,)", "FACE_OUTER_BOUND('',#999999,"), "", lessX,
         leftOut(51, parameter("bound"), 57) + solid},
        // A pole read as 0 bends the patch, which is drawn as its mesh covers it.
        {"pole", pole, "", "bodies=1 faces=6 edges=12 vertices=8 triangles=15 area=2200\n",
         "warning: record #900003 has the parameter 'coordinates' missing or of another type, which is read as 0\n"
         "warning: 1 of the 6 faces of a body of 'P0' are meshed to areas more than 2% from their own, and are drawn "
         "so\n"},
        {"word", word, "", lessX,
         "warning: the reader finds the syntax broken in one place of the file, the first on line 177, in record "
         "#900001, and reads what is written there in part or not at all\n" +
             leftOut(900001, parameter("u multiplicities"), 57) + solid},
        // A curve of an edge that cannot be read costs the edge, which the loops of the faces beside it are read
        // without: those faces, left open, are not meshed, and told.
        {"vector", first(R"(VECTOR\('',(#\d+),[0-9.]+\))", "VECTOR('',$1,$$)"), "", lessEdge,
         "warning: record #23 cannot be read: " + parameter("magnitude") +
             ", and the edges on it are read without their curve, and left out of their loops\n" + solid + edgeLost +
             "warning: the face of a body of 'P0' could not be meshed and is not drawn\n"},
        {"vertex", first(R"(EDGE_CURVE\('',#\d+,)", "EDGE_CURVE('',#999999,"), "", lessEdge,
         onEdge(26, parameter("edge start"))},
        // The corner costs its three faces, x = 0, y = 0 and z = 30, and its three edges: 2200 - 600 - 300 - 200.
        {"corner", first(R"(#18=CARTESIAN_POINT\('',\(0\.0,0\.0,)", "#18=CARTESIAN_POINT('',(0.0,$$,"), "", oneBox,
         "warning: record #18 has the parameter 'coordinates' missing or of another type, which is read as 0\n"},
        // An oriented edge without its orientation the reader leaves without its edge too, and the loop of each face
        // on it is read without it, as Open CASCADE alone reads it: the gap is closed, and the box is drawn whole.
        {"orientededge", first(R"(ORIENTED_EDGE\('',\*,\*,(#\d+),\.T\.\))", "ORIENTED_EDGE('',*,*,$1)"), "", oneBox,
         "it holds more or fewer parameters than its kind, and it is read as an oriented edge of no edge, which its "
         "loop passes over\n"},
        {"orientededgeless", first(R"(ORIENTED_EDGE\('',\*,\*,#\d+,)", "ORIENTED_EDGE('',*,*,$$,"), "", oneBox,
         "has the parameter 'edge element' missing or of another type, which is read as an oriented edge of no edge, "
         "which its loop passes over\n"},
        // So are an edge and a loop of more or fewer parameters than their kinds, as Open CASCADE alone reads them:
        // the faces beside the edge are closed over the gap, which the mesher does not cover on the box, and the face
        // of the loop is read without it, of its whole plane, which no mesh covers.
        {"edgecount", first(R"(EDGE_CURVE\('',(#\d+),(#\d+),(#\d+),\.T\.\))", "EDGE_CURVE('',$1,$2,$3)"), "", lessEdge,
         "it is read as an edge of nothing, which the loops on it pass over\n"},
        {"loopcount", first(R"(EDGE_LOOP\('',\([^)]*\)\))", "EDGE_LOOP('')"), "", lessX,
         "it is read as a loop of no edges, which its face passes over\n"},
        // Without its whole list, the point has no coordinates, on which Open CASCADE alone faults: the faces on its
        // vertex are left out.
        {"cornerlist", first(R"(#18=CARTESIAN_POINT\('',\([^)]*\))", "#18=CARTESIAN_POINT('',$$"), "",
         "bodies=1 faces=3 edges=9 vertices=7 triangles=6 area=1100\n",
         leftOut(18, parameter("coordinates"), 57) + leftOut(18, parameter("coordinates"), 119) +
             leftOut(18, parameter("coordinates"), 165) + solid +
             "warning: 3 of the file's 12 edges could not be read\n"},
    });
}

} // namespace
